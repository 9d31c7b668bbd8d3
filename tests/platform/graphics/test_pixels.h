// SPDX-License-Identifier: MIT
#pragma once
// Opaque pixels as a bitmap holds them (0xAARRGGBB), shared by the graphics tests.

#include "graphics/bitmap.h"

inline constexpr TPixel White = 0xFFFFFFFF, Red = 0xFFFF0000, Blue = 0xFF0000FF;
