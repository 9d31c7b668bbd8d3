// SPDX-License-Identifier: MIT
#include "text/mono_font_face.h"

#include "graphics/pixel_fill.h"
#include "system/exceptions.h"
#include "system/utf8.h"

#include FT_TRUETYPE_TABLES_H

#include <algorithm>
#include <climits>

namespace {

// Larger text than this many pixels is refused: one glyph would take more memory than a
// screen could show.
constexpr int MaxPixelHeight = 4096;

// The cell in font units: above and below the baseline.
struct TDesignCell {
    std::int64_t Ascent;
    std::int64_t Descent;
};

// The clipping cell of the OS/2 table (usWinAscent/usWinDescent) when the font has one, else the
// horizontal header's ascender/descender; FreeType's own values for fonts without either.
TDesignCell DesignCell(FT_Face Face, const std::string& FileName)
{
    const auto* Os2 = static_cast<const TT_OS2*>(FT_Get_Sfnt_Table(Face, FT_SFNT_OS2));
    if (Os2 && Os2->version != 0xFFFF && Os2->usWinAscent + Os2->usWinDescent > 0)
        return {Os2->usWinAscent, Os2->usWinDescent};
    const auto* Hhea = static_cast<const TT_HoriHeader*>(FT_Get_Sfnt_Table(Face, FT_SFNT_HHEA));
    TDesignCell Cell =
        Hhea ? TDesignCell{Hhea->Ascender, -Hhea->Descender} : TDesignCell{Face->ascender, -Face->descender};
    Cell.Ascent = std::max<std::int64_t>(Cell.Ascent, 0);
    Cell.Descent = std::max<std::int64_t>(Cell.Descent, 0);
    if (Cell.Ascent + Cell.Descent <= 0) throw EFontError("The font \"" + FileName + "\" has no vertical metrics");
    return Cell;
}

// A * B / C rounded half up, for A, B >= 0 and C > 0.
std::int64_t RoundedRatio(std::int64_t A, std::int64_t B, std::int64_t C)
{
    return (2 * A * B + C) / (2 * C);
}

struct TPixelMetrics {
    int EmPixels;
    int Ascent;
    int Descent;
};

// A positive height is the cell: the em scales so that the design cell spans exactly Height
// pixels. A negative one is the em itself; the cell is then larger by the internal leading.
TPixelMetrics PixelMetrics(TDesignCell Design, std::int64_t UnitsPerEm, int Height)
{
    if (Height == 0) Height = DefaultFontHeight;
    if (Height < -MaxPixelHeight || Height > MaxPixelHeight)
        throw EFontError("The font height " + std::to_string(Height) + " is out of range");
    const std::int64_t DesignHeight = Design.Ascent + Design.Descent;
    if (Height > 0) {
        const auto Em = std::max<std::int64_t>(RoundedRatio(Height, UnitsPerEm, DesignHeight), 1);
        const auto Ascent = static_cast<int>(RoundedRatio(Height, Design.Ascent, DesignHeight));
        return {static_cast<int>(std::min<std::int64_t>(Em, 0xFFFF)), Ascent, Height - Ascent};
    }
    const int Em = -Height;
    return {Em, static_cast<int>(RoundedRatio(Em, Design.Ascent, UnitsPerEm)),
            static_cast<int>(RoundedRatio(Em, Design.Descent, UnitsPerEm))};
}

// The bytes of a bitmap row from the top, whichever way the bitmap flows.
const unsigned char* BitmapRow(const FT_Bitmap& Bitmap, unsigned Row)
{
    if (Bitmap.pitch >= 0) return Bitmap.buffer + static_cast<std::size_t>(Row) * static_cast<unsigned>(Bitmap.pitch);
    return Bitmap.buffer + static_cast<std::size_t>(Bitmap.rows - 1 - Row) * static_cast<unsigned>(-Bitmap.pitch);
}

bool BitSet(const unsigned char* Row, unsigned Column)
{
    return (Row[Column / 8] & (0x80u >> (Column % 8))) != 0;
}

} // namespace

TMonoFontFace::TMonoFontFace(FT_Library Library, TFontFile File, int Height)
    : FFile(std::move(File)), FFace(OpenScalableFace(Library, FFile.FileName, FFile.Index))
{
    const TPixelMetrics Metrics = PixelMetrics(DesignCell(FFace.get(), FFile.FileName), FFace->units_per_EM, Height);
    FAscent = Metrics.Ascent;
    FDescent = Metrics.Descent;
    if (const FT_Error Error = FT_Set_Pixel_Sizes(FFace.get(), 0, static_cast<FT_UInt>(Metrics.EmPixels)); Error != 0)
        throw EFontError("The font \"" + FFile.FileName + "\" cannot be sized to " + std::to_string(Metrics.EmPixels) +
                         " pixels (error " + std::to_string(Error) + ")");
    if (const FT_Error Error = FT_Select_Charmap(FFace.get(), FT_ENCODING_UNICODE); Error != 0)
        throw EFontError("The font \"" + FFile.FileName + "\" has no Unicode character map");
}

TMonoFontFace::TGlyph TMonoFontFace::Render(char32_t CodePoint) const
{
    // A character the face lacks shows as its missing-glyph box (glyph 0).
    const FT_UInt Index = FT_Get_Char_Index(FFace.get(), CodePoint);
    // Outlines only: embedded bitmaps differ between font builds and may be grey.
    if (const FT_Error Error = FT_Load_Glyph(FFace.get(), Index, FT_LOAD_TARGET_MONO | FT_LOAD_NO_BITMAP); Error != 0)
        throw EFontError("The font \"" + FFile.FileName + "\" cannot load glyph " + std::to_string(Index) + " (error " +
                         std::to_string(Error) + ")");
    const FT_GlyphSlot Slot = FFace->glyph;
    if (const FT_Error Error = FT_Render_Glyph(Slot, FT_RENDER_MODE_MONO); Error != 0)
        throw EFontError("The font \"" + FFile.FileName + "\" cannot render glyph " + std::to_string(Index) +
                         " (error " + std::to_string(Error) + ")");

    const FT_Bitmap& Bitmap = Slot->bitmap;
    if (Bitmap.rows > 0 && Bitmap.width > 0 && Bitmap.pixel_mode != FT_PIXEL_MODE_MONO)
        throw EFontError("The font \"" + FFile.FileName + "\" rendered glyph " + std::to_string(Index) +
                         " with grey levels");

    TGlyph Rendered;
    // The hinted advance is in 26.6 fixed point, already whole pixels for a hinted glyph.
    Rendered.Advance = static_cast<int>((Slot->advance.x + 32) >> 6);
    for (unsigned Row = 0; Row < Bitmap.rows; ++Row) {
        const unsigned char* Bits = BitmapRow(Bitmap, Row);
        const int BaselineRow = static_cast<int>(Row) - Slot->bitmap_top;
        for (unsigned Column = 0; Column < Bitmap.width;) {
            if (!BitSet(Bits, Column)) {
                ++Column;
                continue;
            }
            const unsigned Start = Column;
            while (Column < Bitmap.width && BitSet(Bits, Column))
                ++Column;
            Rendered.Runs.push_back({BaselineRow, Slot->bitmap_left + static_cast<int>(Start),
                                     Slot->bitmap_left + static_cast<int>(Column)});
        }
    }
    return Rendered;
}

const TMonoFontFace::TGlyph& TMonoFontFace::Glyph(char32_t CodePoint) const
{
    const bool Ascii = CodePoint < FAsciiGlyphs.size();
    if (Ascii && FAsciiGlyphs[CodePoint]) return *FAsciiGlyphs[CodePoint];
    auto Found = FGlyphs.find(CodePoint);
    if (Found == FGlyphs.end()) Found = FGlyphs.emplace(CodePoint, Render(CodePoint)).first;
    if (Ascii) FAsciiGlyphs[CodePoint] = &Found->second;
    return Found->second;
}

std::int64_t TMonoFontFace::Advance(std::string_view Text) const
{
    std::int64_t Width = 0;
    for (std::size_t Pos = 0; Pos < Text.size();)
        Width += Glyph(NextCodePoint(Text, Pos)).Advance;
    return Width;
}

int TMonoFontFace::TextWidth(std::string_view Text) const
{
    return static_cast<int>(std::min<std::int64_t>(Advance(Text), INT_MAX));
}

void TMonoFontFace::DrawText(TBitmap& Bitmap, int X, int Y, std::string_view Text, TPixel Pixel) const
{
    // The text's box, the one TextOut fills with the brush, clipped to the bitmap. 64-bit edges:
    // the box may reach past the int range when X or Y lies near its ends. Its rows and left edge
    // first: a text outside them needs no glyph.
    const TRect Bounds = Bitmap.BoundsRect();
    TRect Box = Intersection({X, Y, Bounds.Right, std::int64_t{Y} + CellHeight()}, Bounds);
    if (Text.empty() || Box.Empty()) return;
    Box = Intersection(Box, {X, Y, X + Advance(Text), Box.Bottom});
    if (Box.Empty()) return;

    const std::int64_t Baseline = std::int64_t{Y} + FAscent;
    std::int64_t Pen = X;
    for (std::size_t Pos = 0; Pos < Text.size();) {
        const TGlyph& Current = Glyph(NextCodePoint(Text, Pos));
        for (const TRun& Run : Current.Runs) {
            const std::int64_t Row = Baseline + Run.Row;
            const TRect Painted = Intersection({Pen + Run.Left, Row, Pen + Run.Right, Row + 1}, Box);
            if (!Painted.Empty())
                FillPixels(Bitmap.ScanLine(static_cast<int>(Row)) + Painted.Left,
                           static_cast<std::size_t>(Painted.Width()), Pixel);
        }
        Pen += Current.Advance;
    }
}
