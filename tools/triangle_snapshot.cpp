// triangle-snapshot: the program's headless view. Starts the window as the program does, runs
// the given steps (resizes and clicks), and writes the drawing surface or what the client
// area shows as PNG files; --trace prints every canvas drawing call.
//
// Exit codes: 0 done; 1 a handler raised an error (printed, after writing what was asked);
// 2 a bad argument; 3 a file could not be written.

#include "exceptions.h"
#include "float_env.h"
#include "headless_host.h"
#include "png_file.h"
#include "snapshot_args.h"
#include "trace_printer.h"

#include <iostream>
#include <stdexcept>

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
        std::cout << SnapshotUsage << '\n';
        return 0;
    }

    SetFloatEnvironment();
    TTracePrinter Printer(std::cout);
    if (Args.Trace) DefaultCanvasTracer = &Printer;

    THeadlessHost Host;
    for (const TSnapshotStep& Step : Args.Steps) {
        if (Step.Kind == TSnapshotStep::Size)
            Host.Resize(Step.Width, Step.Height);
        else
            Host.Click();
    }
    std::cout.flush();

    try {
        if (Args.SurfacePath) SaveBitmapToPng(Host.Surface(), *Args.SurfacePath);
        if (Args.ViewPath) SaveBitmapToPng(Host.View(), *Args.ViewPath);
    } catch (const Exception& Error) {
        std::cerr << "triangle-snapshot: " << Error.Message() << '\n';
        return 3;
    }

    for (const std::string& Message : Host.Errors()) std::cerr << "triangle-snapshot: error: " << Message << '\n';
    return Host.Errors().empty() ? 0 : 1;
}
