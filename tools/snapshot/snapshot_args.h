// SPDX-License-Identifier: MIT
#pragma once
// The command line of pixland-snapshot:
//   pixland-snapshot [--trace] [--surface FILE.png] [--view FILE.png] [--] [STEP ...]
//   pixland-snapshot --help | --version
// where each STEP is size=WxH (the client area and the image become W x H pixels) or click; after
// "--" every argument is a step.

#include "app/command_main.h"

#include <optional>
#include <string>
#include <vector>

struct TSnapshotStep {
    enum TKind { Size, Click } Kind = Click;
    int Width = 0;
    int Height = 0;
    friend bool operator==(const TSnapshotStep&, const TSnapshotStep&) = default;
};

struct TSnapshotArgs : TStandardRequests {
    bool Trace = false;
    std::optional<std::string> SurfacePath;
    std::optional<std::string> ViewPath;
    std::vector<TSnapshotStep> Steps;
};

inline constexpr const char* SnapshotUsage =
    "usage: pixland-snapshot [--help] [--version] [--trace] [--surface FILE.png] [--view FILE.png] [--] [size=WxH | "
    "click] ...";

// What --help prints after the usage: every step, option, trace line and exit code, each on a
// line of its own indented by two spaces. The manual page (docs/pixland-snapshot.1) has an
// entry for each; a test holds them together.
inline constexpr const char* SnapshotHelp =
    "Runs the window of the program pixland without a display. It starts as the program starts\n"
    "(\"Click on me!\" on a new 270 x 275 surface, a 270 x 275 client area), runs the steps in order,\n"
    "then writes the files asked for.\n"
    "\n"
    "Steps:\n"
    "  size=WxH            the client area and the image become W x H pixels\n"
    "  click               one left click on the image: it draws the figure\n"
    "\n"
    "Options:\n"
    "  --trace             print each canvas drawing call on standard output, one a line\n"
    "  --surface FILE.png  write the drawing surface\n"
    "  --view FILE.png     write what the client area shows: the surface stretched over it\n"
    "  -h, --help          print this help and exit\n"
    "  --version           print the version and the arithmetic in use (x87 or software) and exit\n"
    "  --                  end the options: every argument after it is a step\n"
    "\n"
    "Each file appears whole or not at all: it is written beside its name and renamed into place,\n"
    "so an old file of that name stays until the new one is complete.\n"
    "\n"
    "Trace lines (colours RRGGBB, red first; coordinates as the canvas received them):\n"
    "  text X Y \"TEXT\" font=RRGGBB/HEIGHT\n"
    "  line X1 Y1 X2 Y2 pen=RRGGBB/WIDTH\n"
    "  rectangle X1 Y1 X2 Y2 pen=RRGGBB/WIDTH brush=RRGGBB\n"
    "\n"
    "Exit codes:\n"
    "  0  done\n"
    "  1  a handler raised an error; it is printed when raised, and the files are written\n"
    "  2  a bad argument, or a size the window system cannot give\n"
    "  3  a file or standard output could not be written\n"
    "\n"
    "See the manual page pixland-snapshot(1) for the pixel rules of each call.";

inline constexpr TCommandText SnapshotCommand{"pixland-snapshot", SnapshotUsage, SnapshotHelp};

// Throws EUsage with a one-line message naming the bad argument; the same file for --surface and
// --view is one.
TSnapshotArgs ParseSnapshotArgs(const std::vector<std::string>& Args);
