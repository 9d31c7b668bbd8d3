// SPDX-License-Identifier: MIT
#include "graphics/colors.h"

namespace {

constexpr std::uint32_t SystemColorFlag = 0xFF000000u;

// The system colours of a classic light desktop theme, 0x00BBGGRR.
std::uint32_t SystemColor(std::uint32_t Index)
{
    switch (Index) {
    case 0x05:
        return 0x00FFFFFF; // window background
    case 0x08:
        return 0x00000000; // window text
    case 0x0F:
        return 0x00C0C0C0; // button face
    default:
        return 0x00000000;
    }
}

} // namespace

std::uint32_t ColorToRGB(TColor Color)
{
    const std::uint32_t Value = Color;
    if ((Value & SystemColorFlag) == SystemColorFlag) return SystemColor(Value & 0xFFu);
    return Value & 0x00FFFFFFu;
}

TRGBParts ColorToParts(TColor Color)
{
    // 0x00BBGGRR: red in the low byte.
    const std::uint32_t Rgb = ColorToRGB(Color);
    return {static_cast<std::uint8_t>(Rgb), static_cast<std::uint8_t>(Rgb >> 8), static_cast<std::uint8_t>(Rgb >> 16)};
}

TPixel ColorToPixel(TColor Color)
{
    const TRGBParts Parts = ColorToParts(Color);
    return 0xFF000000u | std::uint32_t{Parts.Red} << 16 | std::uint32_t{Parts.Green} << 8 | Parts.Blue;
}

TColor PixelToColor(TPixel Pixel)
{
    const std::uint32_t R = (Pixel >> 16) & 0xFFu, G = (Pixel >> 8) & 0xFFu, B = Pixel & 0xFFu;
    return static_cast<TColor>(R | (G << 8) | (B << 16));
}
