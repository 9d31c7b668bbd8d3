// SPDX-License-Identifier: MIT
// The program: one window that greets the user and draws the figure on every click.

#include "app/command_line.h"
#include "app/main_window.h"
#include "app/program.h"
#include "app/program_resources.h"
#include "qt/program_path.h"
#include "qt/qt_window_system.h"
#include "system/memory_exhaustion.h"
#include "system/runtime_folder.h"
#include "system/signal_cleanup.h"
#include "system/standard_descriptors.h"

TApplication* Application = nullptr;

namespace {

int RunWindow()
{
    // Ended by a signal (SIGTERM, SIGQUIT, SIGPIPE, ...), the program removes the runtime folder it
    // made.
    RemoveTemporariesOnSignals(TRuntimeFolder::RemoveIfEmpty);
    const TRuntimeFolder RuntimeFolder("pixland");
    // Both live on the stack, not in static storage: when the window system ends the process
    // from inside its event loop (Qt does so when the X connection breaks), the exit handlers
    // that run then never destroy what the loop still uses.
    TQtWindowSystem WindowSystem;
    TApplication Program(WindowSystem, ProgramPath());
    Application = &Program;
    // Memory that runs out inside Qt, which cannot pass the exception on: one line, not an abort.
    EndOnMemoryExhaustion(Program.Title());
    RegisterProgramResources();

    Application->Initialize();
    Application->CreateForm(Draw2D);
    return Application->Run();
}

} // namespace

int main(int argc, char** argv)
{
    // Before anything opens a file: with standard error closed, the X connection would take its
    // descriptor and every message line would go into it.
    KeepStandardDescriptorsTaken();
    return RunCommand(ProgramCommand, argc, argv, ProgramRequests, [](TCheckedOutput&) { return RunWindow(); });
}
