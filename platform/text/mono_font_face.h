// SPDX-License-Identifier: MIT
#pragma once
// A font face at one pixel size, rendered by FreeType into 1-bit glyphs: hinted for
// monochrome, no smoothing, no kerning, advances in whole pixels.

#include "text/font_face.h"
#include "text/fontconfig_lookup.h"
#include "text/freetype_library.h"

#include <array>
#include <cstdint>
#include <unordered_map>
#include <vector>

class TMonoFontFace final : public TFontFace {
public:
    // Height as in TFont: positive for the cell height, negative for the character (em)
    // height, zero for the default. EFontError when the face cannot be opened at that size.
    TMonoFontFace(FT_Library Library, TFontFile File, int Height);

    int Ascent() const override { return FAscent; }
    int Descent() const override { return FDescent; }
    int TextWidth(std::string_view Text) const override;
    // Glyph pixels are kept inside the text's box, columns X..X+TextWidth-1 and rows
    // Y..Y+CellHeight-1, the box TextOut fills with the brush: an overhang is cut off.
    void DrawText(TBitmap& Bitmap, int X, int Y, std::string_view Text, TPixel Pixel) const override;
    std::string FamilyName() const override { return FFile.Family; }
    std::string FileName() const override { return FFile.FileName; }

private:
    // A row segment of set pixels, relative to the pen on the baseline: Row is negative above
    // the baseline (row 0 is the first one below it), columns Left..Right-1.
    struct TRun {
        int Row;
        int Left;
        int Right;
    };
    struct TGlyph {
        int Advance = 0;
        std::vector<TRun> Runs;
    };

    const TGlyph& Glyph(char32_t CodePoint) const;
    TGlyph Render(char32_t CodePoint) const;
    std::int64_t Advance(std::string_view Text) const;

    TFontFile FFile;
    TFtFaceHandle FFace;
    int FAscent = 0;
    int FDescent = 0;
    // Glyphs are rendered on first use and kept; this makes drawing mutate the face, so one
    // thread at a time. ASCII skips the hash lookup (map nodes never move).
    mutable std::unordered_map<char32_t, TGlyph> FGlyphs;
    mutable std::array<const TGlyph*, 128> FAsciiGlyphs{};
};
