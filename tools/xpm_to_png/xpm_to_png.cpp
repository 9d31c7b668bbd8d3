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
// Exit codes: 0 done; 1 the icon cannot be read or is not square; 2 a bad argument.

#include "graphics/png_file.h"
#include "graphics/stretch.h"
#include "graphics/xpm_reader.h"
#include "system/exceptions.h"
#include "system/quoted_name.h"

#include <charconv>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>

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

} // namespace

int main(int argc, char** argv)
{
    int Size = 0;
    const std::string_view SizeText = argc == 4 ? argv[3] : "";
    const auto [End, Error] = std::from_chars(SizeText.data(), SizeText.data() + SizeText.size(), Size);
    if (argc != 4 || Error != std::errc() || End != SizeText.data() + SizeText.size() || Size < 1) {
        std::cerr << "usage: xpm_to_png ICON.xpm OUT.png SIZE\n";
        return 2;
    }
    try {
        const TBitmap Icon = ReadXpm(FileText(argv[1]));
        if (Icon.Width() != Icon.Height())
            throw Exception("a " + std::to_string(Icon.Width()) + " x " + std::to_string(Icon.Height()) +
                            " icon is not square");
        SaveBitmapToPng(Turned(Stretched(Turned(Icon), Size, Size)), argv[2]);
    } catch (const Exception& Failure) {
        std::cerr << "xpm_to_png: " << PlaceName(argv[1]) << ": " << Failure.Message() << '\n';
        return 1;
    }
    return 0;
}
