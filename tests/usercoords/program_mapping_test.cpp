// SPDX-License-Identifier: MIT
#include "components/image.h"
#include "system/exceptions.h"
#include "usercoords/program_mapping.h"
#include "usercoords/user_mapping.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <string>
#include <vector>

namespace {

using namespace usercoords;

struct TConversion {
    double User;
    int Pixel;
};

struct TMappingCase {
    int Width;
    int Height;
    std::vector<TConversion> X;
    std::vector<TConversion> Y;
};

// The figure's user window, x -40..70 and y -30..80, over images of several sizes.
void SetFigureWindow(int Width, int Height)
{
    TImage Image;
    Image.SetBounds(0, 0, Width, Height);
    SetUserWindow(Image, -40, 70, -30, 80);
}

TEST(Mapping, ConvertsTheFigurePointsForEachImageSize)
{
    const TMappingCase Cases[] = {
        {270,
         275,
         {{-20, 49}, {10, 122}, {50, 220}, {-35, 12}, {65, 257}, {0, 98}},
         {{-10, 225}, {50, 75}, {25, 137}, {0, 200}, {-25, 262}, {75, 12}}},
        {110, 110, {{-20, 20}, {10, 50}, {50, 90}, {-40, 0}, {70, 110}}, {{-10, 90}, {50, 30}, {25, 55}, {80, 0}}},
        // Row 100 needs the six-byte rounding of the y offset: stored as a double it would be 99.
        {300, 200, {{-20, 54}, {50, 245}, {-35, 13}, {65, 286}}, {{-10, 163}, {25, 100}, {0, 145}}},
        // 136.99999999997883 truncates to 136, where exact arithmetic gives 137.
        {269, 274, {{50, 220}, {-20, 48}, {10, 122}}, {{25, 136}, {-10, 224}, {50, 74}}},
        {0, 0, {{-20, 0}, {65, 0}}, {{-10, 0}, {75, 0}}},
    };
    for (const TMappingCase& Case : Cases) {
        SetFigureWindow(Case.Width, Case.Height);
        const std::string Size = std::to_string(Case.Width) + "x" + std::to_string(Case.Height);
        for (const TConversion& C : Case.X)
            EXPECT_EQ(UserToScreenX(C.User), C.Pixel) << Size << " x=" << C.User;
        for (const TConversion& C : Case.Y)
            EXPECT_EQ(UserToScreenY(C.User), C.Pixel) << Size << " y=" << C.User;
    }
}

TEST(Mapping, StoresScalesAsDoublesAndOffsetsAsSixByteReals)
{
    SetFigureWindow(270, 275);
    EXPECT_EQ(ScaleX, 270.0 / 110.0);
    EXPECT_EQ(ScaleY, 2.5);
    EXPECT_EQ(OffsetX.Bytes(), (Real6::TBytes{0x87, 0xD1, 0x45, 0x17, 0x5D, 0x44}));
    EXPECT_EQ(OffsetY.Bytes(), (Real6::TBytes{0x88, 0, 0, 0, 0, 0x48}));

    SetFigureWindow(0, 0);
    EXPECT_EQ(ScaleX, 0.0);
    EXPECT_TRUE(OffsetX.IsZero());
    EXPECT_TRUE(OffsetY.IsZero());
}

TEST(Mapping, TruncatesTowardZero)
{
    SetFigureWindow(110, 110);
    EXPECT_EQ(UserToScreenX(-40.7), 0); // -0.7 gives column 0, not -1
    EXPECT_EQ(UserToScreenX(-41.5), -1);
    EXPECT_EQ(UserToScreenX(9.9), 49);
    EXPECT_EQ(UserToScreenY(80.5), 0);
}

TEST(Mapping, ReversedBoundsRunTheAxisTheOtherWay)
{
    TImage Image;
    Image.SetBounds(0, 0, 100, 100);
    SetUserWindow(Image, 10, 0, 0, 10);
    EXPECT_EQ(UserToScreenX(10), 0);
    EXPECT_EQ(UserToScreenX(2.5), 75);
}

template <class F>
std::string ErrorOf(F&& Call)
{
    try {
        Call();
    } catch (const EMathError& Error) {
        return Error.Message();
    }
    return "no error";
}

TEST(Mapping, FailsWithTheArithmeticErrors)
{
    TImage Image;
    Image.SetBounds(0, 0, 270, 275);
    TImage Empty;
    const double Tiny = std::numeric_limits<double>::denorm_min();
    struct TCase {
        const char* Name;
        std::function<void()> Call;
        const char* Message;
    } Cases[] = {
        {"equal x bounds", [&] { SetUserWindow(Image, 5, 5, -30, 80); }, "Floating point division by zero"},
        {"equal y bounds", [&] { SetUserWindow(Image, -40, 70, 1, 1); }, "Floating point division by zero"},
        {"equal bounds, size 0", [&] { SetUserWindow(Empty, 5, 5, 1, 1); }, "Invalid floating point operation"},
        {"scale beyond a double", [&] { SetUserWindow(Image, 0, Tiny, -30, 80); }, "Floating point overflow"},
        {"column beyond 32 bits",
         [&] {
             SetUserWindow(Image, -40, 70, -30, 80);
             UserToScreenX(1e10);
         },
         "Invalid floating point operation"},
        {"row beyond 32 bits",
         [&] {
             SetUserWindow(Image, -40, 70, -30, 80);
             UserToScreenY(-1e9);
         },
         "Invalid floating point operation"},
        {"NaN",
         [&] {
             SetUserWindow(Image, -40, 70, -30, 80);
             UserToScreenX(std::nan(""));
         },
         "Invalid floating point operation"},
    };
    for (const TCase& Case : Cases)
        EXPECT_EQ(ErrorOf(Case.Call), Case.Message) << Case.Name;
}

// A window set again on the same size stores what it stored the first time, whatever came
// between: the window on another size, another window, one that failed after storing its x scale,
// the variables written by hand.
TEST(Mapping, TheSameWindowAgainStoresTheSameWhateverCameBetween)
{
    TImage Image;
    Image.SetBounds(0, 0, 270, 275);
    TImage Other;
    Other.SetBounds(0, 0, 300, 200);
    const TUserMapping Expected(270, 275, -40, 70, -30, 80);
    const std::function<void()> Between[] = {
        [&] { SetUserWindow(Other, -40, 70, -30, 80); },
        [&] { SetUserWindow(Image, -40, 70, -31, 80); },
        [&] { EXPECT_EQ(ErrorOf([&] { SetUserWindow(Image, -41, 70, 1, 1); }), "Floating point division by zero"); },
        [&] {
            ScaleX = 1;
            ScaleY = 2;
            OffsetX = Real6(Extended(3.0));
            OffsetY = Real6(Extended(4.0));
        },
    };
    for (const auto& Call : Between) {
        SetUserWindow(Image, -40, 70, -30, 80);
        Call();
        SetUserWindow(Image, -40, 70, -30, 80);
        EXPECT_EQ(ScaleX, Expected.ScaleX());
        EXPECT_EQ(ScaleY, Expected.ScaleY());
        EXPECT_EQ(OffsetX, Expected.OffsetX());
        EXPECT_EQ(OffsetY, Expected.OffsetY());
    }
}

// The value type is the program's mapping: the same stored values, pixels and errors, and any
// number of them side by side while the program's stays as it was set.
TEST(UserMapping, HoldsWhatSetUserWindowStoresAndConvertsAsTheProgramDoes)
{
    struct TWindow {
        int Width, Height;
        double XMin, XMax, YMin, YMax;
    } const Windows[] = {
        {270, 275, -40, 70, -30, 80}, {269, 274, -40, 70, -30, 80},
        {300, 200, -40, 70, -30, 80}, {640, 480, 10, -10, 5, -5}, // reversed bounds
        {0, 0, 0, 1, 0, 1},           {1000, 1000, 0.1, 0.7, -0.3, 0.3},
    };
    const double Points[] = {-40, -20, 0, 0.1, 0.5, 10, 25, 65, 79.9, 1e6};
    for (const TWindow& W : Windows) {
        const std::string Name = std::to_string(W.Width) + "x" + std::to_string(W.Height) + " " +
                                 std::to_string(W.XMin) + ".." + std::to_string(W.XMax);
        const TUserMapping Mapping(W.Width, W.Height, W.XMin, W.XMax, W.YMin, W.YMax);
        // Another mapping made in between leaves both the value and the program's mapping alone.
        TImage Image;
        Image.SetBounds(0, 0, W.Width, W.Height);
        SetUserWindow(Image, W.XMin, W.XMax, W.YMin, W.YMax);
        const TUserMapping Other(7, 9, 1, 2, 3, 4);
        EXPECT_EQ(Mapping.ScaleX(), ScaleX) << Name;
        EXPECT_EQ(Mapping.ScaleY(), ScaleY) << Name;
        EXPECT_EQ(Mapping.OffsetX(), OffsetX) << Name;
        EXPECT_EQ(Mapping.OffsetY(), OffsetY) << Name;
        // Besides the points, coordinates on and a few ulps around pixel edges of both axes, where
        // the program's conversion must not take the doubles' word for the pixel.
        std::vector<double> Near(std::begin(Points), std::end(Points));
        for (int Edge = 0; Edge <= 8; ++Edge) {
            for (const double Start : {W.XMin + (W.XMax - W.XMin) * Edge / 8, W.YMax + (W.YMin - W.YMax) * Edge / 8}) {
                double Value = Start;
                for (int Step = 0; Step < 3; ++Step)
                    Value = std::nextafter(Value, -std::numeric_limits<double>::infinity());
                for (int Step = 0; Step < 7;
                     ++Step, Value = std::nextafter(Value, std::numeric_limits<double>::infinity()))
                    Near.push_back(Value);
            }
        }
        for (const double P : Near) {
            EXPECT_EQ(ErrorOf([&] { Mapping.ScreenX(P); }), ErrorOf([&] { UserToScreenX(P); })) << Name << " " << P;
            EXPECT_EQ(ErrorOf([&] { Mapping.ScreenY(P); }), ErrorOf([&] { UserToScreenY(P); })) << Name << " " << P;
            if (ErrorOf([&] { UserToScreenX(P); }) == "no error") {
                EXPECT_EQ(Mapping.ScreenX(P), UserToScreenX(P)) << Name << " " << P;
            }
            if (ErrorOf([&] { UserToScreenY(P); }) == "no error") {
                EXPECT_EQ(Mapping.ScreenY(P), UserToScreenY(P)) << Name << " " << P;
            }
        }
        EXPECT_EQ(Other.ScreenX(2), 7) << Name;
    }
    // The errors, first one first: x scale, y scale, then the offsets.
    EXPECT_EQ(ErrorOf([] { TUserMapping(270, 275, 5, 5, 1, 1); }), "Floating point division by zero");
    EXPECT_EQ(ErrorOf([] { TUserMapping(0, 275, 5, 5, 1, 1); }), "Invalid floating point operation");
    EXPECT_EQ(ErrorOf([] { TUserMapping(270, 0, 5, 6, 1, 1); }), "Invalid floating point operation");
    EXPECT_EQ(ErrorOf([] { TUserMapping(270, 275, 0, std::numeric_limits<double>::denorm_min(), 5, 5); }),
              "Floating point overflow");
    // A default mapping is the program's before its first user window.
    EXPECT_EQ(TUserMapping().ScreenX(123.0), 0);
}

TEST(Mapping, LargestPixelValuesStillConvert)
{
    TImage Image;
    Image.SetBounds(0, 0, 110, 110);
    SetUserWindow(Image, -40, 70, -30, 80);
    EXPECT_EQ(UserToScreenX(2147483647.0 - 40), 2147483647);
    EXPECT_EQ(UserToScreenX(-2147483648.0 - 40), -2147483647 - 1);
    EXPECT_EQ(UserToScreenX(-2147483648.0 - 40.5), -2147483647 - 1);
    EXPECT_EQ(ErrorOf([] { UserToScreenX(2147483648.0 - 40); }), "Invalid floating point operation");
}

} // namespace
