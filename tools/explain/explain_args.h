// SPDX-License-Identifier: MIT
#pragma once
// The command line of pixland-explain:
//   pixland-explain [--help] [--version] [--window X1,X2,Y1,Y2] [--point X,Y ...] [--points FILE|-]
//                    [--user-point] [--format text|csv|json] [--map FILE.png] [--] WxH

#include "app/command_main.h"
#include "compare/point_comparison.h"
#include "tools/explain/point_reader.h"

#include <optional>
#include <string>
#include <vector>

enum class TExplainFormat { Text, Csv, Json };

struct TExplainArgs : TStandardRequests {
    std::optional<std::string> MapPath;
    // The user window; absent: the figure's.
    std::optional<TUserWindow> Window;
    // The points of --point, in order, converted before those of PointsPath.
    std::vector<TUserPair> Points;
    // --points: a file of points, "-" for standard input.
    std::optional<std::string> PointsPath;
    // Each coordinate stored as a six-byte real first, as a user point stores it.
    bool UserPoint = false;
    TExplainFormat Format = TExplainFormat::Text;

    // Whether points are given; without, the figure's twelve conversions are explained.
    bool HasPoints() const { return !Points.empty() || PointsPath.has_value(); }
    // The image size to explain, or the map's size; absent only with --help or --version.
    std::optional<int> Width;
    std::optional<int> Height;
};

// The largest image size explained, and the largest map: a map's picture is a bitmap.
inline constexpr int LargestExplainedSide = 2147483647;
inline constexpr int LargestMapSide = 16384;

inline constexpr const char* ExplainUsage =
    "usage: pixland-explain [--help] [--version] [--window X1,X2,Y1,Y2] [--point X,Y ...] [--points FILE|-] "
    "[--user-point] [--format text|csv|json] [--map FILE.png] [--] WxH";

// What --help prints after the usage: every argument, option, map colour and exit code, each on
// a line of its own indented by two spaces. The manual page (docs/pixland-explain.1) has an
// entry for each; a test holds them together.
inline constexpr const char* ExplainHelp =
    "Tells where the program pixland puts each point of its figure, or your points in your user\n"
    "window, on an image of W x H pixels, and where a port computing in doubles, and exact\n"
    "arithmetic, put it instead.\n"
    "\n"
    "Arguments:\n"
    "  WxH                    the image size, W and H whole numbers from 0 to 2147483647: prints the\n"
    "                         user window, the stored scales and offsets, then a line for each\n"
    "                         conversion with the program's sum and pixel, the pixel in doubles and\n"
    "                         the exact one, marked \"<- differs ...\" where the program's is not the\n"
    "                         same; without points, the figure's twelve conversions\n"
    "\n"
    "Options:\n"
    "  --window X1,X2,Y1,Y2   the user window XMin, XMax, YMin, YMax, as SetUserWindow takes it\n"
    "                         (the figure's: -40,70,-30,80)\n"
    "  --point X,Y            convert the point X,Y; may be given many times\n"
    "  --points FILE          convert the points of FILE, - for standard input: one a line of at most\n"
    "                         4096 characters as X Y or X,Y; blank lines and lines starting with #\n"
    "                         are skipped\n"
    "  --user-point           store each coordinate as a six-byte real first, as a user point does\n"
    "  --format FORMAT        text (the default), csv (a header, then a row a point: x, y, column,\n"
    "                         row, double_column, double_row, exact_column, exact_row,\n"
    "                         column_error, row_error) or json (an object a line with the same\n"
    "                         names); csv and json need points\n"
    "  --map FILE.png         write a W x H map instead (W, H from 1 to 16384): its pixel at column\n"
    "                         w - 1, row h - 1 is coloured by how the pixels of the size w x h\n"
    "                         compare; prints how many sizes have each colour\n"
    "  -h, --help             print this help and exit\n"
    "  --version              print the version and the arithmetic in use (x87 or software) and exit\n"
    "  --                     end the options: the argument after it is the size\n"
    "\n"
    "Map colours:\n"
    "  FFFFFF                 white: all pixels agree with double and with exact arithmetic\n"
    "  FF0000                 red: some differ from the double ones, none from the exact ones\n"
    "  0000FF                 blue: some differ from the exact ones, none from the double ones\n"
    "  800080                 purple: some differ from the double ones and some from the exact ones\n"
    "\n"
    "Exit codes:\n"
    "  0  done\n"
    "  1  the mapping raised an error (the user window, or a point of the map), or memory ran out\n"
    "     (writing the map too); the message is printed\n"
    "  2  a bad argument, a bad line of points, or points that cannot be read; nothing more is\n"
    "     written\n"
    "  3  the map or standard output could not be written; nothing of the map is left\n"
    "\n"
    "See the manual page pixland-explain(1) for the three arithmetics.";

inline constexpr TCommandText ExplainCommand{"pixland-explain", ExplainUsage, ExplainHelp};

// Throws EUsage with a one-line message naming the bad argument.
TExplainArgs ParseExplainArgs(const std::vector<std::string>& Args);
