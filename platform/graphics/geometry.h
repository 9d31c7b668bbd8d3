// SPDX-License-Identifier: MIT
#pragma once
// Pixel positions: column from the left edge, row from the top edge, growing downwards.

#include <algorithm>
#include <cstdint>

struct TPoint {
    int X = 0;
    int Y = 0;
    friend bool operator==(const TPoint&, const TPoint&) = default;
};

// The pixels of columns Left..Right-1 and rows Top..Bottom-1: empty when Right <= Left or
// Bottom <= Top. 64-bit edges, so that a rectangle that reaches past the 32-bit range (a text or
// a line drawn near its ends) keeps its exact extent until it is clipped.
struct TRect {
    std::int64_t Left = 0;
    std::int64_t Top = 0;
    std::int64_t Right = 0;
    std::int64_t Bottom = 0;

    bool Empty() const { return Right <= Left || Bottom <= Top; }
    std::int64_t Width() const { return Empty() ? 0 : Right - Left; }
    std::int64_t Height() const { return Empty() ? 0 : Bottom - Top; }
    friend bool operator==(const TRect&, const TRect&) = default;
};

// The pixels that lie in both; empty when they share none. Clipping a drawing to a surface is
// its intersection with the surface's rectangle.
inline TRect Intersection(const TRect& A, const TRect& B)
{
    return {std::max(A.Left, B.Left), std::max(A.Top, B.Top), std::min(A.Right, B.Right), std::min(A.Bottom, B.Bottom)};
}
