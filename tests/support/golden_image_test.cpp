// SPDX-License-Identifier: MIT
#include "support/golden_image.h"

#include "graphics/png_file.h"

#include <filesystem>

namespace {

TEST(GoldenImage, EqualPicturesPassAndLeaveNoFiles)
{
    const std::filesystem::path Diff = std::filesystem::path(PIXLAND_TEST_IMAGES_DIR) / "golden-equal.diff.png";
    // A file left by an earlier run would make the check below fail; removing one that does not
    // exist is no error.
    std::filesystem::remove(Diff);
    EXPECT_TRUE(SameImage(TBitmap(3, 2), TBitmap(3, 2), "golden-equal"));
    EXPECT_FALSE(std::filesystem::exists(Diff));
}

TEST(GoldenImage, ADifferenceFailsAndWritesActualExpectedAndDifference)
{
    TBitmap Expected(3, 2);
    TBitmap Actual = Expected;
    // The last pixel of the last row, so a loop that stopped one column or row short would miss
    // it.
    Actual.SetPixel(2, 1, 0xFF000000u);
    const testing::AssertionResult Result = SameImage(Actual, Expected, "golden-differ");
    // Stops here on a match, since the files read below are written only on a difference.
    ASSERT_FALSE(Result);
    const std::string Stem = (std::filesystem::path(PIXLAND_TEST_IMAGES_DIR) / "golden-differ").string();
    // The picture has six pixels, so this text cannot be the tail of a larger count such as 11.
    EXPECT_NE(std::string(Result.message()).find("1 pixels differ"), std::string::npos) << Result.message();
    EXPECT_NE(std::string(Result.message()).find(Stem + ".diff.png"), std::string::npos) << Result.message();
    EXPECT_EQ(LoadBitmapFromPng(Stem + ".actual.png"), Actual);
    EXPECT_EQ(LoadBitmapFromPng(Stem + ".expected.png"), Expected);
    const TBitmap Difference = LoadBitmapFromPng(Stem + ".diff.png");
    EXPECT_EQ(Difference.Pixel(2, 1), 0xFFFF0000u);
    // White stays white when paled: only the differing pixel is marked.
    EXPECT_EQ(Difference.Pixel(0, 0), 0xFFFFFFFFu);
}

TEST(GoldenImage, PicturesOfDifferentSizesFailWithBothSizes)
{
    // Only the widths differ, so comparing heights alone would not be enough; the message names
    // the actual size first.
    const testing::AssertionResult Result = SameImage(TBitmap(2, 2), TBitmap(3, 2), "golden-size");
    ASSERT_FALSE(Result);
    EXPECT_NE(std::string(Result.message()).find("2x2, expected 3x2"), std::string::npos) << Result.message();
}

} // namespace
