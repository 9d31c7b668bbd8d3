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

// Where a window whose frame is Frame starts within Area, a screen's work area: at Frame's own
// place where the whole frame fits there; else moved left and up just enough to fit, but never
// past Area's left or top edge, so that a frame larger than the screen still starts on it, its
// title bar and menu within reach.
inline TPoint PlacedWithin(const TRect& Frame, const TRect& Area)
{
    const auto Axis = [](std::int64_t Start, std::int64_t Size, std::int64_t AreaStart, std::int64_t AreaEnd) {
        return static_cast<int>(std::max(AreaStart, std::min(Start, AreaEnd - Size)));
    };
    return {Axis(Frame.Left, Frame.Width(), Area.Left, Area.Right),
            Axis(Frame.Top, Frame.Height(), Area.Top, Area.Bottom)};
}

// The pixels that lie in both; empty when they share none. Clipping a drawing to a surface is
// its intersection with the surface's rectangle.
inline TRect Intersection(const TRect& A, const TRect& B)
{
    return {std::max(A.Left, B.Left), std::max(A.Top, B.Top), std::min(A.Right, B.Right), std::min(A.Bottom, B.Bottom)};
}
