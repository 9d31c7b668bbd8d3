// SPDX-License-Identifier: MIT
#pragma once
// The command line of triangle-explain:
//   triangle-explain [--help] [--version] [--map FILE.png] WxH

#include <optional>
#include <string>
#include <vector>

struct TExplainArgs {
    bool Help = false;
    bool Version = false;
    std::optional<std::string> MapPath;
    // The image size to explain, or the map's size; absent only with --help or --version.
    std::optional<int> Width;
    std::optional<int> Height;
};

// The largest image size explained, and the largest map: a map's picture is a bitmap.
inline constexpr int LargestExplainedSide = 2147483647;
inline constexpr int LargestMapSide = 16384;

inline constexpr const char* ExplainUsage = "usage: triangle-explain [--help] [--version] [--map FILE.png] WxH";

// What --help prints after the usage: every argument, option, map colour and exit code, each on
// a line of its own indented by two spaces. The manual page (docs/triangle-explain.1) has an
// entry for each; a test holds them together.
inline constexpr const char* ExplainHelp =
    "Tells where the program triangle puts each point of its figure on an image of W x H pixels, and\n"
    "where a port computing in doubles, and exact arithmetic, put it instead.\n"
    "\n"
    "Arguments:\n"
    "  WxH             the image size, W and H whole numbers from 0 to 2147483647: prints the user\n"
    "                  window, the stored scales and offsets, then a line for each of the figure's\n"
    "                  twelve conversions with the program's sum and pixel, the pixel in doubles and\n"
    "                  the exact one, marked \"<- differs ...\" where the program's is not the same\n"
    "\n"
    "Options:\n"
    "  --map FILE.png  write a W x H map instead (W, H from 1 to 16384): its pixel at column w - 1,\n"
    "                  row h - 1 is coloured by how the twelve pixels of the size w x h compare;\n"
    "                  prints how many sizes have each colour\n"
    "  -h, --help      print this help and exit\n"
    "  --version       print the version and the arithmetic in use (x87 or software) and exit\n"
    "\n"
    "Map colours:\n"
    "  FFFFFF          white: all twelve pixels agree with double and with exact arithmetic\n"
    "  FF0000          red: some differ from the double ones, none from the exact ones\n"
    "  0000FF          blue: some differ from the exact ones, none from the double ones\n"
    "  800080          purple: some differ from the double ones and some from the exact ones\n"
    "\n"
    "Exit codes:\n"
    "  0  done\n"
    "  1  the mapping raised an error, or memory ran out; the message is printed\n"
    "  2  a bad argument; nothing is written\n"
    "  3  the map or standard output could not be written; nothing of the map is left\n"
    "\n"
    "See the manual page triangle-explain(1) for the three arithmetics.";

// Throws std::invalid_argument with a one-line message naming the bad argument.
TExplainArgs ParseExplainArgs(const std::vector<std::string>& Args);
