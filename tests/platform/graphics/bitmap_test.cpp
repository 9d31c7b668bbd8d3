// SPDX-License-Identifier: MIT
#include "graphics/bitmap.h"
#include "platform/graphics/test_pixels.h"
#include "system/exceptions.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <climits>

namespace {

// A pixel value that differs for every position and from white.
TPixel Marked(int X, int Y)
{
    // Distinct only while X stays below 256: (2, 1) gives 0xFF000102, but (256, 0) and (0, 1)
    // would both give 0xFF000100.
    return 0xFF000000u | static_cast<TPixel>(Y << 8 | X);
}

TBitmap MarkedBitmap(int Width, int Height)
{
    TBitmap Bitmap(Width, Height);
    for (int Y = 0; Y < Height; ++Y)
        for (int X = 0; X < Width; ++X)
            Bitmap.SetPixel(X, Y, Marked(X, Y));
    return Bitmap;
}

TEST(Bitmap, IsWhiteWhenMadeAndNegativeSizesCountAsZero)
{
    struct TCase {
        int Width, Height, ExpectedWidth, ExpectedHeight;
    };
    // Each axis is clamped by itself, so -1 x 4 becomes 0 x 4 and keeps its height. INT_MIN is
    // there because negating it overflows an int.
    const TCase Cases[] = {{3, 2, 3, 2}, {0, 0, 0, 0}, {-1, 4, 0, 4}, {5, -7, 5, 0}, {INT_MIN, INT_MIN, 0, 0}};
    for (const TCase& Case : Cases) {
        SCOPED_TRACE(testing::Message() << Case.Width << " x " << Case.Height);
        const TBitmap Bitmap(Case.Width, Case.Height);
        ASSERT_EQ(Bitmap.Width(), Case.ExpectedWidth);
        ASSERT_EQ(Bitmap.Height(), Case.ExpectedHeight);
        for (int Y = 0; Y < Bitmap.Height(); ++Y)
            for (int X = 0; X < Bitmap.Width(); ++X)
                EXPECT_EQ(Bitmap.Pixel(X, Y), White) << X << "," << Y;
    }
}

TEST(Bitmap, SetSizeKeepsSharedPixelsAndWhitensNewOnes)
{
    struct TCase {
        int Width, Height;
    };
    // From 3 x 3: grow, shrink, grow one axis while shrinking the other, empty, negative.
    const TCase Cases[] = {{5, 4}, {2, 2}, {5, 2}, {2, 5}, {3, 3}, {0, 3}, {-2, 1}};
    for (const TCase& Case : Cases) {
        SCOPED_TRACE(testing::Message() << Case.Width << " x " << Case.Height);
        // Made anew for each case, so every resize starts from 3 x 3 and not from the previous
        // result.
        TBitmap Bitmap = MarkedBitmap(3, 3);
        Bitmap.SetSize(Case.Width, Case.Height);
        ASSERT_EQ(Bitmap.Width(), std::max(Case.Width, 0));
        // Only the width is clamped here, as no case has a negative height.
        ASSERT_EQ(Bitmap.Height(), Case.Height);
        for (int Y = 0; Y < Bitmap.Height(); ++Y)
            for (int X = 0; X < Bitmap.Width(); ++X)
                EXPECT_EQ(Bitmap.Pixel(X, Y), X < 3 && Y < 3 ? Marked(X, Y) : White) << X << "," << Y;
    }
}

TEST(Bitmap, SizesBeyondTheLimitRaiseOutOfMemoryAndChangeNothing)
{
    struct TCase {
        int Width, Height;
    };
    // Just over 2^28 pixels; 2^32 pixels, whose count is 0 in 32 bits; the largest ints.
    const TCase Cases[] = {{16385, 16384}, {(1 << 28) + 1, 1}, {1 << 16, 1 << 16}, {INT_MAX, INT_MAX}, {2, INT_MAX}};
    for (const TCase& Case : Cases) {
        SCOPED_TRACE(testing::Message() << Case.Width << " x " << Case.Height);
        EXPECT_THROW(TBitmap(Case.Width, Case.Height), EOutOfMemory);

        TBitmap Bitmap = MarkedBitmap(2, 3);
        // The copy is compared after the failed resize, so SetSize must refuse the size before it
        // touches the dimensions or the pixels.
        const TBitmap Before = Bitmap;
        EXPECT_THROW(Bitmap.SetSize(Case.Width, Case.Height), EOutOfMemory);
        EXPECT_EQ(Bitmap, Before);
    }
}

TEST(Colors, UnpackRedFromTheLowByteAndResolveSystemColours)
{
    // TColor and TPixel hold the channels in opposite order: 0x00123456 has red 0x56, green 0x34
    // and blue 0x12, and becomes the pixel 0xFF563412 with an opaque top byte. The last two
    // entries are system colours, which have to be resolved to real channel values first.
    const struct {
        TColor Color;
        TRGBParts Parts;
        TPixel Pixel;
    } Cases[] = {
        {clRed, {255, 0, 0}, 0xFFFF0000u},         {clGreen, {0, 128, 0}, 0xFF008000u},
        {clBlue, {0, 0, 255}, 0xFF0000FFu},        {static_cast<TColor>(0x00123456), {0x56, 0x34, 0x12}, 0xFF563412u},
        {clBtnFace, {192, 192, 192}, 0xFFC0C0C0u}, {clWindowText, {0, 0, 0}, 0xFF000000u},
    };
    for (const auto& Case : Cases) {
        // std::hex makes a failure print the colour in the same base as the table.
        EXPECT_EQ(ColorToParts(Case.Color), Case.Parts) << std::hex << Case.Color;
        EXPECT_EQ(ColorToPixel(Case.Color), Case.Pixel) << std::hex << Case.Color;
    }
}

} // namespace
