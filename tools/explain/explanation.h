// SPDX-License-Identifier: MIT
#pragma once
// The text that explains one image size: the user window, the stored scales and offsets, one
// line for each of the figure's conversions with the program's sum and its pixel beside a
// port's in doubles and exact arithmetic's, and a summary. Signs as in the README: − and ×.
//
//   Y(25): 199.27272727270611 − 2.4909090909090907 × 25 = 136.99999999997884 -> 136 (double: 137, exact: 137)  <-
//   differs from double and exact

#include "tools/explain/size_comparison.h"

#include <ostream>
#include <string>

void WriteExplanation(std::ostream& Out, const TSizeComparison& Size);

// The first five lines of an explanation: the image and the user window, the scales and the
// offsets as stored.
void WriteWindowHeader(std::ostream& Out, const TWindowComparison& Window);

// One conversion's line: "X(25): " or "Y(25): " and the rest, as in an explanation. Converted
// holds its sum (TWindowComparison::CompareX or CompareY made it).
std::string ConversionLine(const TWindowComparison& Window, bool X, double User, const TAxisComparison& Converted);

// The shortest text that reads back as the same double: -40, 25, 0.1.
std::string ShortText(double Value);

// The six bytes in memory order, in hexadecimal: "87 D1 45 17 5D 44".
std::string HexBytes(const Real6& Value);

// An extended value with 17 significant digits, or up to 21 where fewer would round it across a
// whole number and so hide why it truncates as it does: 136.99999999997884, 137.5.
std::string SumText(Extended Value);
