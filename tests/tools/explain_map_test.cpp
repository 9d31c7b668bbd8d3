// SPDX-License-Identifier: MIT
// pixland-explain's map over a small sweep of sizes, each pixel held to the program's own
// mapping at that size against a port in doubles and exact arithmetic worked out here, apart
// from the tool's code.
//
// Built with -ffp-contract=off (tests/tools/CMakeLists.txt): a product and the sum it feeds
// round twice here, as a port's do.

#include "components/image.h"
#include "graphics/png_file.h"
#include "support/ieee_double.h"
#include "tools/tool_run.h"
#include "usercoords/program_mapping.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <array>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <sstream>
#include <string>

namespace {

namespace fs = std::filesystem;

// The conversions of one click: the x axis from -35 to 65 on y = 0, the y axis from -25 to 75 on
// x = 0, A (-20, -10), B (10, 50), C (50, 25); over the user window x -40 ... 70, y -30 ... 80.
constexpr std::array<int, 6> Xs = {-35, 65, 0, -20, 10, 50};
constexpr std::array<int, 6> Ys = {0, -25, 75, -10, 50, 25};

// A port: Scale = Size / 110, Offset = 40 Scale or 80 Scale, each operation rounded to a double.
std::int64_t PortColumn(int Width, int X)
{
    const double Scale = ieee_double::Divide(Width, 110.0);
    const double Offset = ieee_double::Multiply(40.0, Scale);
    return static_cast<std::int64_t>(ieee_double::Add(Offset, ieee_double::Multiply(Scale, X)));
}

std::int64_t PortRow(int Height, int Y)
{
    const double Scale = ieee_double::Divide(Height, 110.0);
    const double Offset = ieee_double::Multiply(80.0, Scale);
    return static_cast<std::int64_t>(ieee_double::Subtract(Offset, ieee_double::Multiply(Scale, Y)));
}

// Exact: the largest whole k with 110 k <= Size (distance from the window's edge); every
// distance here is positive.
std::int64_t ExactPixel(int Size, int Distance)
{
    const std::int64_t Scaled = static_cast<std::int64_t>(Size) * Distance;
    std::int64_t Pixel = Scaled / 110;
    while (110 * (Pixel + 1) <= Scaled)
        ++Pixel;
    while (110 * Pixel > Scaled)
        --Pixel;
    return Pixel;
}

// White, red (some pixel differs from the port's only), blue (from exact only), purple (both).
TPixel Expected(int Width, int Height)
{
    TImage Image;
    Image.SetBounds(0, 0, Width, Height);
    usercoords::SetUserWindow(Image, -40, 70, -30, 80);
    bool FromPort = false;
    bool FromExact = false;
    for (const int X : Xs) {
        const std::int64_t Pixel = usercoords::UserToScreenX(X);
        FromPort |= Pixel != PortColumn(Width, X);
        FromExact |= Pixel != ExactPixel(Width, X + 40);
    }
    for (const int Y : Ys) {
        const std::int64_t Pixel = usercoords::UserToScreenY(Y);
        FromPort |= Pixel != PortRow(Height, Y);
        FromExact |= Pixel != ExactPixel(Height, 80 - Y);
    }
    if (FromPort && FromExact) return 0xFF800080u;
    if (FromPort) return 0xFFFF0000u;
    if (FromExact) return 0xFF0000FFu;
    return 0xFFFFFFFFu;
}

TEST(ExplainMap, ColoursEverySizeAsTheArithmeticsCompare)
{
    const fs::path Path = fs::temp_directory_path() / ("explain-map-" + std::to_string(::getpid()) + ".png");
    // Not square: columns and rows are told apart.
    constexpr int Width = 300;
    constexpr int Height = 211;
    const TToolRun Run = RunTool(std::string(EXPLAIN_TOOL) + " --map " + Path.string() + " " + std::to_string(Width) +
                                 "x" + std::to_string(Height));
    ASSERT_EQ(Run.ExitCode, 0) << Run.Err;
    const TBitmap Map = LoadBitmapFromPng(Path.string());
    fs::remove(Path);
    ASSERT_EQ(Map.Width(), Width);
    ASSERT_EQ(Map.Height(), Height);

    std::array<std::uint64_t, 4> Counts{}; // white, red, blue, purple
    const TPixel Colours[4] = {0xFFFFFFFFu, 0xFFFF0000u, 0xFF0000FFu, 0xFF800080u};
    int Wrong = 0;
    for (int H = 1; H <= Height; ++H)
        for (int W = 1; W <= Width; ++W) {
            const TPixel Pixel = Expected(W, H);
            for (int Kind = 0; Kind < 4; ++Kind)
                Counts[static_cast<std::size_t>(Kind)] += Pixel == Colours[Kind];
            if (Map.Pixel(W - 1, H - 1) != Pixel && ++Wrong <= 10)
                ADD_FAILURE() << W << " x " << H << " is " << std::hex << Map.Pixel(W - 1, H - 1) << ", not " << Pixel;
        }
    EXPECT_EQ(Wrong, 0);
    // The sweep holds every kind, so each colour has been checked.
    for (const std::uint64_t Count : Counts)
        EXPECT_GT(Count, 0u);

    // The counts and shares printed: the colour's line ends in its count and its share.
    std::istringstream Out(Run.Out);
    std::string Line;
    std::getline(Out, Line);
    EXPECT_EQ(Line, "Map of the sizes 1 ... 300 x 1 ... 211 written to " + Path.string() + ":");
    const char* const Names[4] = {"white", "red", "blue", "purple"};
    for (int Kind = 0; Kind < 4; ++Kind) {
        ASSERT_TRUE(std::getline(Out, Line));
        const std::uint64_t Count = Counts[static_cast<std::size_t>(Kind)];
        char Ending[64];
        std::snprintf(Ending, sizeof Ending, " %llu  %6.2f%%", static_cast<unsigned long long>(Count),
                      100.0 * static_cast<double>(Count) / (Width * Height));
        EXPECT_TRUE(Line.starts_with(std::string("  ") + Names[Kind] + " ")) << Line;
        EXPECT_TRUE(Line.ends_with(Ending)) << Line << " should end in" << Ending;
    }
}

} // namespace
