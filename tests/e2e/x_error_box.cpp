// SPDX-License-Identifier: MIT
// x_error_box: the program's error box on its real window system, for a test that reads what the
// X server has of the box: the program's application object, started as the program starts it,
// reports an error and waits until the box is dismissed. Its caption is the application's title,
// from this file's name, as the program's is from the program file's.
//
// Usage: x_error_box   (copied under the name whose title is to be seen)

#include "application/application.h"
#include "qt/program_path.h"
#include "qt/qt_window_system.h"
#include "system/exceptions.h"

int main()
{
    TQtWindowSystem WindowSystem;
    TApplication Program(WindowSystem, ProgramPath());
    Program.Initialize();
    Program.ShowException(Exception("Floating point division by zero"));
    return 0;
}
