// SPDX-License-Identifier: MIT
// The C++ interface: the same pixels as the C one, its errors as exceptions of the program's
// classes and texts, and its values.

#include <pixland/pixland.hpp>

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <stdexcept>
#include <type_traits>

namespace {

// Checked at compile time: callers may catch one class, their common base, or std::exception.
static_assert(std::is_base_of_v<std::exception, pixland::EMathError>);
static_assert(std::is_base_of_v<pixland::EMathError, pixland::EZeroDivide>);
static_assert(std::is_base_of_v<pixland::EMathError, pixland::EInvalidOp>);
static_assert(std::is_base_of_v<pixland::EMathError, pixland::EOverflow>);

// TError is named by the caller and TCall deduced. The handler for TError must come before the one
// for std::exception, its base, which would otherwise take the expected error too. Classes derived
// from TError are accepted as well.
template <class TError, class TCall>
void ExpectError(TCall&& Call, const char* Text)
{
    try {
        Call();
        ADD_FAILURE() << "no error, expected \"" << Text << "\"";
    } catch (const TError& Error) {
        EXPECT_STREQ(Error.what(), Text);
    } catch (const std::exception& Error) {
        ADD_FAILURE() << "another error: " << Error.what();
    }
}

TEST(CppInterface, MappingConvertsAsTheProgram)
{
    const pixland::TUserMapping Mapping(269, 274, -40, 70, -30, 80);
    EXPECT_EQ(Mapping.ScreenX(50), 220);
    EXPECT_EQ(Mapping.ScreenY(25), 136);
    // The scale is the plain double quotient of height and user range, 80 + 30 = 110, so equality
    // is exact.
    EXPECT_EQ(Mapping.ScaleY(), 274.0 / 110);
    const pixland::TUserMapping Copy = Mapping;
    EXPECT_EQ(Copy.OffsetX(), Mapping.OffsetX());
    // 275 / 110 is exactly 2.5, so the vertical offset 80 * 2.5 = 200 has no rounding and its
    // bytes can be written out.
    const pixland::TUserMapping Figure(270, 275, -40, 70, -30, 80);
    EXPECT_EQ(Figure.OffsetY().Bytes(), (pixland::Real6::TBytes{0x88, 0, 0, 0, 0, 0x48}));
    EXPECT_EQ(Figure.OffsetY().ToDouble(), 200);

    const double Ys[] = {-10, std::numeric_limits<double>::quiet_NaN(), 75};
    std::int32_t Rows[3];
    int Errors[3];
    // A batch does not throw for a bad element: it counts it and stores its code, so the NaN in
    // the middle does not cost the rows around it. y = 75 gives 200 - 187.5 = 12.5, truncated to
    // 12.
    EXPECT_EQ(Figure.ScreenYs(3, Ys, Rows, Errors), 1u);
    EXPECT_EQ(Rows[0], 225);
    EXPECT_EQ(Errors[1], PIXLAND_INVALID_OP);
    EXPECT_EQ(Rows[2], 12);
    // A default-constructed mapping acts like the zeroed C struct and puts 1e9 on column 0.
    EXPECT_EQ(pixland::TUserMapping().ScreenX(1e9), 0);
}

TEST(CppInterface, ErrorsAreTheProgramsClassesAndTexts)
{
    ExpectError<pixland::EZeroDivide>([] { pixland::TUserMapping(270, 275, 5, 5, -30, 80); },
                                      "Floating point division by zero");
    // Width 0 over equal bounds is 0 / 0, an invalid operation, where a nonzero width gives a
    // division by zero.
    ExpectError<pixland::EInvalidOp>([] { pixland::TUserMapping(0, 275, 5, 5, -30, 80); },
                                     "Invalid floating point operation");
    ExpectError<pixland::EOverflow>([] { pixland::TUserMapping(1000, 275, 0, 5e-324, -30, 80); },
                                    "Floating point overflow");
    const pixland::TUserMapping Mapping(270, 275, -40, 70, -30, 80);
    // A single conversion throws, since its return value is the pixel and leaves no room for a
    // code.
    ExpectError<pixland::EInvalidOp>([&] { (void)Mapping.ScreenX(1e300); }, "Invalid floating point operation");
    ExpectError<pixland::EOverflow>([] { pixland::Real6(1e39); }, "Floating point overflow");
    ExpectError<pixland::EInvalidOp>([] { (void)pixland::UserCoordinate(std::nan("")); },
                                     "Invalid floating point operation");
    // A code that is not known must still throw, so a caller cannot take it for success.
    ExpectError<pixland::EMathError>([] { pixland::Check(9); }, "Unknown error");
    try {
        pixland::Check(PIXLAND_OVERFLOW);
    } catch (const pixland::EMathError& Error) {
        // The exception keeps the C code, so a handler for the base class can still tell the
        // errors apart.
        EXPECT_EQ(Error.Code(), PIXLAND_OVERFLOW);
    }
}

TEST(CppInterface, SixByteRealsAndStoredCoordinates)
{
    EXPECT_EQ(pixland::Real6(-20).Bytes(), (pixland::Real6::TBytes{0x85, 0, 0, 0, 0, 0xA0}));
    EXPECT_EQ(pixland::Real6::FromBytes({0x88, 0, 0, 0, 0, 0x48}).ToDouble(), 200);
    // Exponent byte 0 means zero, whatever the other five bytes hold.
    EXPECT_TRUE(pixland::Real6::FromBytes({0, 1, 2, 3, 4, 5}).IsZero());
    EXPECT_TRUE(pixland::Real6().IsZero());
    // The two differ only in the sign bit, which equality must therefore take into account.
    EXPECT_NE(pixland::Real6(1), pixland::Real6(-1));
    EXPECT_EQ(pixland::UserCoordinate(25 - 1e-11), 25);
    EXPECT_EQ(pixland::UserCoordinate(0.1), pixland::Real6(0.1).ToDouble());
    // 0.1 has no finite binary form, so its 40-bit rounding is another number than its 53-bit one.
    EXPECT_NE(pixland::UserCoordinate(0.1), 0.1);
}

TEST(CppInterface, ComparisonAsPixlandExplainPrintsIt)
{
    const pixland::TWindowComparison Comparison(269, 274, {-40, 70, -30, 80});
    EXPECT_EQ(Comparison.Width(), 269);
    EXPECT_EQ(Comparison.Window().YMax, 80);
    const pixland::TAxisComparison Row = Comparison.CompareY(25);
    EXPECT_EQ(Row.Pixel, 136);
    EXPECT_EQ(Row.DoublePixel, 137);
    EXPECT_EQ(Row.ExactPixel, 137);
    EXPECT_TRUE(Row.DiffersFromDouble());
    EXPECT_TRUE(Row.DiffersFromExact());
    // 90 * 269 / 110 = 220.09 is far enough from a pixel edge for the three arithmetics to agree.
    const pixland::TAxisComparison Column = Comparison.CompareX(50);
    EXPECT_FALSE(Column.DiffersFromDouble() || Column.DiffersFromExact());
    // CompareX reports a failing coordinate in the result's Error field and does not throw, unlike
    // ScreenX; the program's pixel is then an empty optional.
    const pixland::TAxisComparison Far = Comparison.CompareX(1e300);
    EXPECT_EQ(Far.Error, PIXLAND_INVALID_OP);
    EXPECT_EQ(Far.ProgramPixel(), std::nullopt);
    EXPECT_FALSE(Far.DiffersFromDouble()); // neither has a pixel
    // A window that cannot be compared is refused by the constructor, so no object exists without
    // a window.
    ExpectError<pixland::EInvalidOp>([] { pixland::TWindowComparison(-1, 1, {0, 1, 0, 1}); },
                                     "Invalid floating point operation");
}

TEST(CppInterface, VersionAndArithmetic)
{
    EXPECT_STREQ(pixland::Version(), PIXLAND_EXPECTED_VERSION);
    EXPECT_STREQ(pixland::Arithmetic(), PIXLAND_EXPECTED_ARITHMETIC);
}

} // namespace
