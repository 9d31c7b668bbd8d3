// SPDX-License-Identifier: MIT
#pragma once
// The floor the map of pixland-explain is measured against: the figure's twelve conversions of
// every image size of the map, computed as a port computes them in plain doubles.

#include <cstdint>

// The sum of the twelve pixels of every size from 1 x 1 to Width x Height, so that none can be
// left out.
std::int64_t MapFloor(int Width, int Height);
