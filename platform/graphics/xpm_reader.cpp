// SPDX-License-Identifier: MIT
#include "graphics/xpm_reader.h"

#include "system/exceptions.h"

#include <charconv>
#include <cstdint>
#include <map>
#include <sstream>
#include <string>
#include <vector>

namespace {

// Does not return, so the checks below need no else branch: the code after a failed check is not
// reached.
[[noreturn]] void Fail(const std::string& What)
{
    throw Exception("XPM image: " + What);
}

// The contents of the C string literals of Text, in order, outside /* */ comments.
std::vector<std::string> StringLiterals(std::string_view Text)
{
    std::vector<std::string> Strings;
    std::size_t I = 0;
    while (I < Text.size()) {
        if (Text.substr(I, 2) == "/*") {
            const std::size_t End = Text.find("*/", I + 2);
            if (End == std::string_view::npos) Fail("unterminated comment");
            I = End + 2;
        } else if (Text[I] == '"') {
            std::string Value;
            for (++I; I < Text.size() && Text[I] != '"'; ++I) {
                // The character after a backslash is taken as it is, so an escaped quote does not
                // end the literal.
                if (Text[I] == '\\' && I + 1 < Text.size()) ++I;
                Value += Text[I];
            }
            if (I == Text.size()) Fail("unterminated string");
            Strings.push_back(std::move(Value));
            // Steps over the closing quote, which would otherwise open a new literal.
            ++I;
        } else {
            ++I;
        }
    }
    return Strings;
}

int WholeNumber(const std::string& Word, const char* Name)
{
    int Value = 0;
    const auto [End, Error] = std::from_chars(Word.data(), Word.data() + Word.size(), Value);
    // Parsing stops at the first character that is no digit, so End must reach the end of the
    // word: "16x" is refused. A number too large for int sets Error.
    if (Word.empty() || Error != std::errc() || End != Word.data() + Word.size() || Value < 1)
        Fail(std::string(Name) + " '" + Word + "' is no whole number of at least 1");
    return Value;
}

// "#RRGGBB" as the surface pixel that paints it.
TPixel HexColor(const std::string& Value)
{
    std::uint32_t Rgb = 0;
    const char* const Digits = Value.data() + 1;
    const auto [End, Error] = std::from_chars(Digits, Value.data() + Value.size(), Rgb, 16);
    if (Value.size() != 7 || Value[0] != '#' || Error != std::errc() || End != Value.data() + Value.size())
        Fail("colour '" + Value + "' is not of the form #RRGGBB");
    // The top byte is set to make the pixel opaque: "#FF8000" becomes 0xFFFF8000.
    return 0xFF000000u | Rgb;
}

// One line of the colour table: the pixel's characters, then pairs of a context key (c, m, g4,
// g, s) and a value that may span several words. The colour context "c" is the one shown.
std::pair<std::string, TPixel> ColorEntry(const std::string& Line, std::size_t CharsPerPixel)
{
    if (Line.size() <= CharsPerPixel) Fail("colour line '" + Line + "' defines no colour");
    // The pixel's characters are cut off by count, not by splitting at spaces, since a space may
    // be one of them.
    std::istringstream Words(Line.substr(CharsPerPixel));
    std::map<std::string, std::string> Values;
    std::string Key, Word;
    while (Words >> Word) {
        if (Word == "c" || Word == "m" || Word == "g4" || Word == "g" || Word == "s") {
            Key = Word;
            Values[Key];
        } else if (Key.empty()) {
            Fail("colour line '" + Line + "' starts with '" + Word + "', no context key");
        } else {
            // With one character per pixel, ". c #FF0000 s top edge" gives c the value "#FF0000"
            // and s the value "top edge", and the result is "." with 0xFFFF0000.
            Values[Key] += (Values[Key].empty() ? "" : " ") + Word;
        }
    }
    const auto Color = Values.find("c");
    if (Color == Values.end()) Fail("colour line '" + Line + "' gives no colour for the context 'c'");
    return {Line.substr(0, CharsPerPixel), HexColor(Color->second)};
}

} // namespace

TBitmap ReadXpm(std::string_view Text)
{
    const std::vector<std::string> Strings = StringLiterals(Text);
    if (Strings.empty()) Fail("no header");
    std::istringstream Header(Strings[0]);
    std::string Words[4];
    // Words after the fourth are ignored.
    for (std::string& Word : Words)
        if (!(Header >> Word)) Fail("header '" + Strings[0] + "' lacks width, height, colours or characters per pixel");
    const int Width = WholeNumber(Words[0], "width");
    const int Height = WholeNumber(Words[1], "height");
    const int Colors = WholeNumber(Words[2], "colour count");
    const auto CharsPerPixel = static_cast<std::size_t>(WholeNumber(Words[3], "characters per pixel"));
    // The exact count keeps the indexing of Strings below in range. The terms are widened before
    // adding, so the sum cannot overflow an int.
    if (Strings.size() != 1 + static_cast<std::size_t>(Colors) + static_cast<std::size_t>(Height))
        Fail("expected " + std::to_string(Colors) + " colours and " + std::to_string(Height) + " rows, found " +
             std::to_string(Strings.size() - 1) + " strings");

    std::map<std::string, TPixel> Table;
    // insert keeps an existing key and reports false, which exposes a duplicate.
    for (int I = 1; I <= Colors; ++I)
        if (!Table.insert(ColorEntry(Strings[static_cast<std::size_t>(I)], CharsPerPixel)).second)
            Fail("colour line '" + Strings[static_cast<std::size_t>(I)] + "' defines its characters a second time");

    TBitmap Bitmap(Width, Height);
    for (int Y = 0; Y < Height; ++Y) {
        // Rows follow the header and the colours: with 3 colours, row 0 is Strings[4].
        const std::string& Row = Strings[static_cast<std::size_t>(1 + Colors + Y)];
        if (Row.size() != static_cast<std::size_t>(Width) * CharsPerPixel)
            Fail("row " + std::to_string(Y) + " holds " + std::to_string(Row.size()) + " characters, not " +
                 std::to_string(static_cast<std::size_t>(Width) * CharsPerPixel));
        for (int X = 0; X < Width; ++X) {
            // The row's length was checked, so each piece is complete: at 2 characters per pixel,
            // X = 3 takes characters 6 and 7.
            const std::string Key = Row.substr(static_cast<std::size_t>(X) * CharsPerPixel, CharsPerPixel);
            const auto Entry = Table.find(Key);
            if (Entry == Table.end())
                Fail("pixel " + std::to_string(X) + ", " + std::to_string(Y) + " uses the undefined '" + Key + "'");
            Bitmap.SetPixel(X, Y, Entry->second);
        }
    }
    return Bitmap;
}
