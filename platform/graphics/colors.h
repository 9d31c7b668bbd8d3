// SPDX-License-Identifier: MIT
#pragma once
// Colour values as the program names them, and the pixel format of the drawing surface.

#include <cstdint>

// 0x00BBGGRR: red in the low byte. A value with the top byte 0xFF names a system colour
// whose real value the platform looks up (see ColorToRGB).
enum TColor : std::uint32_t {
    clBlack = 0x00000000,
    clRed = 0x000000FF,
    clGreen = 0x00008000,
    clBlue = 0x00FF0000,
    clWhite = 0x00FFFFFF,
    clWindowText = 0xFF000008,
    clWindow = 0xFF000005,
    clBtnFace = 0xFF00000F,
};

// A pixel of the drawing surface in the screen's 32-bit format: 0xFFRRGGBB.
using TPixel = std::uint32_t;

// The 0x00BBGGRR value of a colour, with system colours resolved.
std::uint32_t ColorToRGB(TColor Color);

// The red, green and blue parts of a colour, 0 to 255 each.
struct TRGBParts {
    std::uint8_t Red = 0;
    std::uint8_t Green = 0;
    std::uint8_t Blue = 0;
    friend bool operator==(const TRGBParts&, const TRGBParts&) = default;
};

// The parts of a colour, with system colours resolved: the one place a colour is unpacked.
TRGBParts ColorToParts(TColor Color);

// The surface pixel that paints a colour.
TPixel ColorToPixel(TColor Color);

// The 0x00BBGGRR colour of a surface pixel.
TColor PixelToColor(TPixel Pixel);
