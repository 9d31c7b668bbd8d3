// SPDX-License-Identifier: MIT
#pragma once
// The figure's twelve conversions at one image size, each in three arithmetics: the program's
// own mapping (usercoords), a port in IEEE doubles, and exact rational arithmetic.

#include "compare/discrepancy_map.h"
#include "compare/point_comparison.h"
#include "tools/explain/figure_conversions.h"
#include "tools/explain/point_reader.h"

#include <array>
#include <vector>

struct TConversionResult : TAxisComparison {
    TFigureConversion Conversion;
};

struct TSizeComparison {
    TWindowComparison Window;
    std::array<TConversionResult, FigureConversionCount> Conversions;
};

// The figure's own user window, x -40 ... 70, y -30 ... 80.
TUserWindow FigureWindow();

// Sets a user window (the figure's unless given) for an image of Width x Height pixels (each
// from 0 to 2^31 - 1) and makes the figure's conversions, as a click at that size does. Raises
// the mapping's errors (EMathError).
TSizeComparison CompareSize(int Width, int Height, const TUserWindow& Window = FigureWindow());

// How the figure's x conversions and y conversions compare at Side x Side: the map's question.
TAxisDiscrepancy CompareSquare(int Side, const TUserWindow& Window = FigureWindow());

// How the columns and the rows of Points compare at Side x Side. Raises the mapping's errors.
TAxisDiscrepancy ComparePointsSquare(int Side, const TUserWindow& Window, const std::vector<TUserPair>& Points);
