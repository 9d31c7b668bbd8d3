// The program's application object, bound to the Qt window system. Referring to Application
// links this file into the program.

#include "application/application.h"
#include "qt/program_path.h"
#include "qt/qt_window_system.h"

namespace {

TApplication& ProgramApplication()
{
    // Built on first use and destroyed after main returns, the window system after the
    // application object that uses it.
    static TQtWindowSystem WindowSystem;
    static TApplication Instance(WindowSystem, ProgramPath());
    return Instance;
}

} // namespace

TApplication* Application = &ProgramApplication();
