#include "qt/main_icon.h"

#include "system/exceptions.h"
#include "system/resources.h"

#include <QImage>
#include <QPixmap>

#include <sstream>
#include <string>
#include <string_view>
#include <vector>

namespace {

// The quoted strings of an XPM file, which is C source: the lines of the image. Comments are
// skipped; XPM strings hold no escapes.
std::vector<std::string> XpmLines(std::string_view Text)
{
    std::vector<std::string> Lines;
    for (std::size_t Pos = 0; Pos < Text.size();) {
        if (Text.compare(Pos, 2, "/*") == 0) {
            const std::size_t End = Text.find("*/", Pos + 2);
            Pos = End == std::string_view::npos ? Text.size() : End + 2;
        } else if (Text[Pos] == '"') {
            const std::size_t End = Text.find('"', Pos + 1);
            if (End == std::string_view::npos) break;
            Lines.emplace_back(Text.substr(Pos + 1, End - Pos - 1));
            Pos = End + 1;
        } else {
            ++Pos;
        }
    }
    return Lines;
}

// Qt's reader takes as many lines as the first one announces, without looking for the end of the
// array: an image that lacks some is refused here.
bool Complete(const std::vector<std::string>& Lines)
{
    if (Lines.empty()) return false;
    std::istringstream Header(Lines.front());
    long Width = 0, Height = 0, Colours = 0, CharsPerPixel = 0;
    if (!(Header >> Width >> Height >> Colours >> CharsPerPixel)) return false;
    return Width > 0 && Height > 0 && Colours > 0 && CharsPerPixel > 0 &&
           static_cast<long>(Lines.size()) - 1 >= Colours + Height;
}

} // namespace

QIcon MainIcon()
{
    const auto Data = FindResource("MAINICON");
    if (!Data) return {};
    // Read by Qt's own XPM reader from the image's lines: loading the text as a file would make
    // Qt load every image format plugin first, a cost at every start-up before the window shows.
    const std::vector<std::string> Lines = XpmLines(*Data);
    std::vector<const char*> Pointers;
    for (const std::string& Line : Lines)
        Pointers.push_back(Line.c_str());
    const QImage Image = Complete(Lines) ? QImage(Pointers.data()) : QImage();
    if (Image.isNull()) throw Exception("The program's main icon is no XPM image");
    return QIcon(QPixmap::fromImage(Image));
}
