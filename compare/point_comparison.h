// SPDX-License-Identifier: MIT
#pragma once
// One user window on one image size in three arithmetics: the program's own mapping
// (usercoords::TUserMapping), a port in IEEE doubles, and exact rational arithmetic; and each
// user coordinate's pixel in all three.

#include "arithmetic/float_env.h"
#include "compare/double_mapping.h"
#include "usercoords/user_mapping.h"

#include <cstdint>
#include <optional>

// As SetUserWindow takes it.
struct TUserWindow {
    double XMin = 0;
    double XMax = 0;
    double YMin = 0;
    double YMax = 0;
};

// One coordinate's pixel in the three arithmetics.
struct TAxisComparison {
    std::optional<Extended> Sum;             // the program's value before truncation: absent
                                             // where a batch settled the pixel without it
    std::int32_t Pixel = 0;                  // the program's pixel
    std::optional<std::int64_t> DoublePixel; // a port's in doubles: absent beyond 2^63 in magnitude
    std::optional<std::int64_t> ExactPixel;  // exact arithmetic's: absent beyond 2^53 in magnitude

    bool DiffersFromDouble() const { return DoublePixel != Pixel; }
    bool DiffersFromExact() const { return ExactPixel != Pixel; }
};

class TWindowComparison {
public:
    // Width and Height from 0 to 2^31 - 1, finite bounds. Raises the program's errors of
    // SetUserWindow (EMathError).
    TWindowComparison(int Width, int Height, const TUserWindow& Window);

    int Width() const { return FWidth; }
    int Height() const { return FHeight; }
    const TUserWindow& Window() const { return FWindow; }
    const usercoords::TUserMapping& Mapping() const { return FMapping; }
    const TDoubleMapping& Double() const { return FDouble; }

    // A finite user coordinate's pixels. Raises the program's conversion errors (EInvalidOp
    // beyond the 32-bit range).
    TAxisComparison CompareX(double X) const;
    TAxisComparison CompareY(double Y) const;

    // The same given the program's pixel, found without its sum (usercoords::TScreenBatch, which
    // settles it in doubles where that is certain): the pixels of the two other arithmetics beside
    // it, the sum absent.
    TAxisComparison CompareSettledX(double X, std::int32_t Pixel) const;
    TAxisComparison CompareSettledY(double Y, std::int32_t Pixel) const;

private:
    int FWidth;
    int FHeight;
    TUserWindow FWindow;
    usercoords::TUserMapping FMapping;
    TDoubleMapping FDouble;
};
