// SPDX-License-Identifier: MIT
// xpm_to_png: the build step that turns the program's XPM icon into the PNG files of the icon
// theme, without smoothing: every pixel of a PNG file is one pixel of the design, so every size
// shows the very picture of the window's icon. Along each axis, of Side design pixels and Size
// pixels, pixel D shows design pixel Side - 1 - (Size - 1 - D) * Side / Size (integer division):
// the stretch rule of the image control, counted from the far edge. At a whole multiple of the
// side each design pixel becomes a square block; at 48 of 32 every odd column and row of the
// design is shown twice; below the side the last of each run of design pixels is kept (at 16 of
// 32 the odd ones, at 24 all but every fourth from the first), so the icon's one-pixel axes, in
// its odd column 11 and row 23, stay.
//
//   xpm_to_png ICON.xpm OUT.png SIZE
//
// Exit codes: 0 done; 1 the icon cannot be read or is not square, or the file cannot be written;
// 2 a bad argument.

#include "app/command_main.h"
#include "graphics/png_file.h"
#include "graphics/stretch.h"
#include "graphics/xpm_reader.h"
#include "system/exit_error.h"
#include "system/quoted_name.h"

#include <charconv>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace {

std::string FileText(const std::string& Path)
{
    std::ifstream File(Path, std::ios::binary);
    if (!File) throw Exception("cannot open " + QuotedName(Path));
    std::ostringstream Text;
    Text << File.rdbuf();
    return Text.str();
}

// The bitmap turned half round, so that the stretch's first pixels are the design's last.
TBitmap Turned(const TBitmap& Source)
{
    TBitmap Result(Source.Width(), Source.Height());
    for (int Y = 0; Y < Source.Height(); ++Y)
        for (int X = 0; X < Source.Width(); ++X)
            Result.SetPixel(Source.Width() - 1 - X, Source.Height() - 1 - Y, Source.Pixel(X, Y));
    return Result;
}

constexpr TCommandText XpmToPngCommand{
    "xpm_to_png", "usage: xpm_to_png [--help] [--version] ICON.xpm OUT.png SIZE",
    "Writes the square XPM icon ICON.xpm as a PNG file of SIZE x SIZE pixels, every pixel one of the\n"
    "icon's, by the stretch rule of the image control counted from the far edge.\n"
    "\n"
    "Exit codes:\n"
    "  0  done\n"
    "  1  the icon cannot be read, is not square, or the PNG file cannot be written\n"
    "  2  a bad argument"};

} // namespace

int main(int argc, char** argv)
{
    std::vector<std::string> Operands;
    int Size = 0;
    const auto Parse = [&](const std::vector<std::string>& Args) {
        TStandardRequests Requests;
        TCommandLineRules Rules;
        AddStandardOptions(Rules, false);
        ReadCommandLine(Args, Rules, [&](const TArgument& Arg) {
            if (!TakeStandardOption(Arg, Requests)) Operands.push_back(Arg.Value);
        });
        if (Requests.Help || Requests.Version) return Requests;
        if (Operands.size() != 3) throw EUsage("expected ICON.xpm OUT.png SIZE");
        const std::string& Text = Operands[2];
        const auto [End, Error] = std::from_chars(Text.data(), Text.data() + Text.size(), Size);
        if (Error != std::errc() || End != Text.data() + Text.size() || Size < 1)
            throw EUsage("bad size " + QuotedArgument(Text) + ": expected a whole number of at least 1");
        return Requests;
    };
    return RunCommand(XpmToPngCommand, argc, argv, Parse, [&](TCheckedOutput&) {
        try {
            const TBitmap Icon = ReadXpm(FileText(Operands[0]));
            if (Icon.Width() != Icon.Height())
                throw Exception("a " + std::to_string(Icon.Width()) + " x " + std::to_string(Icon.Height()) +
                                " icon is not square");
            SaveBitmapToPng(Turned(Stretched(Turned(Icon), Size, Size)), Operands[1]);
        } catch (const Exception& Failure) {
            throw EExit(PlaceName(Operands[0]) + ": " + Failure.Message(), 1);
        }
        return 0;
    });
}
