// SPDX-License-Identifier: MIT
// xpm_to_png: the build step that turns the program's XPM icon into the PNG files of the icon
// theme. Each pixel of the design becomes a square block of SIZE / side pixels, so every size
// shows the very picture of the window's icon, without smoothing.
//
//   xpm_to_png ICON.xpm OUT.png SIZE
//
// Exit codes: 0 done; 1 the icon cannot be read, is not square, or SIZE is no whole multiple of
// its side; 2 a bad argument.

#include "graphics/png_file.h"
#include "graphics/stretch.h"
#include "graphics/xpm_reader.h"
#include "system/exceptions.h"

#include <charconv>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>

namespace {

std::string FileText(const std::string& Path)
{
    std::ifstream File(Path, std::ios::binary);
    if (!File) throw Exception("cannot open '" + Path + "'");
    std::ostringstream Text;
    Text << File.rdbuf();
    return Text.str();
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
        if (Icon.Width() != Icon.Height() || Size % Icon.Width() != 0)
            throw Exception("a " + std::to_string(Icon.Width()) + " x " + std::to_string(Icon.Height()) +
                            " icon cannot be enlarged to " + std::to_string(Size) + " x " + std::to_string(Size) +
                            " by whole pixels");
        SaveBitmapToPng(Stretched(Icon, Size, Size), argv[2]);
    } catch (const Exception& Failure) {
        std::cerr << "xpm_to_png: " << argv[1] << ": " << Failure.Message() << '\n';
        return 1;
    }
    return 0;
}
