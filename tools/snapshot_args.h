#pragma once
// The command line of triangle-snapshot:
//   triangle-snapshot [--trace] [--surface FILE.png] [--view FILE.png] [STEP ...]
// where each STEP is size=WxH (the client area and the image become W x H pixels) or click.

#include <optional>
#include <string>
#include <vector>

struct TSnapshotStep {
    enum TKind { Size, Click } Kind = Click;
    int Width = 0;
    int Height = 0;
    friend bool operator==(const TSnapshotStep&, const TSnapshotStep&) = default;
};

struct TSnapshotArgs {
    bool Trace = false;
    bool Help = false;
    std::optional<std::string> SurfacePath;
    std::optional<std::string> ViewPath;
    std::vector<TSnapshotStep> Steps;
};

inline constexpr const char* SnapshotUsage =
    "usage: triangle-snapshot [--help] [--trace] [--surface FILE.png] [--view FILE.png] [size=WxH | click] ...";

// Throws std::invalid_argument with a one-line message naming the bad argument.
TSnapshotArgs ParseSnapshotArgs(const std::vector<std::string>& Args);
