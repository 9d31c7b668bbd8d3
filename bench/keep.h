// SPDX-License-Identifier: MIT
#pragma once
// What a benchmark computes and must not be optimised away.

#include <benchmark/benchmark.h>

#include <type_traits>

// Any value, a temporary or a constant among them: Google Benchmark 1.9 keeps only lvalues the
// benchmark may change, so the value is copied into one: a pointer or a number, nothing to time.
template <class T>
    requires std::is_scalar_v<T>
inline void Keep(T Value)
{
    benchmark::DoNotOptimize(Value);
}
