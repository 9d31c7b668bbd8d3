// SPDX-License-Identifier: MIT
// The XPM reader of the window's icon and of the build step that makes the icon theme's PNG files.

#include "graphics/xpm_reader.h"
#include "platform/graphics/test_pixels.h"
#include "system/exceptions.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>

namespace {

TEST(XpmReader, ReadsRowsThroughTheColourTable)
{
    // Two characters a pixel, a symbolic and a mono value beside the colour, comments between.
    const TBitmap Bitmap = ReadXpm(R"(/* XPM */
static const char* const icon[] = {
/* columns rows colours chars-per-pixel */
"3 2 3 2",
".. c #FFFFFF",
"r. s red c #ff0000 m black",
"b. m white c #0000FF",
/* pixels */
"..r.b.",
"b...r."
};)");
    ASSERT_EQ(Bitmap.Width(), 3);
    ASSERT_EQ(Bitmap.Height(), 2);
    const TPixel Expected[2][3] = {{White, Red, Blue}, {Blue, White, Red}};
    for (int Y = 0; Y < 2; ++Y)
        for (int X = 0; X < 3; ++X)
            EXPECT_EQ(Bitmap.Pixel(X, Y), Expected[Y][X]) << X << ", " << Y;
}

TEST(XpmReader, RejectsWhatItCannotReadExactly)
{
    const struct {
        const char* Text;
        const char* Named;
    } Cases[] = {
        {R"("1 1 1")", "header"},
        {R"("0 1 1 1", "a c #000000", "")", "width '0'"},
        {R"("1 1 1 1", "a c #000000")", "1 rows"},
        {R"("1 1 1 1", "a c None", "a")", "'None'"},
        {R"("1 1 1 1", "a c red", "a")", "'red'"},
        {R"("1 1 1 1", "a c #FFF", "a")", "'#FFF'"},
        {R"("1 1 1 1", "a m #000000", "a")", "context 'c'"},
        {R"("1 1 1 1", "a #000000", "a")", "no context key"},
        {R"("1 1 2 1", "a c #000000", "a c #FFFFFF", "a")", "second time"},
        {R"("2 1 1 1", "a c #000000", "a")", "row 0"},
        {R"("1 1 1 1", "a c #000000", "b")", "undefined 'b'"},
        {R"("1 1 1 1", "a c #000000", "a)", "unterminated string"},
        {R"(/* "1 1 1 1")", "unterminated comment"},
    };
    for (const auto& Case : Cases) {
        try {
            ReadXpm(Case.Text);
            ADD_FAILURE() << Case.Text << " was read";
        } catch (const Exception& Error) {
            EXPECT_NE(Error.Message().find(Case.Named), std::string::npos) << Case.Text << ": " << Error.Message();
        }
    }
}

TEST(XpmReader, ReadsTheWindowsIcon)
{
    std::ifstream File(MAIN_ICON_XPM);
    std::ostringstream Text;
    Text << File.rdbuf();
    const TBitmap Icon = ReadXpm(Text.str());
    ASSERT_EQ(Icon.Width(), 32);
    ASSERT_EQ(Icon.Height(), 32);
    // The corner, the blue vertical axis, the top of the red triangle, where the axes cross.
    EXPECT_EQ(Icon.Pixel(0, 0), White);
    EXPECT_EQ(Icon.Pixel(11, 1), Blue);
    EXPECT_EQ(Icon.Pixel(14, 9), Red);
    EXPECT_EQ(Icon.Pixel(1, 23), Blue);
    EXPECT_EQ(Icon.Pixel(7, 23), Red);
}

} // namespace
