// SPDX-License-Identifier: MIT
#pragma once
// The figure's twelve conversions at one image size, each in three arithmetics: the program's
// own mapping (usercoords), a port in IEEE doubles, and exact rational arithmetic.

#include "arithmetic/float_env.h"
#include "compare/discrepancy_map.h"
#include "tools/explain/figure_conversions.h"
#include "usercoords/real6.h"

#include <array>
#include <cstdint>

struct TConversionResult {
    TFigureConversion Conversion;
    Extended Sum = 0;             // the program's value before truncation
    std::int32_t Pixel = 0;       // the program's pixel
    std::int64_t DoublePixel = 0; // a port's in doubles
    std::int64_t ExactPixel = 0;  // exact arithmetic's

    bool DiffersFromDouble() const { return Pixel != DoublePixel; }
    bool DiffersFromExact() const { return Pixel != ExactPixel; }
};

struct TSizeComparison {
    int Width = 0;
    int Height = 0;
    // The program's mapping state after SetUserWindow, as stored.
    double ScaleX = 0;
    double ScaleY = 0;
    Real6 OffsetX;
    Real6 OffsetY;
    std::array<TConversionResult, FigureConversionCount> Conversions;
};

// Sets the program's user window to the figure's for an image of Width x Height pixels (each
// from 0 to 2^31 - 1) and makes the figure's conversions, as a click at that size does. Raises
// the mapping's errors (EMathError).
TSizeComparison CompareSize(int Width, int Height);

// How the figure's x conversions and y conversions compare at Side x Side: the map's question.
TAxisDiscrepancy CompareSquare(int Side);
