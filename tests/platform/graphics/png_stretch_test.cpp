// SPDX-License-Identifier: MIT
#include "graphics/png_file.h"
#include "graphics/stretch.h"
#include "platform/graphics/test_pixels.h"
#include "system/exceptions.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <thread>
#include <vector>

namespace {

// Of this process alone: the same tests of other builds (the ports' side by side) share the folder.
std::string TempPath(const std::string& Name)
{
    return testing::TempDir() + "platform_png_test_" + std::to_string(::getpid()) + "_" + Name;
}

void WriteFile(const std::string& Path, const std::vector<std::uint8_t>& Bytes)
{
    std::ofstream File(Path, std::ios::binary | std::ios::trunc);
    File.write(reinterpret_cast<const char*>(Bytes.data()), static_cast<std::streamsize>(Bytes.size()));
    ASSERT_TRUE(File.good()) << Path;
}

std::vector<std::uint8_t> ReadFile(const std::string& Path)
{
    std::ifstream File(Path, std::ios::binary);
    return {std::istreambuf_iterator<char>(File), std::istreambuf_iterator<char>()};
}

// Files made by hand from the PNG format, independent of libpng's writer: 2 x 1 pixels each.
// RGB: pure red, then (1, 2, 3).
const std::vector<std::uint8_t> RgbPng = {
    0x89, 0x50, 0x4E, 0x47, 0x0D, 0x0A, 0x1A, 0x0A, 0x00, 0x00, 0x00, 0x0D, 0x49, 0x48, 0x44, 0x52, 0x00, 0x00,
    0x00, 0x02, 0x00, 0x00, 0x00, 0x01, 0x08, 0x02, 0x00, 0x00, 0x00, 0x7B, 0x40, 0xE8, 0xDD, 0x00, 0x00, 0x00,
    0x0F, 0x49, 0x44, 0x41, 0x54, 0x78, 0x9C, 0x63, 0xF8, 0xCF, 0xC0, 0xC0, 0xC8, 0xC4, 0x0C, 0x00, 0x06, 0x0B,
    0x01, 0x06, 0x04, 0x0B, 0x99, 0x2D, 0x00, 0x00, 0x00, 0x00, 0x49, 0x45, 0x4E, 0x44, 0xAE, 0x42, 0x60, 0x82};
// Grey: 0x00, then 0x80.
const std::vector<std::uint8_t> GreyPng = {
    0x89, 0x50, 0x4E, 0x47, 0x0D, 0x0A, 0x1A, 0x0A, 0x00, 0x00, 0x00, 0x0D, 0x49, 0x48, 0x44, 0x52, 0x00,
    0x00, 0x00, 0x02, 0x00, 0x00, 0x00, 0x01, 0x08, 0x00, 0x00, 0x00, 0x00, 0xD1, 0x49, 0x20, 0x56, 0x00,
    0x00, 0x00, 0x0B, 0x49, 0x44, 0x41, 0x54, 0x78, 0x9C, 0x63, 0x60, 0x68, 0x00, 0x00, 0x00, 0x83, 0x00,
    0x81, 0x87, 0xCF, 0xEC, 0xA4, 0x00, 0x00, 0x00, 0x00, 0x49, 0x45, 0x4E, 0x44, 0xAE, 0x42, 0x60, 0x82};
// RGBA: opaque blue, then fully transparent green.
const std::vector<std::uint8_t> RgbaPng = {
    0x89, 0x50, 0x4E, 0x47, 0x0D, 0x0A, 0x1A, 0x0A, 0x00, 0x00, 0x00, 0x0D, 0x49, 0x48, 0x44, 0x52, 0x00, 0x00, 0x00,
    0x02, 0x00, 0x00, 0x00, 0x01, 0x08, 0x06, 0x00, 0x00, 0x00, 0xF4, 0x22, 0x7F, 0x8A, 0x00, 0x00, 0x00, 0x11, 0x49,
    0x44, 0x41, 0x54, 0x78, 0x9C, 0x63, 0x60, 0x60, 0xF8, 0xFF, 0x9F, 0xE1, 0x3F, 0x03, 0x03, 0x00, 0x0D, 0xFB, 0x02,
    0xFE, 0xB2, 0x8B, 0xB8, 0x6A, 0x00, 0x00, 0x00, 0x00, 0x49, 0x45, 0x4E, 0x44, 0xAE, 0x42, 0x60, 0x82};

TEST(Png, ReadsRgbGreyAndAlphaFilesAsOpaquePixels)
{
    struct TCase {
        const char* Name;
        const std::vector<std::uint8_t>& Bytes;
        TPixel Left, Right;
    };
    // A transparent pixel shows white, as under a new bitmap.
    const TCase Cases[] = {{"rgb", RgbPng, 0xFFFF0000u, 0xFF010203u},
                           {"grey", GreyPng, 0xFF000000u, 0xFF808080u},
                           {"rgba", RgbaPng, 0xFF0000FFu, White}};
    for (const TCase& Case : Cases) {
        SCOPED_TRACE(Case.Name);
        const std::string Path = TempPath(std::string(Case.Name) + ".png");
        WriteFile(Path, Case.Bytes);
        const TBitmap Bitmap = LoadBitmapFromPng(Path);
        ASSERT_EQ(Bitmap.Width(), 2);
        ASSERT_EQ(Bitmap.Height(), 1);
        EXPECT_EQ(Bitmap.Pixel(0, 0), Case.Left);
        EXPECT_EQ(Bitmap.Pixel(1, 0), Case.Right);
        std::remove(Path.c_str());
    }
}

TEST(Png, WritesAn8BitRgbFileThatReadsBackUnchanged)
{
    TBitmap Bitmap(3, 2);
    Bitmap.SetPixel(0, 0, ColorToPixel(clRed));
    Bitmap.SetPixel(1, 0, ColorToPixel(clBlue));
    Bitmap.SetPixel(2, 0, 0xFF123456u);
    Bitmap.SetPixel(0, 1, ColorToPixel(clGreen));
    Bitmap.SetPixel(1, 1, ColorToPixel(clBlack));
    const std::string Path = TempPath("round_trip.png");
    SaveBitmapToPng(Bitmap, Path);

    // The header: bit depth 8 and colour type 2 (RGB, no alpha) follow width and height.
    const std::vector<std::uint8_t> Bytes = ReadFile(Path);
    ASSERT_GT(Bytes.size(), 26u);
    EXPECT_EQ(Bytes[24], 8);
    EXPECT_EQ(Bytes[25], 2);
    EXPECT_EQ(LoadBitmapFromPng(Path), Bitmap);
    std::remove(Path.c_str());
}

TEST(Png, FailuresNameThePathAndTheReason)
{
    const std::string Missing = TempPath("no_such_dir") + "/picture.png";
    const std::string NotPng = TempPath("not_png.png");
    const std::string Truncated = TempPath("truncated.png");
    WriteFile(NotPng, {'h', 'e', 'l', 'l', 'o', ' ', 'w', 'o', 'r', 'l', 'd'});
    WriteFile(Truncated, std::vector<std::uint8_t>(RgbPng.begin(), RgbPng.begin() + 50));

    const auto ExpectFailure = [](const std::function<void()>& Call, const std::string& Path) {
        try {
            Call();
            ADD_FAILURE() << "no exception for " << Path;
        } catch (const Exception& Error) {
            const std::string Message = Error.Message();
            EXPECT_NE(Message.find('"' + Path + "\": "), std::string::npos) << Message;
            EXPECT_GT(Message.size(), Message.find(Path) + Path.size() + 3) << "no reason: " << Message;
        }
    };
    ExpectFailure([&] { SaveBitmapToPng(TBitmap(2, 2), Missing); }, Missing);
    ExpectFailure([&] { SaveBitmapToPng(TBitmap(0, 2), NotPng); }, NotPng);
    ExpectFailure([&] { LoadBitmapFromPng(Missing); }, Missing);
    ExpectFailure([&] { LoadBitmapFromPng(NotPng); }, NotPng);
    ExpectFailure([&] { LoadBitmapFromPng(Truncated); }, Truncated);
    std::remove(NotPng.c_str());
    std::remove(Truncated.c_str());
}

// libpng reads nothing wider or higher than its limit: the picture is refused with the limit in
// the message, before any file is made.
TEST(Png, APictureBeyondWhatAFileHoldsIsRefusedWithTheLimit)
{
    const std::string Path = TempPath("too_wide.png");
    for (const auto& [Width, Height] : {std::pair{LargestPngSide + 1, 1}, std::pair{1, LargestPngSide + 1}}) {
        try {
            SaveBitmapToPng(TBitmap(Width, Height), Path);
            ADD_FAILURE() << Width << " x " << Height << " was written";
        } catch (const EWriteError& Error) {
            EXPECT_EQ(Error.Message(), "Cannot write \"" + Path +
                                           "\": a PNG file holds at most 1000000 x 1000000 "
                                           "pixels, not " +
                                           std::to_string(Width) + " x " + std::to_string(Height));
        }
        EXPECT_FALSE(std::filesystem::exists(Path));
    }
    SaveBitmapToPng(TBitmap(LargestPngSide, 1), Path);
    EXPECT_EQ(LoadBitmapFromPng(Path).Width(), LargestPngSide);
    std::remove(Path.c_str());
}

// Pictures of one strip and of many, a row longer than a strip, and noise that deflate cannot
// shrink: each strip compressed on its own thread, the last first, gives the bytes that one thread
// going in order gives, and a file that libpng reads back (checking every chunk's CRC and the
// stream's checksum) as the picture it was.
TEST(Png, StripsCompressedInAnyOrderGiveTheSameFileThatReadsBackUnchanged)
{
    const auto Picture = [](int Width, int Height, bool Noise) {
        TBitmap Bitmap(Width, Height);
        std::uint64_t State = 7;
        for (int Y = 0; Y < Height; ++Y) {
            for (int X = 0; X < Width; ++X) {
                State = State * 6364136223846793005u + 1442695040888963407u;
                const TPixel Drawn = (X / 5 + Y / 3) % 4 == 0 ? ColorToPixel(clRed) : White;
                Bitmap.SetPixel(X, Y, Noise ? 0xFF000000u | static_cast<TPixel>(State >> 40) : Drawn);
            }
        }
        return Bitmap;
    };
    const struct {
        int Width, Height;
        bool Noise;
    } Cases[] = {{1, 1, false}, {3, 2, false}, {100000, 3, false}, {7, 40000, false}, {300, 900, true}};
    const TWorkSharer LastFirstOnThreads = [](int Count, const std::function<void(int)>& Item) {
        std::vector<std::thread> Threads;
        for (int Index = Count - 1; Index >= 0; --Index)
            Threads.emplace_back([&Item, Index] { Item(Index); });
        for (std::thread& Thread : Threads)
            Thread.join();
    };
    const std::string Path = TempPath("strips.png");
    for (const auto& Case : Cases) {
        SCOPED_TRACE(std::to_string(Case.Width) + " x " + std::to_string(Case.Height));
        const TBitmap Bitmap = Picture(Case.Width, Case.Height, Case.Noise);
        const std::vector<std::uint8_t> InOrder = EncodePng(Bitmap);
        EXPECT_EQ(EncodePng(Bitmap, LastFirstOnThreads), InOrder);
        WriteFile(Path, InOrder);
        EXPECT_EQ(LoadBitmapFromPng(Path), Bitmap);
    }
    std::remove(Path.c_str());
}

// A square source whose pixel at (X, Y) tells its position.
TBitmap Numbered(int Size)
{
    TBitmap Bitmap(Size, Size);
    for (int Y = 0; Y < Size; ++Y)
        for (int X = 0; X < Size; ++X)
            Bitmap.SetPixel(X, Y, 0xFF000000u | static_cast<TPixel>(Y << 8 | X));
    return Bitmap;
}

TEST(Stretch, RepeatsOrDropsWholeRowsAndColumns)
{
    struct TCase {
        int SourceSize;
        std::vector<int> Shown; // the source column (and row) each destination one shows
    };
    const TCase Cases[] = {
        {2, {0, 0, 1, 1}}, {4, {0, 2}}, {3, {0, 0, 1, 1, 2}}, {5, {0, 1, 3}}, {3, {0, 1, 2}}, {3, {0}},
    };
    for (const TCase& Case : Cases) {
        const int Size = static_cast<int>(Case.Shown.size());
        SCOPED_TRACE(testing::Message() << Case.SourceSize << " to " << Size);
        const TBitmap Source = Numbered(Case.SourceSize);
        const TBitmap Result = Stretched(Source, Size, Size);
        ASSERT_EQ(Result.Width(), Size);
        ASSERT_EQ(Result.Height(), Size);
        for (int Y = 0; Y < Size; ++Y)
            for (int X = 0; X < Size; ++X)
                EXPECT_EQ(Result.Pixel(X, Y), Source.Pixel(Case.Shown[X], Case.Shown[Y])) << X << "," << Y;
    }
}

TEST(Stretch, HandlesEmptyBitmapsAndProductsBeyondInt)
{
    // An empty source leaves the destination as it was.
    TBitmap Dest = Numbered(3);
    const TBitmap Before = Dest;
    StretchDraw(TBitmap(0, 4), Dest);
    StretchDraw(TBitmap(4, 0), Dest);
    EXPECT_EQ(Dest, Before);
    const TBitmap Empty = Stretched(Numbered(3), 0, 5);
    EXPECT_EQ(Empty.Width(), 0);
    EXPECT_EQ(Empty.Height(), 5);
    EXPECT_EQ(Stretched(TBitmap(), 2, 2), TBitmap(2, 2));

    // Column 199999 of 200000 shows 199999 * 16384 / 200000 = 16383, a product past 2^31.
    TBitmap Wide(16384, 1);
    Wide.SetPixel(16383, 0, 0xFF000000u);
    Wide.SetPixel(16382, 0, 0xFF0000FFu);
    const TBitmap Result = Stretched(Wide, 200000, 1);
    EXPECT_EQ(Result.Pixel(199999, 0), 0xFF000000u);
    EXPECT_EQ(Result.Pixel(199987, 0), 0xFF0000FFu); // 199987 * 16384 / 200000 = 16382.93
}

} // namespace
