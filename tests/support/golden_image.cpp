// SPDX-License-Identifier: MIT
#include "support/golden_image.h"

#include "graphics/png_file.h"

#include <filesystem>

namespace {

constexpr TPixel DifferentPixel = 0xFFFF0000u; // red in the surface's 0xFFRRGGBB format

// Halfway to white, so that the red marks stand out on any picture.
TPixel Pale(TPixel Pixel)
{
    const TPixel Channels = Pixel & 0x00FFFFFFu;
    // The mask drops the bit that the shift moves from one channel into the next. Each channel
    // then is at most 0x7F, so adding 0x80 cannot carry: 0x00 becomes 0x80 and 0xFF stays 0xFF.
    return 0xFF000000u | (((Channels >> 1) & 0x007F7F7Fu) + 0x00808080u);
}

std::filesystem::path ImagesFolder()
{
    return std::filesystem::path(PIXLAND_TEST_IMAGES_DIR);
}

} // namespace

// Reads Actual at Expected's coordinates, so the sizes must agree beforehand. A paled pixel has at
// least 0x80 in green and blue, so it never equals the red mark.
TBitmap DifferenceImage(const TBitmap& Actual, const TBitmap& Expected)
{
    TBitmap Difference(Expected.Width(), Expected.Height());
    for (int Y = 0; Y < Expected.Height(); ++Y)
        for (int X = 0; X < Expected.Width(); ++X)
            Difference.SetPixel(
                X, Y, Actual.Pixel(X, Y) == Expected.Pixel(X, Y) ? Pale(Expected.Pixel(X, Y)) : DifferentPixel);
    return Difference;
}

testing::AssertionResult SameImage(const TBitmap& Actual, const TBitmap& Expected, const std::string& Name)
{
    if (Actual == Expected) return testing::AssertionSuccess();

    std::filesystem::create_directories(ImagesFolder());
    const std::string Stem = (ImagesFolder() / Name).string();
    // Both pictures are saved before the sizes are compared, so a size mismatch leaves them for
    // inspection too.
    SaveBitmapToPng(Actual, Stem + ".actual.png");
    SaveBitmapToPng(Expected, Stem + ".expected.png");
    testing::AssertionResult Failure = testing::AssertionFailure();
    // Pictures of different sizes have no pixel-by-pixel counterpart, so this branch reports the
    // sizes and writes no difference image.
    if (Actual.Width() != Expected.Width() || Actual.Height() != Expected.Height()) {
        Failure << Name << ": the picture is " << Actual.Width() << "x" << Actual.Height() << ", expected "
                << Expected.Width() << "x" << Expected.Height();
    } else {
        long Differing = 0;
        // Each comparison adds 0 or 1.
        for (int Y = 0; Y < Expected.Height(); ++Y)
            for (int X = 0; X < Expected.Width(); ++X)
                Differing += Actual.Pixel(X, Y) != Expected.Pixel(X, Y);
        SaveBitmapToPng(DifferenceImage(Actual, Expected), Stem + ".diff.png");
        Failure << Name << ": " << Differing << " pixels differ; difference in " << Stem << ".diff.png";
    }
    return Failure << "; actual and expected pictures in " << Stem << ".{actual,expected}.png";
}
