// SPDX-License-Identifier: MIT
#include "graphics/line_raster.h"

#include <algorithm>
#include <cstdlib>

TLineRaster::TLineRaster(TPoint From, TPoint To, int PenWidth)
{
    const std::int64_t Dx = std::int64_t{To.X} - From.X;
    const std::int64_t Dy = std::int64_t{To.Y} - From.Y;
    const std::int64_t Width = std::max(PenWidth, 1);
    FX0 = From.X;
    FY0 = From.Y;
    FXMajor = std::llabs(Dx) >= std::llabs(Dy);
    FLength = std::max(std::llabs(Dx), std::llabs(Dy));
    FMinorLength = std::min(std::llabs(Dx), std::llabs(Dy));
    FStepX = Dx < 0 ? -1 : 1;
    FStepY = Dy < 0 ? -1 : 1;
    FBefore = Width / 2;
    FAfter = Width - 1 - FBefore;
    // The last pixel's steps, the one division the box needs, made once; pixel 0 lies at the start.
    FLastMinorSteps = FLength > 0 ? MinorSteps(FLength - 1) : 0;
}

std::int64_t TLineRaster::MinorSteps(std::int64_t I) const
{
    // I < N < 2^32 and the minor length is at most N, so the product fits in 64 unsigned bits;
    // the remainder decides the rounding: above one half rounds away from the start.
    const std::uint64_t Product = static_cast<std::uint64_t>(I) * static_cast<std::uint64_t>(FMinorLength);
    const std::uint64_t Length = static_cast<std::uint64_t>(FLength);
    const std::uint64_t Whole = Product / Length;
    const std::uint64_t Rest = Product % Length;
    return static_cast<std::int64_t>(Whole + (2 * Rest > Length ? 1 : 0));
}

std::int64_t TLineRaster::LastX() const
{
    return FX0 + FStepX * (FXMajor ? FLength - 1 : FLastMinorSteps);
}

std::int64_t TLineRaster::LastY() const
{
    return FY0 + FStepY * (FXMajor ? FLastMinorSteps : FLength - 1);
}

std::int64_t TLineRaster::YSteps(std::int64_t I) const
{
    return FXMajor ? MinorSteps(I) : I;
}

std::int64_t TLineRaster::FirstReachingYSteps(std::int64_t Steps) const
{
    std::int64_t Low = 0, High = FLength;
    while (Low < High) {
        const std::int64_t Middle = Low + (High - Low) / 2;
        if (YSteps(Middle) >= Steps)
            High = Middle;
        else
            Low = Middle + 1;
    }
    return Low;
}

std::int64_t TLineRaster::Top() const
{
    return std::min(FY0, LastY()) - FBefore;
}

std::int64_t TLineRaster::Bottom() const
{
    return std::max(FY0, LastY()) + FAfter;
}

std::int64_t TLineRaster::Left() const
{
    return std::min(FX0, LastX()) - FBefore;
}

std::int64_t TLineRaster::Right() const
{
    return std::max(FX0, LastX()) + FAfter;
}

TLineRaster::TMinorWalk TLineRaster::MinorWalkAt(std::int64_t I) const
{
    const std::int64_t Steps = MinorSteps(I);
    // The error lies in -2N < Error <= 0 while its terms pass 2^64: computed modulo 2^64, it
    // comes out exact.
    const std::uint64_t Length = static_cast<std::uint64_t>(FLength);
    const std::uint64_t Error = 2 * static_cast<std::uint64_t>(I) * static_cast<std::uint64_t>(FMinorLength) - Length -
                                2 * Length * static_cast<std::uint64_t>(Steps);
    return {FX0 + FStepX * Steps, static_cast<std::int64_t>(Error)};
}

TLineRaster::TReachSteps TLineRaster::ReachSteps() const
{
    TReachSteps Steps{
        FXMajor ? FLastMinorSteps : FLength - 1, 2 * static_cast<std::uint64_t>(FMinorLength), 0, 0, 0, 0};
    if (FMinorLength > 0) {
        const std::uint64_t Length = static_cast<std::uint64_t>(FLength);
        const std::uint64_t Minor = static_cast<std::uint64_t>(FMinorLength);
        Steps.Quotient = static_cast<std::int64_t>(Length / Minor);
        Steps.Remainder = 2 * (Length % Minor);
        // K = 1: N / 2m rounded down, plus one.
        Steps.FirstPixel = static_cast<std::int64_t>(Length / Steps.Divisor) + 1;
        Steps.FirstRemainder = Length % Steps.Divisor;
    }
    return Steps;
}

TLineRaster::TReachWalk TLineRaster::ReachWalkAt(std::int64_t K, const TReachSteps& Steps) const
{
    if (K <= 0) return {K, 0, 0};
    if (K > Steps.LastSteps) return {K, FLength, 0};
    // The remainder is below 2m while the dividend (2K - 1) N may pass 2^64: computed modulo
    // 2^64, it comes out exact. Where it does not pass (N is below 2^32), it gives the pixel too.
    const std::uint64_t Twice = 2 * static_cast<std::uint64_t>(K) - 1;
    const std::uint64_t Dividend = Twice * static_cast<std::uint64_t>(FLength);
    const std::int64_t Pixel = Twice < (std::uint64_t{1} << 32)
                                   ? static_cast<std::int64_t>(Dividend / Steps.Divisor) + 1
                                   : FirstReachingYSteps(K);
    return {K, Pixel, Dividend - static_cast<std::uint64_t>(Pixel - 1) * Steps.Divisor};
}
