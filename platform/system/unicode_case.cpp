// SPDX-License-Identifier: MIT
#include "system/unicode_case.h"

#include <algorithm>
#include <cstdint>
#include <iterator>

namespace {

// Code points First, First + Stride, ... up to Last map to themselves plus Delta.
struct TCaseRun {
    char32_t First;
    char32_t Last;
    std::int32_t Delta;
    std::uint32_t Stride;
};

// Sorted by First; no run's span holds a code point of another run.
constexpr TCaseRun LowercaseRuns[] = {
#include "system/unicode_case_table.inc"
};

} // namespace

char32_t SimpleLowercase(char32_t CodePoint)
{
    // The last run that starts at or before the code point.
    const auto After = std::upper_bound(std::begin(LowercaseRuns), std::end(LowercaseRuns), CodePoint,
                                        [](char32_t Code, const TCaseRun& Run) { return Code < Run.First; });
    if (After == std::begin(LowercaseRuns)) return CodePoint;
    const TCaseRun& Run = *std::prev(After);
    if (CodePoint > Run.Last || (CodePoint - Run.First) % Run.Stride != 0) return CodePoint;
    return static_cast<char32_t>(static_cast<std::int64_t>(CodePoint) + Run.Delta);
}
