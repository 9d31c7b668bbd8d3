// SPDX-License-Identifier: MIT
#include "graphics/bitmap.h"
#include "graphics/colors.h"
#include "system/exceptions.h"
#include "text/face_cache.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <climits>
#include <set>
#include <string>

namespace {

// Checks how fonts resolve to faces, how heights are understood, and how text is measured and
// drawn. Most drawing tests follow one path: FontOf describes a font, ResolveFontFace finds its
// face, Drawn puts red text on a new white bitmap, and InkOf or InkShape reduces the pixels to
// counts, bounds or a picture. Others compare whole bitmaps, so a difference of one pixel fails.
// The lookup tests need the Liberation fonts installed.
const TPixel White = ColorToPixel(clWhite);
const TPixel Ink = ColorToPixel(clRed);

// A positive Height asks for the height of the cell, a negative one for the em, and 0 for the
// default size.
TFont FontOf(int Height, bool Bold = false, bool Italic = false)
{
    TFont Font;
    Font.Height = Height;
    Font.Style.Bold = Bold;
    Font.Style.Italic = Italic;
    return Font;
}

// X and Y are the top left corner of the text box, not the baseline, which lies Ascent() rows
// further down.
TBitmap Drawn(const TFontFace& Face, int Width, int Height, int X, int Y, std::string_view Text)
{
    TBitmap Bitmap(Width, Height);
    Face.DrawText(Bitmap, X, Y, Text, Ink);
    return Bitmap;
}

// Where the ink lies (bounds inclusive), and how many pixels are neither ink nor background.
struct TInk {
    int Count = 0;
    int Stray = 0;
    // The bounds start inside out, so the first ink pixel sets all four. Without ink Left stays
    // above Right and Top above Bottom, and a loop from one to the other does not run.
    int Left = INT_MAX, Top = INT_MAX, Right = INT_MIN, Bottom = INT_MIN;
};

TInk InkOf(const TBitmap& Bitmap)
{
    TInk Result;
    for (int Y = 0; Y < Bitmap.Height(); ++Y)
        for (int X = 0; X < Bitmap.Width(); ++X) {
            const TPixel Pixel = Bitmap.Pixel(X, Y);
            if (Pixel == Ink) {
                ++Result.Count;
                Result.Left = std::min(Result.Left, X);
                Result.Right = std::max(Result.Right, X);
                Result.Top = std::min(Result.Top, Y);
                Result.Bottom = std::max(Result.Bottom, Y);
            } else if (Pixel != White) {
                ++Result.Stray;
            }
        }
    return Result;
}

// The ink cropped to its bounds as rows of '#' and '.', wherever on the bitmap it lies.
std::string InkShape(const TBitmap& Bitmap)
{
    // A bitmap without ink gives an empty string, because its bounds are inside out.
    const TInk Bounds = InkOf(Bitmap);
    std::string Shape;
    for (int Y = Bounds.Top; Y <= Bounds.Bottom; ++Y) {
        for (int X = Bounds.Left; X <= Bounds.Right; ++X)
            Shape += Bitmap.Pixel(X, Y) == Ink ? '#' : '.';
        Shape += '\n';
    }
    return Shape;
}

bool EqualIgnoringCase(std::string_view A, std::string_view B)
{
    return std::ranges::equal(A, B, [](char X, char Y) { return std::tolower(X) == std::tolower(Y); });
}

} // namespace

TEST(FontLookup, ChoosesTheExactFamilyElseLiberationSans)
{
    const TFontFace& Default = ResolveFontFace(TFont{});
    ASSERT_FALSE(Default.FamilyName().empty());
    EXPECT_FALSE(Default.FileName().empty());
    // The default family may or may not be installed on the machine; if the face found is not that
    // family, it has to be the fallback.
    if (!EqualIgnoringCase(Default.FamilyName(), DefaultFontName)) {
        EXPECT_EQ(Default.FamilyName(), "Liberation Sans");
    }

    TFont Unknown;
    Unknown.Name = "No Such Face Anywhere";
    EXPECT_EQ(ResolveFontFace(Unknown).FamilyName(), "Liberation Sans");

    // Installed with Liberation Sans; found by its own name, whatever its case.
    TFont Mono;
    Mono.Name = "liberation MONO";
    EXPECT_EQ(ResolveFontFace(Mono).FamilyName(), "Liberation Mono");
}

TEST(FontLookup, EachStyleHasItsOwnFace)
{
    // Four different file names show that each style comes from a font file of its own. A bold
    // derived from the regular file would repeat a name and leave the set smaller.
    std::set<std::string> Files;
    for (const bool Bold : {false, true})
        for (const bool Italic : {false, true}) {
            const TFontFace& Face = ResolveFontFace(FontOf(-11, Bold, Italic));
            EXPECT_EQ(Face.FamilyName(), ResolveFontFace(TFont{}).FamilyName());
            Files.insert(Face.FileName());
        }
    EXPECT_EQ(Files.size(), 4u);
}

TEST(FontLookup, EqualFontsShareOneFace)
{
    // Addresses are compared, not contents: equal requests must return the very same object.
    // Neither the case of the name nor the colour may lead to another face.
    const TFontFace* const Default = &ResolveFontFace(TFont{});
    TFont Upper;
    Upper.Name = "MS SANS SERIF";
    Upper.Color = clRed;
    EXPECT_EQ(&ResolveFontFace(Upper), Default);
    // No height means 8 points at 96 pixels per inch.
    EXPECT_EQ(&ResolveFontFace(FontOf(0)), Default);
    // 8 points are 8 x 96 / 72 = 10.67 pixels, rounded 11. These three stay at 11 and change one
    // thing each: the sign, which makes it a cell height, then bold, then italic.
    EXPECT_NE(&ResolveFontFace(FontOf(11)), Default);
    EXPECT_NE(&ResolveFontFace(FontOf(-11, true)), Default);
    EXPECT_NE(&ResolveFontFace(FontOf(-11, false, true)), Default);
}

TEST(FontHeight, PositiveHeightIsTheCell)
{
    // Even a cell one pixel high needs an Ascent of at least 1, as it must exceed a Descent that
    // may be 0.
    for (const int Height : {1, 6, 8, 13, 20, 37, 100, 500}) {
        SCOPED_TRACE(Height);
        const TFontFace& Face = ResolveFontFace(FontOf(Height));
        EXPECT_EQ(Face.CellHeight(), Height);
        EXPECT_GT(Face.Ascent(), Face.Descent());
        EXPECT_GE(Face.Descent(), 0);
    }
}

TEST(FontHeight, NegativeHeightIsTheEmAndTheCellAddsLeading)
{
    for (const int Height : {-8, -11, -13, -20, -50, -100}) {
        SCOPED_TRACE(Height);
        const TFontFace& Face = ResolveFontFace(FontOf(Height));
        // An em of 11 pixels, Height -11, must give a cell of 12 or more.
        EXPECT_GT(Face.CellHeight(), -Height);
        EXPECT_GT(Face.Ascent(), Face.Descent());

        // Asking for that cell gives back the same em, so the same glyphs.
        const TFontFace& ByCell = ResolveFontFace(FontOf(Face.CellHeight()));
        EXPECT_EQ(ByCell.TextWidth("Hello, World"), Face.TextWidth("Hello, World"));
        // The shapes are cropped to their ink, so this compares the glyphs and their places
        // relative to each other, not where the baseline falls in the cell.
        EXPECT_EQ(InkShape(Drawn(ByCell, 400, 200, 0, 0, "Hg")), InkShape(Drawn(Face, 400, 200, 0, 0, "Hg")));
    }
}

TEST(FontHeight, AbsurdHeightsAreFontErrors)
{
    // INT_MIN has no positive counterpart in an int, so turning a negative height into an em must
    // not simply negate it.
    for (const int Height : {INT_MIN, -100000, 100000, INT_MAX}) {
        SCOPED_TRACE(Height);
        EXPECT_THROW(ResolveFontFace(FontOf(Height)), EFontError);
    }
}

TEST(TextWidth, IsTheSumOfTheLetterAdvances)
{
    const TFontFace& Face = ResolveFontFace(TFont{});
    EXPECT_EQ(Face.TextWidth(""), 0);
    EXPECT_GT(Face.TextWidth("A"), 0);
    // The advances are whole pixels that add up without rounding between letters; the drawing
    // tests use this to place a second letter.
    EXPECT_EQ(Face.TextWidth("AA"), 2 * Face.TextWidth("A"));
    // No kerning: the classic kerning pairs are as wide as their letters.
    for (const std::string_view Pair : {"AV", "To", "LT", "Yo"})
        EXPECT_EQ(Face.TextWidth(Pair), Face.TextWidth(Pair.substr(0, 1)) + Face.TextWidth(Pair.substr(1))) << Pair;
}

TEST(DrawText, SetsOnlyTheFontPixelInsideTheTextBox)
{
    // The margin makes ink outside the text box land on the bitmap, where the bounds show it.
    // Without it such ink would be clipped and go unnoticed.
    constexpr int Margin = 10;
    // Letters apt to leave the box: j at the start and f at the end for the sides, accented
    // capitals for the top, and g, j and y for the bottom.
    const std::string_view Text = "jClick on me! Hgjy \xC3\x85\xC3\x89 [f]f";
    for (const TFont& Font : {FontOf(-11), FontOf(20), FontOf(-11, true), FontOf(-11, false, true), FontOf(37)}) {
        SCOPED_TRACE(testing::Message() << Font.Height << (Font.Style.Bold ? " bold" : "")
                                        << (Font.Style.Italic ? " italic" : ""));
        const TFontFace& Face = ResolveFontFace(Font);
        const int Width = Face.TextWidth(Text);
        const TInk Marks = InkOf(Drawn(Face, Width + 2 * Margin, Face.CellHeight() + 2 * Margin, Margin, Margin, Text));
        // A pixel that is neither ink nor background would be a blended edge; glyphs are drawn
        // without smoothing.
        EXPECT_EQ(Marks.Stray, 0);
        EXPECT_GT(Marks.Count, 0);
        EXPECT_GE(Marks.Left, Margin);
        // Bounds are inclusive: a box of Width columns starting at Margin ends at Margin + Width -
        // 1.
        EXPECT_LE(Marks.Right, Margin + Width - 1);
        EXPECT_GE(Marks.Top, Margin);
        EXPECT_LE(Marks.Bottom, Margin + Face.CellHeight() - 1);
    }
}

TEST(DrawText, LettersSitOnTheBaseline)
{
    constexpr int X = 3, Y = 5;
    for (const int Height : {-11, 20, -50}) {
        SCOPED_TRACE(Height);
        const TFontFace& Face = ResolveFontFace(FontOf(Height));
        // The first row below the baseline. With Y = 5 and an ascent of 10 it is row 15: H ends in
        // row 14, and the tail of p reaches row 15 or lower.
        const int Baseline = Y + Face.Ascent();
        const TInk Capital = InkOf(Drawn(Face, 200, 100, X, Y, "H"));
        EXPECT_EQ(Capital.Bottom, Baseline - 1);
        EXPECT_GT(Capital.Top, Y);
        EXPECT_GE(Capital.Left, X);
        const TInk Descender = InkOf(Drawn(Face, 200, 100, X, Y, "p"));
        EXPECT_GE(Descender.Bottom, Baseline);
    }
}

TEST(DrawText, RepeatedLettersRepeatTheirPixels)
{
    for (const int Height : {-11, 20, -37}) {
        SCOPED_TRACE(Height);
        const TFontFace& Face = ResolveFontFace(FontOf(Height));
        const int Advance = Face.TextWidth("A");
        TBitmap Twice = Drawn(Face, 200, 100, 4, 6, "A");
        // Draws over the first letter's bitmap, one advance to the right, which must equal drawing
        // both letters in one call.
        Face.DrawText(Twice, 4 + Advance, 6, "A", Ink);
        EXPECT_EQ(Drawn(Face, 200, 100, 4, 6, "AA"), Twice);
        EXPECT_EQ(Drawn(Face, 200, 100, 4, 6, ""), TBitmap(200, 100));
    }
}

TEST(DrawText, ClipsAtTheBitmapEdgesLikeALargerBitmap)
{
    // The margin exceeds the farthest negative offset, so the start of the text fits on the large
    // bitmap: X = -55 becomes 45 there.
    constexpr int Width = 24, Height = 10, Margin = 100;
    const TFontFace& Face = ResolveFontFace(TFont{});
    const std::string_view Text = "Click on me!";
    struct TCase {
        int X, Y;
    };
    for (const TCase Case : {TCase{-7, -5}, {-3, 4}, {15, -6}, {20, 6}, {-40, 0}, {0, -9}, {21, 5}, {-55, 2}}) {
        SCOPED_TRACE(testing::Message() << Case.X << "," << Case.Y);
        const TBitmap Small = Drawn(Face, Width, Height, Case.X, Case.Y, Text);
        const TBitmap Large =
            Drawn(Face, Width + 2 * Margin, Height + 2 * Margin, Case.X + Margin, Case.Y + Margin, Text);
        int Differences = 0;
        for (int Y = 0; Y < Height; ++Y)
            for (int X = 0; X < Width; ++X)
                Differences += Small.Pixel(X, Y) != Large.Pixel(X + Margin, Y + Margin);
        EXPECT_EQ(Differences, 0);
        // Some ink must remain in each case, or two blank areas would pass as equal.
        EXPECT_GT(InkOf(Small).Count, 0);
    }
}

TEST(DrawText, FarOffCoordinatesDrawNothing)
{
    const TFontFace& Face = ResolveFontFace(TFont{});
    const std::string_view Text = "Click on me!";
    const int Width = Face.TextWidth(Text);
    struct TCase {
        int X, Y;
    };
    // The extreme values would overflow an int if a width or height were simply added: INT_MAX - 3
    // leaves room for 3 more. The last four cases touch the bitmap from outside. At X = -Width the
    // box ends in column -1, and X = 40 is the first column past the right edge.
    for (const TCase Case : {TCase{INT_MIN, INT_MIN},
                             {INT_MAX, INT_MAX},
                             {INT_MIN, 0},
                             {INT_MAX - 3, 0},
                             {0, INT_MIN},
                             {0, INT_MAX - 3},
                             {-Width, 0},
                             {0, -Face.CellHeight()},
                             {40, 0},
                             {0, 20}}) {
        SCOPED_TRACE(testing::Message() << Case.X << "," << Case.Y);
        EXPECT_EQ(Drawn(Face, 40, 20, Case.X, Case.Y, Text), TBitmap(40, 20));
    }
}

TEST(DrawText, MalformedUtf8ShowsOneReplacementPerBadSequence)
{
    // Bad is the malformed text, Meant the same text with U+FFFD written out for each error; both
    // must measure and draw alike.
    struct TCase {
        std::string_view Bad;
        std::string_view Meant;
    };
    const TCase Cases[] = {
        {"A\x80"
         "B",
         "A\uFFFD"
         "B"},              // stray continuation byte
        {"\xC3", "\uFFFD"}, // cut short at the end
        {"\xE2\x82"
         "B",
         "\uFFFD"
         "B"}, // cut short before a letter
        {"\xF0\x9F\x98"
         "A",
         "\uFFFD"
         "A"},                                            // four-byte form cut short
        {"\xC0\xAF", "\uFFFD\uFFFD"},                     // overlong '/'
        {"\xED\xA0\x80", "\uFFFD\uFFFD\uFFFD"},           // surrogate
        {"\xF4\x90\x80\x80", "\uFFFD\uFFFD\uFFFD\uFFFD"}, // above U+10FFFF
        {"\xFF"
         "A",
         "\uFFFD"
         "A"},
    };
    const TFontFace& Face = ResolveFontFace(TFont{});
    // If the replacement had no width, a dropped one could not be told from a shown one by
    // measuring.
    ASSERT_GT(Face.TextWidth("\uFFFD"), 0);
    for (const TCase& Case : Cases) {
        SCOPED_TRACE(Case.Meant);
        EXPECT_EQ(Face.TextWidth(Case.Bad), Face.TextWidth(Case.Meant));
        EXPECT_EQ(Drawn(Face, 120, 20, 2, 2, Case.Bad), Drawn(Face, 120, 20, 2, 2, Case.Meant));
    }
    // Well-formed letters beyond ASCII are letters, not replacements.
    EXPECT_NE(Drawn(Face, 120, 20, 2, 2, "\xC3\x89"), Drawn(Face, 120, 20, 2, 2, "\uFFFD"));
}
