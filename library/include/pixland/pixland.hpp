// SPDX-License-Identifier: MIT
// libpixland's C++ interface: the C interface (pixland.h) as value types and exceptions, all in
// namespace pixland. Compiles as C++17, 20 and 23; the arithmetic and its checks are in the
// library's compiled code, so the caller's compiler flags (-ffast-math among them) and
// floating-point state cannot change a pixel. The names are the program's own: TUserMapping for a
// user window on an image, Real6 for the six-byte real, EZeroDivide, EInvalidOp and EOverflow for
// its errors.
#ifndef PIXLAND_PIXLAND_HPP
#define PIXLAND_PIXLAND_HPP

#include "pixland.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <exception>
#include <optional>

namespace pixland {

// The program's floating-point errors; what() is the program's text ("Floating point overflow").
class EMathError : public std::exception {
public:
    // A result of the C interface other than PIXLAND_OK.
    explicit EMathError(int Code) noexcept : FCode(Code) {}
    // The program's text for the error, a static string.
    const char* what() const noexcept override { return pixland_error_text(FCode); }
    // PIXLAND_ZERO_DIVIDE, PIXLAND_INVALID_OP or PIXLAND_OVERFLOW.
    int Code() const noexcept { return FCode; }

private:
    int FCode;
};

// "Floating point division by zero": a user window with equal bounds on an axis of non-zero size.
class EZeroDivide : public EMathError {
public:
    EZeroDivide() noexcept : EMathError(PIXLAND_ZERO_DIVIDE) {}
};

// "Invalid floating point operation": a pixel outside the 32-bit range, a NaN, equal bounds on an
// axis of size 0.
class EInvalidOp : public EMathError {
public:
    EInvalidOp() noexcept : EMathError(PIXLAND_INVALID_OP) {}
};

// "Floating point overflow": a scale beyond a double, an offset or six-byte real of 2^127 or more.
class EOverflow : public EMathError {
public:
    EOverflow() noexcept : EMathError(PIXLAND_OVERFLOW) {}
};

// Throws the error of a C interface result; returns for PIXLAND_OK.
inline void Check(int Code)
{
    switch (Code) {
    case PIXLAND_OK:
        return;
    case PIXLAND_ZERO_DIVIDE:
        throw EZeroDivide();
    case PIXLAND_INVALID_OP:
        throw EInvalidOp();
    case PIXLAND_OVERFLOW:
        throw EOverflow();
    default:
        throw EMathError(Code);
    }
}

// The library's version, "MAJOR.MINOR.PATCH".
inline const char* Version() noexcept
{
    return pixland_version();
}

// The arithmetic the library was built with: "x87" or "software" (the same pixels either way).
inline const char* Arithmetic() noexcept
{
    return pixland_arithmetic();
}

// A six-byte real as the program stores user coordinates and offsets, and as old data files hold
// them: byte 0 the exponent biased by 129 (0 for zero), bytes 1 to 5 the fraction, least
// significant first, the sign on top of byte 5. 200 is 88 00 00 00 00 48.
class Real6 {
public:
    // The six bytes, byte 0 (the exponent) first.
    using TBytes = std::array<unsigned char, 6>;

    // Zero.
    Real6() = default;
    // Value rounded to 40 significant bits, a tie away from zero; 0 below 2^-128. EOverflow from
    // 2^127 on, EInvalidOp for a NaN.
    explicit Real6(double Value) { Check(pixland_real6_to_bytes(Value, FBytes.data())); }
    // The six bytes as an old data file holds them; every pattern is a value.
    static Real6 FromBytes(const TBytes& Bytes) noexcept
    {
        Real6 Result;
        Result.FBytes = Bytes;
        return Result;
    }

    // The value, exact as a double.
    double ToDouble() const noexcept
    {
        double Value = 0;
        pixland_real6_from_bytes(FBytes.data(), &Value);
        return Value;
    }
    // The six bytes, for writing an old data file.
    const TBytes& Bytes() const noexcept { return FBytes; }
    // True for every pattern of exponent byte 0.
    bool IsZero() const noexcept { return FBytes[0] == 0; }

    // The same six bytes.
    friend bool operator==(const Real6& A, const Real6& B) noexcept { return A.FBytes == B.FBytes; }
    friend bool operator!=(const Real6& A, const Real6& B) noexcept { return !(A == B); }

private:
    TBytes FBytes{};
};

// The value a user coordinate holds once stored as a six-byte real (Real6(Value).ToDouble()), as the
// program keeps the coordinates of its user points. EOverflow from 2^127 on, EInvalidOp for a NaN.
inline double UserCoordinate(double Value)
{
    double Stored = 0;
    Check(pixland_user_coordinate(Value, &Stored));
    return Stored;
}

// One mapping of a user window (y growing upwards) onto an image of Width x Height pixels, as the
// program's SetUserWindow makes it: the scales stored as doubles, the offsets as six-byte reals. A
// value: copy and hold as many as you like.
class TUserMapping {
public:
    // All zero, as the program's mapping is before its first user window: every coordinate lands
    // on pixel 0.
    TUserMapping() = default;
    // The window XMin ... XMax, YMin ... YMax on Width x Height pixels. EZeroDivide for equal bounds
    // on an axis of non-zero size, EInvalidOp for equal bounds on an axis of size 0, EOverflow for a
    // scale beyond a double or an offset of 2^127 or more; x before y, scales before offsets.
    TUserMapping(int Width, int Height, double XMin, double XMax, double YMin, double YMax)
    {
        Check(pixland_mapping_set(&FMapping, Width, Height, XMin, XMax, YMin, YMax));
    }

    // The pixel column of user x: OffsetX + ScaleX x X in 80-bit extended precision, truncated
    // toward zero. EInvalidOp outside the 32-bit range and for a NaN.
    std::int32_t ScreenX(double X) const
    {
        std::int32_t Column = 0;
        Check(pixland_screen_x(&FMapping, X, &Column));
        return Column;
    }
    // The pixel row of user y: OffsetY - ScaleY x Y, likewise.
    std::int32_t ScreenY(double Y) const
    {
        std::int32_t Row = 0;
        Check(pixland_screen_y(&FMapping, Y, &Row));
        return Row;
    }

    // Count columns at once, never throwing: Columns[i] is X[i]'s pixel, or 0 with its error in
    // Errors[i] (Errors may be null). Returns how many failed.
    std::size_t ScreenXs(std::size_t Count, const double* X, std::int32_t* Columns, int* Errors = nullptr) const noexcept
    {
        return pixland_screen_xs(&FMapping, Count, X, Columns, Errors);
    }
    // Count rows at once, likewise.
    std::size_t ScreenYs(std::size_t Count, const double* Y, std::int32_t* Rows, int* Errors = nullptr) const noexcept
    {
        return pixland_screen_ys(&FMapping, Count, Y, Rows, Errors);
    }

    // Pixels per user unit along x, as stored.
    double ScaleX() const noexcept { return FMapping.scale_x; }
    // Pixels per user unit along y, as stored.
    double ScaleY() const noexcept { return FMapping.scale_y; }
    // The column of user x = 0.
    Real6 OffsetX() const noexcept { return StoredReal6(FMapping.offset_x); }
    // The row of user y = 0.
    Real6 OffsetY() const noexcept { return StoredReal6(FMapping.offset_y); }

    // The C interface's value, for code that mixes the two.
    const pixland_mapping& CMapping() const noexcept { return FMapping; }

private:
    static Real6 StoredReal6(const unsigned char (&Stored)[6]) noexcept
    {
        return Real6::FromBytes({Stored[0], Stored[1], Stored[2], Stored[3], Stored[4], Stored[5]});
    }

    pixland_mapping FMapping{};
};

// A user window as SetUserWindow takes it.
struct TUserWindow {
    double XMin = 0; // the user x on column 0
    double XMax = 0; // the user x on column Width
    double YMin = 0; // the user y on row Height
    double YMax = 0; // the user y on row 0
};

// One coordinate's pixel in the program's arithmetic, a port's IEEE doubles and exact arithmetic.
struct TAxisComparison {
    // The program's pixel; 0 when Error is not PIXLAND_OK.
    std::int32_t Pixel = 0;
    // The program's result for the coordinate (PIXLAND_INVALID_OP beyond the 32-bit range).
    int Error = PIXLAND_OK;
    // A port's pixel in doubles: absent for a sum that is not finite or lies beyond 2^63.
    std::optional<std::int64_t> DoublePixel;
    // Exact arithmetic's: absent for equal bounds or beyond 2^53.
    std::optional<std::int64_t> ExactPixel;

    // The program's pixel, absent on an error.
    std::optional<std::int64_t> ProgramPixel() const
    {
        if (Error != PIXLAND_OK) return std::nullopt;
        return Pixel;
    }
    // True where a port in doubles lands elsewhere than the program.
    bool DiffersFromDouble() const { return DoublePixel != ProgramPixel(); }
    // True where exact arithmetic lands elsewhere than the program.
    bool DiffersFromExact() const { return ExactPixel != ProgramPixel(); }
};

// One user window on one image size in the three arithmetics, as pixland-explain compares them.
class TWindowComparison {
public:
    // Width and Height from 0 to 2^31 - 1 and finite bounds (else EInvalidOp); the errors of
    // TUserMapping's constructor.
    TWindowComparison(int Width, int Height, const TUserWindow& Window)
    {
        Check(pixland_comparison_set(&FComparison, Width, Height, Window.XMin, Window.XMax, Window.YMin,
                                      Window.YMax));
    }

    // The image's width in pixels.
    int Width() const noexcept { return FComparison.width; }
    // The image's height in pixels.
    int Height() const noexcept { return FComparison.height; }
    // The user window.
    TUserWindow Window() const noexcept
    {
        return {FComparison.xmin, FComparison.xmax, FComparison.ymin, FComparison.ymax};
    }

    // The pixels of user x in the three arithmetics; never throws: the program's error is in Error.
    TAxisComparison CompareX(double X) const noexcept
    {
        pixland_pixels Pixels;
        pixland_compare_x(&FComparison, X, &Pixels);
        return Of(Pixels);
    }
    // The pixels of user y, likewise.
    TAxisComparison CompareY(double Y) const noexcept
    {
        pixland_pixels Pixels;
        pixland_compare_y(&FComparison, Y, &Pixels);
        return Of(Pixels);
    }

    // The C interface's value, for batches (pixland_compare_xs).
    const pixland_comparison& CComparison() const noexcept { return FComparison; }

private:
    static TAxisComparison Of(const pixland_pixels& Pixels) noexcept
    {
        TAxisComparison Result;
        Result.Pixel = Pixels.pixel;
        Result.Error = Pixels.error;
        if (Pixels.has_double) Result.DoublePixel = Pixels.double_pixel;
        if (Pixels.has_exact) Result.ExactPixel = Pixels.exact_pixel;
        return Result;
    }

    pixland_comparison FComparison{};
};

} // namespace pixland

#endif
