// SPDX-License-Identifier: MIT
// pixland-snapshot: the program's window, driven without a person. Starts the window as the
// program does, on Qt's offscreen platform, runs the given steps (resizes of the client area and
// left clicks on the image, delivered through Qt's event route), and writes the drawing surface
// or what the client area shows as PNG files; --trace prints every canvas drawing call.
//
// Exit codes: 0 done; 1 a handler raised an error (printed when raised, as the program prints it);
// 2 a bad argument, or a size the window cannot take; 3 a file or standard output could not be
// written.

#include "app/main_window.h"
#include "app/program_resources.h"
#include "application/application.h"
#include "graphics/png_file.h"
#include "qt/program_path.h"
#include "qt/window_driver.h"
#include "system/atomic_file.h"
#include "system/exceptions.h"
#include "system/runtime_folder.h"
#include "system/signal_cleanup.h"
#include "system/standard_descriptors.h"
#include "tools/snapshot/snapshot_args.h"
#include "tools/snapshot/snapshot_window_system.h"
#include "tools/snapshot/trace_printer.h"

#include <unistd.h>

#include <cstdlib>
#include <iostream>
#include <optional>

namespace {

// The client area the program's design assumes, and the one the greeting's surface has.
constexpr int DesignClientWidth = 270;
constexpr int DesignClientHeight = 275;

// What the client area shows, for the file at Path: a view too large to hold is that file's error.
TBitmap View(const TWindowDriver& Driver, const std::string& Path)
{
    try {
        return Driver.View(*Draw2D);
    } catch (const EOutOfMemory& Error) {
        throw EWriteError(Path, Error.Message());
    }
}

// A picture too large to encode is its file's error too.
void Save(const TBitmap& Picture, const std::string& Path)
{
    try {
        SaveBitmapToPng(Picture, Path);
    } catch (const EOutOfMemory& Error) {
        throw EWriteError(Path, Error.Message());
    }
}

// Why the pictures would not be the program's: after a click the surface has the image's size,
// unless the memory for it could not be had. The program's image then keeps its old surface and
// clips the figure (image.cpp); a tool that wrote that surface, or the view stretched from it,
// would hand over another picture than the one asked for.
std::optional<std::string> SurfaceShortfall(const TImage& Image)
{
    const TBitmap* const Picture = Image.Picture();
    if (!Picture || (Picture->Width() == Image.Width() && Picture->Height() == Image.Height())) return std::nullopt;
    return EOutOfMemory().Message() + " (the drawing surface could not take " + std::to_string(Image.Width()) + " x " +
           std::to_string(Image.Height()) + " pixels)";
}

// Runs the steps on the program's shown window and writes the files; returns the exit code
// for a failure other than a handler's error, else 0.
int RunSteps(const TSnapshotArgs& Args, TQtWindowSystem& WindowSystem, std::ostream& Out)
{
    std::optional<std::string> Shortfall;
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
            else {
                Driver.Click(*Draw2D->Image1);
                Shortfall = SurfaceShortfall(*Draw2D->Image1);
            }
        }
    } catch (const Exception& Error) {
        // A size the window system cannot give a window.
        std::cerr << "pixland-snapshot: " << Error.Message() << '\n';
        return 2;
    }
    // The trace is out before the files, which may take long.
    Out.flush();

    try {
        for (const auto& Path : {Args.SurfacePath, Args.ViewPath})
            if (Path && Shortfall) throw EWriteError(*Path, *Shortfall);
        static const TBitmap None;
        const TBitmap* const Picture = Draw2D->Image1->Picture();
        if (Args.SurfacePath) Save(Picture ? *Picture : None, *Args.SurfacePath);
        if (Args.ViewPath) Save(View(Driver, *Args.ViewPath), *Args.ViewPath);
    } catch (const Exception& Error) {
        std::cerr << "pixland-snapshot: " << Error.Message() << '\n';
        return 3;
    }
    return 0;
}

int Snapshot(const TSnapshotArgs& Args, std::ostream& Out)
{
    TTracePrinter Printer(Out);
    if (Args.Trace) DefaultCanvasTracer = &Printer;

    // The window is real but never on a screen.
    ::setenv("QT_QPA_PLATFORM", "offscreen", 1);
    const TRuntimeFolder RuntimeFolder("pixland-snapshot");
    RegisterProgramResources();
    TSnapshotWindowSystem WindowSystem;
    // The tool's own application object: its error boxes are recorded, not shown.
    TApplication App(WindowSystem, ProgramPath());
    App.Initialize();
    App.CreateForm(Draw2D);

    const int ExitCode = App.MainForm() ? RunSteps(Args, WindowSystem, Out) : 0;
    App.DestroyComponents();
    WindowSystem.Shutdown();
    DefaultCanvasTracer = nullptr;
    if (ExitCode != 0) return ExitCode;

    // Each error was written on standard error when it was raised, as the program writes it.
    return WindowSystem.Errors().empty() ? 0 : 1;
}

} // namespace

int main(int argc, char** argv)
{
    KeepStandardDescriptorsTaken();
    RemoveTemporariesOnSignals(TRuntimeFolder::RemoveIfEmpty);
    TSnapshotArgs Args;
    return RunCommand(
        SnapshotCommand, argc, argv,
        [&](const std::vector<std::string>& Given) {
            Args = ParseSnapshotArgs(Given);
            return TStandardRequests(Args);
        },
        [&](TCheckedOutput& Out) { return Snapshot(Args, Out); });
}
