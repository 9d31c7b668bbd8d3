// SPDX-License-Identifier: MIT
#pragma once
// The twelve conversions of user coordinates to pixels that one click of the figure makes, in
// the order it makes them: the x axis's ends and its row, the y axis's column and ends, then the
// column and row of A, B and C.

#include <array>
#include <string>

struct TFigureConversion {
    enum TAxis { X, Y } Axis;
    // The user coordinate as the mapping receives it: the figure's value rounded to a six-byte
    // real, as the figure's lines round it.
    double User;
};

inline constexpr int FigureConversionCount = 12;

const std::array<TFigureConversion, FigureConversionCount>& FigureConversions();

// The conversion's name in explanations: X(-35), Y(0).
std::string ConversionName(const TFigureConversion& Conversion);
