// triangle-snapshot: the program's window, driven without a person. Starts the window as the
// program does, on Qt's offscreen platform, runs the given steps (resizes of the client area and
// left clicks on the image, delivered through Qt's event route), and writes the drawing surface
// or what the client area shows as PNG files; --trace prints every canvas drawing call.
//
// Exit codes: 0 done; 1 a handler raised an error (printed, after writing what was asked);
// 2 a bad argument, or a size the window cannot take; 3 a file could not be written.

#include "application.h"
#include "exceptions.h"
#include "float_env.h"
#include "main_window.h"
#include "png_file.h"
#include "program_path.h"
#include "snapshot_args.h"
#include "snapshot_window_system.h"
#include "trace_printer.h"
#include "window_driver.h"

#include <cstdlib>
#include <iostream>
#include <stdexcept>

// The tool's own application object: its error boxes are recorded, not shown.
TApplication* Application = nullptr;

namespace {

// The client area the program's design assumes, and the one the greeting's surface has.
constexpr int DesignClientWidth = 270;
constexpr int DesignClientHeight = 275;

// Runs the steps on the program's shown window and writes the files; returns the exit code
// for a failure other than a handler's error, else 0.
int RunSteps(const TSnapshotArgs& Args, TQtWindowSystem& WindowSystem)
{
    TWindowDriver Driver(WindowSystem);
    Driver.Show(*Draw2D);
    // The design's 270 x 275 client area is what a desktop frame of 4 pixels a side and a
    // 23-pixel caption leaves of the outer 278 x 302. The offscreen platform's frame is a thin
    // border, so the client area would come out larger: give it the design's size before any
    // step.
    Driver.ResizeClient(*Draw2D, DesignClientWidth, DesignClientHeight);
    try {
        for (const TSnapshotStep& Step : Args.Steps) {
            if (Step.Kind == TSnapshotStep::Size)
                Driver.ResizeClient(*Draw2D, Step.Width, Step.Height);
            else
                Driver.Click(*Draw2D->Image1);
        }
    } catch (const Exception& Error) {
        // A size the window system cannot give a window.
        std::cerr << "triangle-snapshot: " << Error.Message() << '\n';
        return 2;
    }
    std::cout.flush();

    try {
        static const TBitmap None;
        const TBitmap* const Picture = Draw2D->Image1->Picture();
        if (Args.SurfacePath) SaveBitmapToPng(Picture ? *Picture : None, *Args.SurfacePath);
        if (Args.ViewPath) SaveBitmapToPng(Driver.View(*Draw2D), *Args.ViewPath);
    } catch (const Exception& Error) {
        std::cerr << "triangle-snapshot: " << Error.Message() << '\n';
        return 3;
    }
    return 0;
}

int Snapshot(const TSnapshotArgs& Args)
{
    TTracePrinter Printer(std::cout);
    if (Args.Trace) DefaultCanvasTracer = &Printer;

    // The window is real but never on a screen.
    ::setenv("QT_QPA_PLATFORM", "offscreen", 1);
    TSnapshotWindowSystem WindowSystem;
    TApplication App(WindowSystem, ProgramPath());
    Application = &App;
    App.Initialize();
    App.CreateForm(Draw2D);

    const int ExitCode = App.MainForm() ? RunSteps(Args, WindowSystem) : 0;
    App.DestroyComponents();
    WindowSystem.Shutdown();
    Application = nullptr;
    DefaultCanvasTracer = nullptr;
    if (ExitCode != 0) return ExitCode;

    for (const std::string& Message : WindowSystem.Errors())
        std::cerr << "triangle-snapshot: error: " << Message << '\n';
    return WindowSystem.Errors().empty() ? 0 : 1;
}

} // namespace

int main(int argc, char** argv)
{
    TSnapshotArgs Args;
    try {
        Args = ParseSnapshotArgs(std::vector<std::string>(argv + 1, argv + argc));
    } catch (const std::invalid_argument& Error) {
        std::cerr << "triangle-snapshot: " << Error.what() << '\n' << SnapshotUsage << '\n';
        return 2;
    }
    if (Args.Help) {
        std::cout << SnapshotUsage << "\n\n" << SnapshotHelp << '\n';
        return 0;
    }
    if (Args.Version) {
        std::cout << "triangle-snapshot " << TRIANGLE_VERSION << "\narithmetic: " << ArithmeticName() << '\n';
        return 0;
    }
    return Snapshot(Args);
}
