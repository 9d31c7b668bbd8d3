#pragma once
// The pixels a pen line covers, row by row: a 1-pixel centre line from one point up to, but not
// including, the other, with a square of the pen's width stamped on each of its pixels.
//
// Centre line: N = max(|dx|, |dy|) pixels, i = 0 .. N-1; the end point (i = N) is never painted
// and a zero-length line paints nothing. Along the major axis (the longer delta, x when both
// are equal) pixel i lies i steps from the start. Along the minor axis it lies
// round(i * |minor delta| / N) steps from the start, an exact half rounded towards the start.
// So the shape depends only on |dx| and |dy|: reversing an axis or exchanging the axes mirrors
// it about the start point, and where the slope allows, the steps come in runs of equal length:
// (0,0) to (4,2) paints (0,0) (1,0) (2,1) (3,1) and leaves (4,2) to the next line.
//
// Stamp: a width w (w <= 0 counts as 1) covers offsets -(w/2) .. w-1-(w/2) from each centre
// pixel in x and in y, so an even width reaches one pixel further left and up than right and
// down; width 2 covers -1 .. 0.
//
// All positions are 64-bit: any two int points and any width give exact results.

#include "geometry.h"

#include <cstdint>

class TLineRaster {
public:
    TLineRaster(TPoint From, TPoint To, int PenWidth);

    bool Empty() const { return FLength == 0; }

    // The first and last row with painted pixels; only when not Empty.
    std::int64_t Top() const;
    std::int64_t Bottom() const;

    // The painted columns of a row, Left .. Right inclusive; Left > Right when there are none.
    struct TSpan {
        std::int64_t Left;
        std::int64_t Right;
    };
    TSpan Row(std::int64_t Y) const;

private:
    std::int64_t MinorSteps(std::int64_t I) const;
    std::int64_t XAt(std::int64_t I) const;
    std::int64_t YAt(std::int64_t I) const;
    // Steps from the start along y of centre pixel I: never decreasing with I.
    std::int64_t YSteps(std::int64_t I) const;
    // The first centre pixel whose YSteps is at least Steps, or N when there is none.
    std::int64_t FirstReachingYSteps(std::int64_t Steps) const;

    std::int64_t FX0;
    std::int64_t FY0;
    std::int64_t FLength;      // N
    std::int64_t FMinorLength; // |minor delta|, at most N
    bool FXMajor;
    int FStepX; // +1 or -1
    int FStepY;
    std::int64_t FBefore; // w/2: stamp reach left and up
    std::int64_t FAfter;  // w-1-w/2: stamp reach right and down
};
