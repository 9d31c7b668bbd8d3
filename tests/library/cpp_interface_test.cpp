// SPDX-License-Identifier: MIT
// The C++ interface: the same pixels as the C one, its errors as exceptions of the program's
// classes and texts, and its values.

#include <triangle/triangle.hpp>

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <stdexcept>
#include <type_traits>

namespace {

static_assert(std::is_base_of_v<std::exception, triangle::EMathError>);
static_assert(std::is_base_of_v<triangle::EMathError, triangle::EZeroDivide>);
static_assert(std::is_base_of_v<triangle::EMathError, triangle::EInvalidOp>);
static_assert(std::is_base_of_v<triangle::EMathError, triangle::EOverflow>);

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
    const triangle::TUserMapping Mapping(269, 274, -40, 70, -30, 80);
    EXPECT_EQ(Mapping.ScreenX(50), 220);
    EXPECT_EQ(Mapping.ScreenY(25), 136);
    EXPECT_EQ(Mapping.ScaleY(), 274.0 / 110);
    const triangle::TUserMapping Copy = Mapping;
    EXPECT_EQ(Copy.OffsetX(), Mapping.OffsetX());
    const triangle::TUserMapping Figure(270, 275, -40, 70, -30, 80);
    EXPECT_EQ(Figure.OffsetY().Bytes(), (triangle::Real6::TBytes{0x88, 0, 0, 0, 0, 0x48}));
    EXPECT_EQ(Figure.OffsetY().ToDouble(), 200);

    const double Ys[] = {-10, std::numeric_limits<double>::quiet_NaN(), 75};
    std::int32_t Rows[3];
    int Errors[3];
    EXPECT_EQ(Figure.ScreenYs(3, Ys, Rows, Errors), 1u);
    EXPECT_EQ(Rows[0], 225);
    EXPECT_EQ(Errors[1], TRIANGLE_INVALID_OP);
    EXPECT_EQ(Rows[2], 12);
    EXPECT_EQ(triangle::TUserMapping().ScreenX(1e9), 0);
}

TEST(CppInterface, ErrorsAreTheProgramsClassesAndTexts)
{
    ExpectError<triangle::EZeroDivide>([] { triangle::TUserMapping(270, 275, 5, 5, -30, 80); },
                                       "Floating point division by zero");
    ExpectError<triangle::EInvalidOp>([] { triangle::TUserMapping(0, 275, 5, 5, -30, 80); },
                                      "Invalid floating point operation");
    ExpectError<triangle::EOverflow>([] { triangle::TUserMapping(1000, 275, 0, 5e-324, -30, 80); },
                                     "Floating point overflow");
    const triangle::TUserMapping Mapping(270, 275, -40, 70, -30, 80);
    ExpectError<triangle::EInvalidOp>([&] { (void)Mapping.ScreenX(1e300); }, "Invalid floating point operation");
    ExpectError<triangle::EOverflow>([] { triangle::Real6(1e39); }, "Floating point overflow");
    ExpectError<triangle::EInvalidOp>([] { (void)triangle::UserCoordinate(std::nan("")); },
                                      "Invalid floating point operation");
    ExpectError<triangle::EMathError>([] { triangle::Check(9); }, "Unknown error");
    try {
        triangle::Check(TRIANGLE_OVERFLOW);
    } catch (const triangle::EMathError& Error) {
        EXPECT_EQ(Error.Code(), TRIANGLE_OVERFLOW);
    }
}

TEST(CppInterface, SixByteRealsAndStoredCoordinates)
{
    EXPECT_EQ(triangle::Real6(-20).Bytes(), (triangle::Real6::TBytes{0x85, 0, 0, 0, 0, 0xA0}));
    EXPECT_EQ(triangle::Real6::FromBytes({0x88, 0, 0, 0, 0, 0x48}).ToDouble(), 200);
    EXPECT_TRUE(triangle::Real6::FromBytes({0, 1, 2, 3, 4, 5}).IsZero());
    EXPECT_TRUE(triangle::Real6().IsZero());
    EXPECT_NE(triangle::Real6(1), triangle::Real6(-1));
    EXPECT_EQ(triangle::UserCoordinate(25 - 1e-11), 25);
    EXPECT_EQ(triangle::UserCoordinate(0.1), triangle::Real6(0.1).ToDouble());
    EXPECT_NE(triangle::UserCoordinate(0.1), 0.1);
}

TEST(CppInterface, ComparisonAsTriangleExplainPrintsIt)
{
    const triangle::TWindowComparison Comparison(269, 274, {-40, 70, -30, 80});
    EXPECT_EQ(Comparison.Width(), 269);
    EXPECT_EQ(Comparison.Window().YMax, 80);
    const triangle::TAxisComparison Row = Comparison.CompareY(25);
    EXPECT_EQ(Row.Pixel, 136);
    EXPECT_EQ(Row.DoublePixel, 137);
    EXPECT_EQ(Row.ExactPixel, 137);
    EXPECT_TRUE(Row.DiffersFromDouble());
    EXPECT_TRUE(Row.DiffersFromExact());
    const triangle::TAxisComparison Column = Comparison.CompareX(50);
    EXPECT_FALSE(Column.DiffersFromDouble() || Column.DiffersFromExact());
    const triangle::TAxisComparison Far = Comparison.CompareX(1e300);
    EXPECT_EQ(Far.Error, TRIANGLE_INVALID_OP);
    EXPECT_EQ(Far.ProgramPixel(), std::nullopt);
    EXPECT_FALSE(Far.DiffersFromDouble()); // neither has a pixel
    ExpectError<triangle::EInvalidOp>(
        [] {
            triangle::TWindowComparison(-1, 1, {0, 1, 0, 1});
        },
        "Invalid floating point operation");
}

TEST(CppInterface, VersionAndArithmetic)
{
    EXPECT_STREQ(triangle::Version(), TRIANGLE_EXPECTED_VERSION);
    EXPECT_STREQ(triangle::Arithmetic(), TRIANGLE_EXPECTED_ARITHMETIC);
}

} // namespace
