// SPDX-License-Identifier: MIT
#pragma once
// One axis of a block of pixland-explain's points: each coordinate as the mapping receives it,
// and its pixels in the three arithmetics or the program's message.

#include "compare/point_comparison.h"
#include "tools/explain/point_reader.h"
#include "tools/explain/point_report.h"
#include "usercoords/screen_batch.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>

// The most points a block holds: a batch's.
inline constexpr std::size_t PointBlockLength = usercoords::TScreenBatch::ChunkLength;

// A point's coordinate as the mapping receives it: as given, or stored as a six-byte real first
// (EOverflow from 2^127 on).
double ReceivedCoordinate(double Value, bool UserPoint);

class TAxisBlock {
public:
    // The columns of Window's points when X, else the rows; each coordinate stored as a six-byte
    // real first when UserPoint.
    TAxisBlock(const TWindowComparison& Window, bool X, bool UserPoint);

    // Each coordinate of Points (at most PointBlockLength) by the one-point conversion, its sum
    // kept.
    void CompareEach(std::span<const TUserPair> Points);
    // The same, the program's pixels from a batch (settled in doubles where that is certain, by
    // the one-point conversion elsewhere, errors and all), the sums left out.
    void CompareBatch(std::span<const TUserPair> Points);

    // The I-th coordinate as received, or as given where that failed, and its outcome.
    double Value(std::size_t I) const { return FValues[I]; }
    const TAxisOutcome& Outcome(std::size_t I) const { return FOutcomes[I]; }

private:
    // False, with the program's message, where storing the coordinate as a six-byte real fails.
    bool Receive(std::size_t I, const TUserPair& Point);
    void Compare(std::size_t I);
    // Runs Step; false, with the program's message in the I-th outcome, where it raises.
    template <class TStep>
    bool Guarded(std::size_t I, TStep&& Step);

    const TWindowComparison& FWindow;
    const bool FX;
    const bool FUserPoint;
    std::array<double, PointBlockLength> FValues{};
    std::array<std::int32_t, PointBlockLength> FPixels{};
    std::array<bool, PointBlockLength> FOpen{};
    std::array<TAxisOutcome, PointBlockLength> FOutcomes{};
};
