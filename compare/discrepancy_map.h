// SPDX-License-Identifier: MIT
#pragma once
// The map of image sizes where other arithmetic puts a point elsewhere: the pixel at column
// w - 1, row h - 1 stands for the image size w x h and shows how the program's pixels at that
// size compare with a port's in doubles and with exact arithmetic's.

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

// How the x conversions and the y conversions compare at the square size Side x Side.
struct TAxisDiscrepancy {
    std::uint8_t X = dsAgrees;
    std::uint8_t Y = dsAgrees;
};
using TSquareComparison = std::function<TAxisDiscrepancy(int Side)>;

// Called on the calling thread with the number of the map's rows done so far, from time to time
// and once all are done.
using TMapProgress = std::function<void(int RowsDone)>;

// The map of the sizes 1 ... Width x 1 ... Height (each from 1 to 16384). The mapping takes its
// x scale and offset from the image's width alone and the y ones from its height alone, so at
// w x h the x conversions give what they give at w x w and the y conversions what they give at
// h x h: CompareSquare is asked once for each side up to the larger of Width and Height, from
// Threads threads at once (ShareWork, compare/shared_work.h: one a core unless given), so it
// must be safe to call concurrently. The picture is the same for every number of threads. Passes
// on what CompareSquare raises, at the smallest side that raises; EOutOfMemory when the picture
// cannot be allocated.
TDiscrepancyMap ComputeDiscrepancyMap(int Width, int Height, const TSquareComparison& CompareSquare,
                                      const TMapProgress& Progress = {}, int Threads = 0);
