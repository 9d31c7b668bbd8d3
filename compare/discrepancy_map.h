// SPDX-License-Identifier: MIT
#pragma once
// The map of image sizes where other arithmetic puts a point of the figure elsewhere: the pixel
// at column w - 1, row h - 1 stands for the image size w x h and shows how the program's twelve
// pixels at that size compare with a port's in doubles and with exact arithmetic's.

#include "graphics/bitmap.h"

#include <array>
#include <cstdint>
#include <functional>

// How one size compares; the values are bit sets.
enum TDiscrepancy : std::uint8_t {
    dsAgrees = 0,            // every pixel is the double one and the exact one
    dsDiffersFromDouble = 1, // some pixel differs from the double one, none from the exact one
    dsDiffersFromExact = 2,  // some pixel differs from the exact one, none from the double one
    dsDiffersFromBoth = 3,   // some pixels differ from the double ones and some from the exact ones
};

inline constexpr int DiscrepancyCount = 4;

// The map's colours: white FFFFFF, red FF0000, blue 0000FF, purple 800080.
TPixel DiscrepancyPixel(TDiscrepancy Discrepancy);

struct TDiscrepancyMap {
    TBitmap Picture;
    std::array<std::uint64_t, DiscrepancyCount> Counts{}; // sizes of each kind, by TDiscrepancy
};

// Called with the number of the map's rows done so far, after each row.
using TMapProgress = std::function<void(int RowsDone)>;

// The map of the sizes 1 ... Width x 1 ... Height (each from 1 to 16384). Raises the mapping's
// errors (EMathError), and EOutOfMemory when the picture cannot be allocated.
TDiscrepancyMap ComputeDiscrepancyMap(int Width, int Height, const TMapProgress& Progress = {});
