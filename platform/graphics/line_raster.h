// SPDX-License-Identifier: MIT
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

#include "graphics/geometry.h"

#include <algorithm>
#include <cstdint>

class TLineRaster {
public:
    TLineRaster(TPoint From, TPoint To, int PenWidth);

    bool Empty() const { return FLength == 0; }

    // The first and last row with painted pixels, and the first and last column; only when not
    // Empty.
    std::int64_t Top() const;
    std::int64_t Bottom() const;
    std::int64_t Left() const;
    std::int64_t Right() const;

    // Along a row or a column: the line paints the whole box Left..Right, Top..Bottom.
    bool Straight() const { return FMinorLength == 0; }

    // The painted columns of a row, Left .. Right inclusive.
    struct TSpan {
        std::int64_t Left;
        std::int64_t Right;
    };

    // Calls Visit(Y, Span) for each row Y of From..To (inclusive, From <= To) that has painted
    // pixels, with its painted columns, in the order the line's y steps run: down the bitmap
    // for a line going down, up for one going up; only when not Empty. Each span comes from the
    // previous row's in constant time instead of by a search, so a painted line costs a few
    // instructions a row.
    template <class TVisit>
    void ForEachRow(std::int64_t From, std::int64_t To, TVisit&& Visit) const;

private:
    // y major: the minor-axis position of centre pixel I, for I growing by one (the midpoint walk
    // of MinorSteps). Error is 2 I m - N - 2 N MinorSteps(I), in -2N < Error <= 0.
    struct TMinorWalk {
        std::int64_t X;
        std::int64_t Error;
    };
    TMinorWalk MinorWalkAt(std::int64_t I) const;
    // The walk onto I + 1.
    struct TMinorStep {
        std::int64_t TwiceMinor;
        std::int64_t TwiceLength;
        std::int64_t StepX;
        void operator()(TMinorWalk& Walk) const
        {
            Walk.Error += TwiceMinor;
            const bool Carry = Walk.Error > 0;
            Walk.Error -= Carry ? TwiceLength : 0;
            Walk.X += Carry ? StepX : 0;
        }
    };

    // x major: the first centre pixel whose y steps reach K (FirstReachingYSteps), for K growing
    // by one. For 1 <= K <= the last pixel's y steps it is (2K - 1) N / 2m rounded down, plus
    // one; the remainder of that division is carried from one K to the next.
    struct TReachWalk {
        std::int64_t K;
        std::int64_t Pixel;
        std::uint64_t Remainder;
    };
    // What one more K adds: 2N = Quotient x 2m + Remainder; and the walk onto K = 1.
    struct TReachSteps {
        std::int64_t LastSteps; // y steps of the last centre pixel
        std::uint64_t Divisor;  // 2m
        std::int64_t Quotient;
        std::uint64_t Remainder;
        std::int64_t FirstPixel;
        std::uint64_t FirstRemainder;
    };
    TReachSteps ReachSteps() const;
    TReachWalk ReachWalkAt(std::int64_t K, const TReachSteps& Steps) const;
    // One more K, from K >= 1 below the last pixel's y steps.
    static void StepOnLine(TReachWalk& Walk, const TReachSteps& Steps)
    {
        Walk.Remainder += Steps.Remainder;
        const bool Carry = Walk.Remainder >= Steps.Divisor;
        Walk.Remainder -= Carry ? Steps.Divisor : 0;
        Walk.Pixel += Steps.Quotient + (Carry ? 1 : 0);
        ++Walk.K;
    }
    // One more K, from any K.
    void Step(TReachWalk& Walk, const TReachSteps& Steps) const
    {
        if (Walk.K + 1 <= 0) {
            ++Walk.K;
        } else if (Walk.K + 1 > Steps.LastSteps) {
            ++Walk.K;
            Walk.Pixel = FLength;
        } else if (Walk.K + 1 == 1) {
            ++Walk.K;
            Walk.Pixel = Steps.FirstPixel;
            Walk.Remainder = Steps.FirstRemainder;
        } else {
            StepOnLine(Walk, Steps);
        }
    }

    std::int64_t MinorSteps(std::int64_t I) const;
    // The centre of the last pixel, N - 1.
    std::int64_t LastX() const;
    std::int64_t LastY() const;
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
    std::int64_t FBefore;         // w/2: stamp reach left and up
    std::int64_t FAfter;          // w-1-w/2: stamp reach right and down
    std::int64_t FLastMinorSteps; // MinorSteps(N - 1)
};

template <class TVisit>
void TLineRaster::ForEachRow(std::int64_t From, std::int64_t To, TVisit&& Visit) const
{
    // Everything the loops touch is in locals, and no walk is captured by reference: no pixel
    // store that Visit makes can alias them, and the walks stay in registers.
    const std::int64_t Length = FLength, Before = FBefore, After = FAfter, StepX = FStepX, X0 = FX0;
    const std::int64_t Reach = Before + After + 1; // the stamp's height
    const std::int64_t RowStep = FStepY > 0 ? 1 : -1;
    std::int64_t Y = FStepY > 0 ? From : To;
    // The fewest y steps whose stamp reaches row Y; one more each row.
    std::int64_t Fewest = FStepY > 0 ? Y - After - FY0 : FY0 - Y - Before;
    const std::int64_t Rows = To - From + 1;
    std::int64_t Row = 0;

    // Rows whose every reaching pixel lies on the line, before and after the step to the next
    // row, most of a long line, come in one run that walks without a test of the line's ends; with
    // a pen of one or two pixels, with one walk, for the next row's first reaching pixel is one
    // this row already has.
    if (!FXMajor) {
        // Centre pixel I lies I steps from the start along y: row Y is reached by the pixels
        // Fewest .. Fewest + Reach - 1 that exist, First and Last.
        TMinorWalk First = MinorWalkAt(std::clamp<std::int64_t>(Fewest, 0, Length - 1));
        TMinorWalk Last = MinorWalkAt(std::clamp<std::int64_t>(Fewest + Reach - 1, 0, Length - 1));
        const TMinorStep Step{2 * FMinorLength, 2 * Length, StepX};
        while (Row < Rows) {
            // Both walks stay on the line while Fewest + Reach stays below Length.
            const std::int64_t Run = Fewest < 0 ? 0 : std::clamp<std::int64_t>(Length - Reach - Fewest, 0, Rows - Row);
            if (Run > 0) {
                const std::int64_t End = Row + Run;
                if (Reach == 1) {
                    for (; Row < End; ++Row, Y += RowStep) {
                        Visit(Y, TSpan{Last.X - Before, Last.X + After});
                        Step(Last);
                    }
                    First = Last;
                } else if (Reach == 2) {
                    for (; Row < End; ++Row, Y += RowStep) {
                        Visit(Y, TSpan{std::min(First.X, Last.X) - Before, std::max(First.X, Last.X) + After});
                        First = Last;
                        Step(Last);
                    }
                } else {
                    for (; Row < End; ++Row, Y += RowStep) {
                        Visit(Y, TSpan{std::min(First.X, Last.X) - Before, std::max(First.X, Last.X) + After});
                        Step(First);
                        Step(Last);
                    }
                }
                Fewest += Run;
                continue;
            }
            if (Fewest < Length && Fewest + Reach > 0)
                Visit(Y, TSpan{std::min(First.X, Last.X) - Before, std::max(First.X, Last.X) + After});
            ++Fewest;
            if (Fewest > 0 && Fewest < Length) Step(First);
            if (Fewest + Reach - 1 > 0 && Fewest + Reach - 1 < Length) Step(Last);
            ++Row;
            Y += RowStep;
        }
        return;
    }

    // x major: row Y is reached by the centre pixels from the first reaching Fewest steps, First,
    // up to, not including, the first reaching Fewest + Reach, PastLast.
    const TReachSteps Steps = ReachSteps();
    TReachWalk First = ReachWalkAt(Fewest, Steps);
    TReachWalk PastLast = ReachWalkAt(Fewest + Reach, Steps);
    // Only a stamp two rows high needs the walk between, which reaches Fewest + 1.
    TReachWalk Middle = Reach == 2 ? ReachWalkAt(Fewest + 1, Steps) : PastLast;
    const auto Span = [X0, StepX, Before, After](std::int64_t FirstPixel, std::int64_t LastPixel) {
        const std::int64_t XFirst = X0 + StepX * FirstPixel, XLast = X0 + StepX * LastPixel;
        return TSpan{std::min(XFirst, XLast) - Before, std::max(XFirst, XLast) + After};
    };
    while (Row < Rows) {
        // Every walk steps from one reached y step to the next, K >= 2 up to the last pixel's,
        // while Fewest + Reach stays below it; each such row has pixels.
        const std::int64_t Run =
            Fewest < 1 ? 0 : std::clamp<std::int64_t>(Steps.LastSteps - Reach - Fewest, 0, Rows - Row);
        if (Run > 0) {
            const std::int64_t End = Row + Run;
            if (Reach == 1) {
                for (; Row < End; ++Row, Y += RowStep) {
                    Visit(Y, Span(First.Pixel, PastLast.Pixel - 1));
                    First = PastLast;
                    StepOnLine(PastLast, Steps);
                }
            } else if (Reach == 2) {
                for (; Row < End; ++Row, Y += RowStep) {
                    Visit(Y, Span(First.Pixel, PastLast.Pixel - 1));
                    First = Middle;
                    Middle = PastLast;
                    StepOnLine(PastLast, Steps);
                }
            } else {
                for (; Row < End; ++Row, Y += RowStep) {
                    Visit(Y, Span(First.Pixel, PastLast.Pixel - 1));
                    StepOnLine(First, Steps);
                    StepOnLine(PastLast, Steps);
                }
            }
            Fewest += Run;
            continue;
        }
        if (First.Pixel < PastLast.Pixel) Visit(Y, Span(First.Pixel, PastLast.Pixel - 1));
        Step(First, Steps);
        if (Reach == 2) Step(Middle, Steps);
        Step(PastLast, Steps);
        ++Fewest;
        ++Row;
        Y += RowStep;
    }
}
