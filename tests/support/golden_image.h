// SPDX-License-Identifier: MIT
#pragma once
// Comparing a drawn picture with the one it must equal, pixel for pixel. On a difference the
// actual picture, the expected one and a difference image (differing pixels red, the rest a pale
// copy of the expected picture) are written to the build's test-images folder, and the failure
// message says where.

#include "graphics/bitmap.h"

#include <gtest/gtest.h>

#include <string>

// Name makes the file names: <Name>.actual.png, <Name>.expected.png, <Name>.diff.png.
testing::AssertionResult SameImage(const TBitmap& Actual, const TBitmap& Expected, const std::string& Name);

// The difference image of two pictures of the same size.
TBitmap DifferenceImage(const TBitmap& Actual, const TBitmap& Expected);
