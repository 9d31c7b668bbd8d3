#pragma once
// Pixel positions: column from the left edge, row from the top edge, growing downwards.

struct TPoint {
    int X = 0;
    int Y = 0;
    friend bool operator==(const TPoint&, const TPoint&) = default;
};
