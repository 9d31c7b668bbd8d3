// SPDX-License-Identifier: MIT
// The C interface against the independent model of the program's arithmetic (tests/reference):
// windows and points of every kind, one at a time and in batches, the errors in the program's order,
// and the six-byte layout. No set-up call anywhere: the library needs none.

#include "reference/reference_mapping.h"

#include <pixland/pixland.h>

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>
#include <string>
#include <vector>

namespace {

constexpr double NaN = std::numeric_limits<double>::quiet_NaN();
constexpr double Infinity = std::numeric_limits<double>::infinity();

// Turns the model's error into the C code, so expected codes come from the model and not from the
// library under test.
int CodeOf(reference::TError Error)
{
    switch (Error) {
    case reference::TError::None:
        return PIXLAND_OK;
    case reference::TError::ZeroDivide:
        return PIXLAND_ZERO_DIVIDE;
    case reference::TError::InvalidOp:
        return PIXLAND_INVALID_OP;
    case reference::TError::Overflow:
        return PIXLAND_OVERFLOW;
    }
    // Reached only by a value outside the enumeration; -1 is not a result code, so a comparison
    // with the library's answer fails. Leaving out a default case lets the compiler warn when an
    // enumerator is added.
    return -1;
}

// A size in pixels and the user bounds it shows. A minimum may exceed its maximum, which reverses
// that axis.
struct TWindowCase {
    int Width;
    int Height;
    double XMin, XMax, YMin, YMax;
};

// The figure's window at the sizes whose pixels are known, reversed and narrow windows, and windows
// whose six-byte offsets round.
const TWindowCase Windows[] = {
    {270, 275, -40, 70, -30, 80},
    {269, 274, -40, 70, -30, 80},
    {300, 200, -40, 70, -30, 80},
    {110, 110, -40, 70, -30, 80},
    {0, 0, -40, 70, -30, 80},
    {640, 480, 70, -40, 80, -30},
    {2147483647, 2147483647, -1e-3, 1e-3, 0.1, 0.1 + 1e-9},
    {1000, 1000, 1e15, 1e15 + 1024, -1e-300, 1e-300},
    {7, 13, -0.1, 0.7, -1.0 / 3, 2.0 / 3},
};

// Coordinates at pixel edges, one ulp either side, far outside, denormal and not finite.
std::vector<double> Points()
{
    std::vector<double> Result = {-40,  -20,      -10,  0,     10,          25,     50,      70,  80,   -0.0,  0.1,
                                  -0.7, 1e15 + 3, 1e-3, -1e-3, 0.1 + 5e-10, 5e-324, -5e-324, 1e9, -1e9, 1e300, -1e300};
    // Truncation makes pixel edges the sensitive places. At 110 pixels for 110 units, 25 falls
    // exactly on column 65, so the next double below may belong to column 64. The last edge, 1e15
    // + 512, is the middle of the narrow window: 512 * 1000 / 1024 = 500.
    for (const double Edge : {25.0, 50.0, -10.0, 1e15 + 512})
        Result.insert(Result.end(), {std::nextafter(Edge, -Infinity), std::nextafter(Edge, Infinity)});
    return Result;
}

// The pixel and result the model gives; non-finite coordinates are the program's invalid
// operations (a NaN, or an infinite sum truncated).
reference::TPixelOutcome Expected(const reference::TMappingState& State, double Value, bool Column)
{
    // Answered here without asking the model, with pixel 0 because that is what a batch stores for
    // a failing element.
    if (!std::isfinite(Value)) return {reference::TError::InvalidOp, 0};
    return Column ? reference::UserToScreenX(State, Value) : reference::UserToScreenY(State, Value);
}

// Sets each window in both the library and the model and compares the stored state first, then the
// pixels. Each coordinate goes through the batch call and the single call, and both must match the
// model, so a difference between the two library paths shows as well.
TEST(CInterface, PixelsAreTheProgramsForEveryWindowAndPoint)
{
    std::vector<double> Values = Points();
    Values.insert(Values.end(), {NaN, Infinity, -Infinity});
    for (const TWindowCase& Window : Windows) {
        SCOPED_TRACE(::testing::Message() << Window.Width << "x" << Window.Height << " " << Window.XMin << ","
                                          << Window.XMax << "," << Window.YMin << "," << Window.YMax);
        const reference::TWindowOutcome Model =
            reference::SetUserWindow(Window.Width, Window.Height, Window.XMin, Window.XMax, Window.YMin, Window.YMax);
        // Stops the test here if the model rejects a window, since its state would then be no
        // basis for the comparisons that follow.
        ASSERT_EQ(Model.Error, reference::TError::None);
        pixland_mapping Mapping;
        ASSERT_EQ(pixland_mapping_set(&Mapping, Window.Width, Window.Height, Window.XMin, Window.XMax, Window.YMin,
                                      Window.YMax),
                  PIXLAND_OK);
        // Compared for equality, not nearness: a scale wrong in its last bit can push a product
        // across a pixel edge.
        EXPECT_EQ(Mapping.scale_x, Model.State.ScaleX);
        EXPECT_EQ(Mapping.scale_y, Model.State.ScaleY);
        // The offsets are held as six-byte reals, so their raw bytes are compared; going through a
        // double is not needed.
        EXPECT_EQ(0, std::memcmp(Mapping.offset_x, Model.State.OffsetX.data(), 6));
        EXPECT_EQ(0, std::memcmp(Mapping.offset_y, Model.State.OffsetY.data(), 6));

        std::vector<std::int32_t> Columns(Values.size(), -1), Rows(Values.size(), -1);
        // The codes start at -1, which is not a result code, so an element the batch skips cannot
        // pass for a success.
        std::vector<int> ColumnErrors(Values.size(), -1), RowErrors(Values.size(), -1);
        const std::size_t FailedColumns =
            pixland_screen_xs(&Mapping, Values.size(), Values.data(), Columns.data(), ColumnErrors.data());
        const std::size_t FailedRows =
            pixland_screen_ys(&Mapping, Values.size(), Values.data(), Rows.data(), RowErrors.data());
        std::size_t ExpectedFailedColumns = 0, ExpectedFailedRows = 0;
        for (std::size_t I = 0; I < Values.size(); ++I) {
            SCOPED_TRACE(::testing::Message() << "coordinate " << Values[I]);
            const reference::TPixelOutcome Column = Expected(Model.State, Values[I], true);
            const reference::TPixelOutcome Row = Expected(Model.State, Values[I], false);
            // The comparison adds 1 for a failing coordinate and 0 otherwise, which builds the
            // count the batch should return.
            ExpectedFailedColumns += Column.Error != reference::TError::None;
            ExpectedFailedRows += Row.Error != reference::TError::None;

            // A failing single call must leave its output alone, unlike a batch, which stores 0.
            // The -1 set beforehand makes that visible and has to be set again before the row is
            // converted.
            std::int32_t One = -1;
            EXPECT_EQ(pixland_screen_x(&Mapping, Values[I], &One), CodeOf(Column.Error));
            EXPECT_EQ(One, Column.Error == reference::TError::None ? Column.Pixel : -1) << "single column";
            One = -1;
            EXPECT_EQ(pixland_screen_y(&Mapping, Values[I], &One), CodeOf(Row.Error));
            EXPECT_EQ(One, Row.Error == reference::TError::None ? Row.Pixel : -1) << "single row";

            // A failing element of a batch gets pixel 0.
            EXPECT_EQ(ColumnErrors[I], CodeOf(Column.Error));
            EXPECT_EQ(Columns[I], Column.Pixel);
            EXPECT_EQ(RowErrors[I], CodeOf(Row.Error));
            EXPECT_EQ(Rows[I], Row.Pixel);
        }
        EXPECT_EQ(FailedColumns, ExpectedFailedColumns);
        EXPECT_EQ(FailedRows, ExpectedFailedRows);
    }
}

// A batch large enough that its codes bypass the cache, their array not aligned to 16 bytes, with
// failing coordinates at the borders of its chunks: each element as one call gives it.
TEST(CInterface, ALargeBatchGivesEveryCoordinateTheCodeAndPixelOfOneCall)
{
    const std::vector<double> Cycle = Points();
    // 70001 elements pass both borders tested below, 4096 and 65536, and leave a partial chunk at
    // the end.
    std::vector<double> Values(70001);
    for (std::size_t I = 0; I < Values.size(); ++I)
        Values[I] = Cycle[I % Cycle.size()];
    // Failures sit on both sides of each border: 4095 and 65535 are odd and get NaN, 4096 and
    // 65536 are even and get 1e300. The first and last elements, 0 and 70000, get 1e300 too.
    for (const std::size_t At : {std::size_t{0}, std::size_t{4095}, std::size_t{4096}, std::size_t{65535},
                                 std::size_t{65536}, Values.size() - 1})
        Values[At] = At % 2 ? NaN : 1e300;
    pixland_mapping Mapping;
    ASSERT_EQ(pixland_mapping_set(&Mapping, 270, 275, -40, 70, -30, 80), PIXLAND_OK);
    std::vector<std::int32_t> Pixels(Values.size(), -1);
    // One element more than needed: the batch is given the address of the second, four bytes past
    // the start of the allocation, which breaks 16-byte alignment. The first keeps its -1 and
    // shows any write in front of the array.
    std::vector<int> Codes(Values.size() + 1, -1);
    for (const bool Columns : {true, false}) {
        const std::size_t Failed = (Columns ? pixland_screen_xs : pixland_screen_ys)(
            &Mapping, Values.size(), Values.data(), Pixels.data(), Codes.data() + 1);
        std::size_t ExpectedFailed = 0, Wrong = 0;
        for (std::size_t I = 0; I < Values.size(); ++I) {
            // Starts at 0, not -1: a failing single call leaves it untouched, so it then equals
            // the 0 that the batch stores for the same element.
            std::int32_t One = 0;
            const int Code = (Columns ? pixland_screen_x : pixland_screen_y)(&Mapping, Values[I], &One);
            ExpectedFailed += Code != PIXLAND_OK;
            // Mismatches are counted and reported once, as an expectation per element could print
            // tens of thousands of messages.
            if (Codes[I + 1] != Code || Pixels[I] != One) ++Wrong;
        }
        EXPECT_EQ(Wrong, 0u) << (Columns ? "columns" : "rows");
        EXPECT_EQ(Failed, ExpectedFailed);
        EXPECT_EQ(Codes[0], -1) << "a code before the array";
    }
}

// Pixels written out by hand, so this test does not lean on the model. At 270 x 275, x = -20 gives
// 20 * 270 / 110 = 49.09, column 49, and y = -10 gives 90 * 2.5 = 225, row 225: rows count down
// from the top bound.
TEST(CInterface, KnownPixelsOfTheFigure)
{
    struct TCase {
        int Width, Height;
        double X, Y;
        std::int32_t Column, Row;
    };
    // 269 x 274: the row of 25 is 136 (136.99999999997883 truncated), where exact arithmetic says 137.
    const TCase Cases[] = {{270, 275, -20, -10, 49, 225}, {270, 275, 50, 25, 220, 137}, {110, 110, -20, -10, 20, 90},
                           {300, 200, 50, 25, 245, 100},  {269, 274, 50, 25, 220, 136}, {269, 274, -20, -10, 48, 224}};
    for (const TCase& Case : Cases) {
        pixland_mapping Mapping;
        ASSERT_EQ(pixland_mapping_set(&Mapping, Case.Width, Case.Height, -40, 70, -30, 80), PIXLAND_OK);
        std::int32_t Column = -1, Row = -1;
        EXPECT_EQ(pixland_screen_x(&Mapping, Case.X, &Column), PIXLAND_OK);
        EXPECT_EQ(pixland_screen_y(&Mapping, Case.Y, &Row), PIXLAND_OK);
        EXPECT_EQ(Column, Case.Column) << Case.Width << "x" << Case.Height << " x " << Case.X;
        EXPECT_EQ(Row, Case.Row) << Case.Width << "x" << Case.Height << " y " << Case.Y;
    }
    // Before any window every coordinate lands on 0, as the program's mapping does.
    const pixland_mapping Zero = {};
    std::int32_t Column = -1;
    // Scale and offset are both zero, so even 1e9 becomes 0 * 1e9 + 0 and does not fail.
    EXPECT_EQ(pixland_screen_x(&Zero, 1e9, &Column), PIXLAND_OK);
    EXPECT_EQ(Column, 0);
}

// A rejected window must return the right code and change no byte of the mapping, so a caller can
// go on using the window it had.
TEST(CInterface, WindowErrorsComeInTheProgramsOrderAndLeaveTheMappingAlone)
{
    struct TCase {
        int Width, Height;
        double XMin, XMax, YMin, YMax;
        int Code;
    };
    // The size decides between two errors when bounds are equal: 270 / (5 - 5) is a division by
    // zero, while 0 / (5 - 5) is an invalid operation. In the overflow case, 1000 / 5e-324 is
    // larger than the largest double.
    const TCase Cases[] = {
        {270, 275, 5, 5, -30, 80, PIXLAND_ZERO_DIVIDE},
        {0, 275, 5, 5, -30, 80, PIXLAND_INVALID_OP},
        {270, 275, -40, 70, 1, 1, PIXLAND_ZERO_DIVIDE},
        {270, 0, -40, 70, 1, 1, PIXLAND_INVALID_OP},
        // x before y: the x axis's 0 / 0 wins over the y axis's division by zero.
        {0, 275, 5, 5, 1, 1, PIXLAND_INVALID_OP},
        {270, 275, 5, 5, 1, 1, PIXLAND_ZERO_DIVIDE},
        // A scale beyond a double.
        {1000, 275, 0, 5e-324, -30, 80, PIXLAND_OVERFLOW},
        {270, 275, NaN, 70, -30, 80, PIXLAND_INVALID_OP},
    };
    for (const TCase& Case : Cases) {
        pixland_mapping Mapping;
        // A recognisable pattern fills the whole struct, padding included, so that a partial write
        // shows. It is not a real window and must not be used for a conversion.
        std::memset(&Mapping, 0x5A, sizeof Mapping);
        pixland_mapping Before;
        std::memcpy(&Before, &Mapping, sizeof Mapping);
        EXPECT_EQ(pixland_mapping_set(&Mapping, Case.Width, Case.Height, Case.XMin, Case.XMax, Case.YMin, Case.YMax),
                  Case.Code)
            << Case.Width << "x" << Case.Height << " " << Case.XMin << "," << Case.XMax << "," << Case.YMin << ","
            << Case.YMax;
        EXPECT_EQ(0, std::memcmp(&Mapping, &Before, sizeof Mapping));
        // A value differs from itself only when it is NaN. The model is not asked about such a
        // window; the invalid operation is stated directly.
        const reference::TWindowOutcome Model =
            Case.XMin != Case.XMin
                ? reference::TWindowOutcome{reference::TError::InvalidOp, {}}
                : reference::SetUserWindow(Case.Width, Case.Height, Case.XMin, Case.XMax, Case.YMin, Case.YMax);
        // Checks the table itself against the model, so a wrong expected code cannot go unnoticed.
        EXPECT_EQ(CodeOf(Model.Error), Case.Code);
    }
}

TEST(CInterface, BatchesTakeNoErrorArrayAndNoElements)
{
    pixland_mapping Mapping;
    ASSERT_EQ(pixland_mapping_set(&Mapping, 270, 275, -40, 70, -30, 80), PIXLAND_OK);
    const double Xs[] = {-20, NaN, 50, 1e300};
    std::int32_t Columns[4] = {-1, -1, -1, -1};
    // The error array is optional: without it the caller still learns that two elements failed,
    // but pixel 0 alone does not say which ones, since 0 is also a valid column.
    EXPECT_EQ(pixland_screen_xs(&Mapping, 4, Xs, Columns, nullptr), 2u);
    EXPECT_EQ(Columns[0], 49);
    EXPECT_EQ(Columns[1], 0);
    EXPECT_EQ(Columns[2], 220);
    EXPECT_EQ(Columns[3], 0);
    // With a count of zero the pointers may all be null, as an empty container's can be.
    EXPECT_EQ(pixland_screen_ys(&Mapping, 0, nullptr, nullptr, nullptr), 0u);
}

// Byte 0 is the exponent plus 129; the top bit of byte 5 is the sign and its other seven bits are
// the highest fraction bits, with lower ones running down to byte 1. For example, -20 is -1.25 *
// 2^4: 4 + 129 = 133 = 0x85, and the sign bit 0x80 plus 0.25 * 128 = 32 gives 0xA0.
TEST(CInterface, SixByteRealsInTheirDocumentedLayout)
{
    struct TCase {
        double Value;
        unsigned char Bytes[6];
    };
    const TCase Cases[] = {
        {200, {0x88, 0, 0, 0, 0, 0x48}},
        {-20, {0x85, 0, 0, 0, 0, 0xA0}},
        {0, {0, 0, 0, 0, 0, 0}},
        {1, {0x81, 0, 0, 0, 0, 0}},
        // The offset of the figure at 270 x 275 pixels.
        {98.18181818176527, {0x87, 0xD1, 0x45, 0x17, 0x5D, 0x44}},
    };
    for (const TCase& Case : Cases) {
        unsigned char Bytes[6] = {};
        EXPECT_EQ(pixland_real6_to_bytes(Case.Value, Bytes), PIXLAND_OK);
        EXPECT_EQ(0, std::memcmp(Bytes, Case.Bytes, 6)) << Case.Value;
        double Value = -1;
        EXPECT_EQ(pixland_real6_from_bytes(Case.Bytes, &Value), PIXLAND_OK);
        // Equality holds because the values in the table fit in 40 significant bits, so storing
        // them loses nothing.
        EXPECT_EQ(Value, Case.Value);
    }
    // Exponent byte 0 is zero whatever the rest holds.
    const unsigned char Garbage[6] = {0, 0xFF, 0x12, 0x34, 0x56, 0xFF};
    double Value = -1;
    EXPECT_EQ(pixland_real6_from_bytes(Garbage, &Value), PIXLAND_OK);
    EXPECT_EQ(Value, 0);
}

// Runs the same values through both ways of rounding, to a stored double and to bytes, which must
// agree on the code.
TEST(CInterface, SixByteRoundingAndItsErrors)
{
    struct TCase {
        double Value;
        int Code;
        double Stored;
    };
    // Near 25 one unit is 2^-35, about 2.9e-11, so 1e-11 is less than half of it. 1 + 2^-40 is
    // halfway between 1 and 1 + 2^-39 and moves outward, with either sign. 1e-40 is below the
    // smallest nonzero value, 2^-128, and becomes 0 without an error. 2^127 would need exponent
    // byte 256; 2^127 - 2^86 is a tie that rounds up to it, so it overflows too.
    const TCase Cases[] = {
        // 40 significant bits: a tie goes away from zero; 25 - 1e-11 lies within half a unit of 25.
        {25 - 1e-11, PIXLAND_OK, 25},
        {1 + std::ldexp(1.0, -40), PIXLAND_OK, 1 + std::ldexp(1.0, -39)},
        {-(1 + std::ldexp(1.0, -40)), PIXLAND_OK, -(1 + std::ldexp(1.0, -39))},
        {1e-40, PIXLAND_OK, 0},
        {std::ldexp(1.0, 127), PIXLAND_OVERFLOW, 0},
        {std::ldexp(1.0, 127) - std::ldexp(1.0, 86), PIXLAND_OVERFLOW, 0},
        {Infinity, PIXLAND_OVERFLOW, 0},
        {NaN, PIXLAND_INVALID_OP, 0},
    };
    for (const TCase& Case : Cases) {
        double Stored = -7;
        EXPECT_EQ(pixland_user_coordinate(Case.Value, &Stored), Case.Code) << Case.Value;
        // The -7 must survive a failure: the output is written only on success.
        EXPECT_EQ(Stored, Case.Code == PIXLAND_OK ? Case.Stored : -7) << Case.Value;
        unsigned char Bytes[6] = {1, 2, 3, 4, 5, 6};
        // The same rule for the byte form: a failing value must not leave a half-written real
        // behind.
        const unsigned char Untouched[6] = {1, 2, 3, 4, 5, 6};
        EXPECT_EQ(pixland_real6_to_bytes(Case.Value, Bytes), Case.Code);
        if (Case.Code != PIXLAND_OK) {
            EXPECT_EQ(0, std::memcmp(Bytes, Untouched, 6)) << Case.Value;
        }
    }
    // The stored coordinate moves the pixel: 24.99999999999 is column 64 at one pixel a unit, the
    // six-byte 25 is column 65.
    pixland_mapping Mapping;
    ASSERT_EQ(pixland_mapping_set(&Mapping, 110, 110, -40, 70, -30, 80), PIXLAND_OK);
    double Stored = 0;
    std::int32_t Before = 0, After = 0;
    ASSERT_EQ(pixland_user_coordinate(25 - 1e-11, &Stored), PIXLAND_OK);
    ASSERT_EQ(pixland_screen_x(&Mapping, 25 - 1e-11, &Before), PIXLAND_OK);
    ASSERT_EQ(pixland_screen_x(&Mapping, Stored, &After), PIXLAND_OK);
    EXPECT_EQ(Before, 64);
    EXPECT_EQ(After, 65);
}

// Codes outside the known range still get a printable text instead of a null pointer, so callers
// can pass a code through unchecked.
TEST(CInterface, TextsVersionAndArithmetic)
{
    EXPECT_STREQ(pixland_error_text(PIXLAND_OK), "");
    EXPECT_STREQ(pixland_error_text(PIXLAND_ZERO_DIVIDE), "Floating point division by zero");
    EXPECT_STREQ(pixland_error_text(PIXLAND_INVALID_OP), "Invalid floating point operation");
    EXPECT_STREQ(pixland_error_text(PIXLAND_OVERFLOW), "Floating point overflow");
    EXPECT_STREQ(pixland_error_text(4), "Unknown error");
    EXPECT_STREQ(pixland_error_text(-1), "Unknown error");
    EXPECT_STREQ(pixland_version(), PIXLAND_EXPECTED_VERSION);
    // Joins the header's version numbers, which the compiler sees, and checks them against the
    // same string as the linked library's version.
    EXPECT_EQ(std::to_string(PIXLAND_VERSION_MAJOR) + "." + std::to_string(PIXLAND_VERSION_MINOR) + "." +
                  std::to_string(PIXLAND_VERSION_PATCH),
              PIXLAND_EXPECTED_VERSION);
    EXPECT_STREQ(pixland_arithmetic(), PIXLAND_EXPECTED_ARITHMETIC);
}

// Compares the program's pixel with those of plain doubles and of exact arithmetic. For y = 25 the
// exact row is 55 * 274 / 110 = 137, which only the program's arithmetic misses.
TEST(CInterface, ComparisonOfTheThreeArithmetics)
{
    pixland_comparison Comparison;
    ASSERT_EQ(pixland_comparison_set(&Comparison, 269, 274, -40, 70, -30, 80), PIXLAND_OK);
    pixland_pixels Pixels;
    EXPECT_EQ(pixland_compare_y(&Comparison, 25, &Pixels), PIXLAND_OK);
    EXPECT_EQ(Pixels.pixel, 136);
    EXPECT_TRUE(Pixels.has_double && Pixels.has_exact);
    EXPECT_EQ(Pixels.double_pixel, 137);
    EXPECT_EQ(Pixels.exact_pixel, 137);

    // The program fails beyond 32 bits; a port's doubles and exact arithmetic have pixels up to
    // 2^63 and 2^53.
    const double Xs[] = {-20, 1e9, 1e300, NaN};
    pixland_pixels Row[4];
    // The count covers elements where the program fails, even if the other arithmetics have a
    // pixel: 1e9 counts, although both others can place it.
    EXPECT_EQ(pixland_compare_xs(&Comparison, 4, Xs, Row), 3u);
    EXPECT_EQ(Row[0].error, PIXLAND_OK);
    EXPECT_EQ(Row[0].pixel, 48);
    EXPECT_EQ(Row[1].error, PIXLAND_INVALID_OP);
    EXPECT_EQ(Row[1].pixel, 0);
    // The program's failure does not clear the other two results; the flags say which of them may
    // be read.
    EXPECT_TRUE(Row[1].has_double && Row[1].has_exact);
    EXPECT_EQ(Row[1].exact_pixel, 2445454643); // 269 x (1e9 + 40) / 110, truncated
    EXPECT_EQ(Row[2].error, PIXLAND_INVALID_OP);
    // 1e300 lies beyond the limits of both other arithmetics, so neither has a pixel.
    EXPECT_FALSE(Row[2].has_double || Row[2].has_exact);
    EXPECT_EQ(Row[3].error, PIXLAND_INVALID_OP);
    EXPECT_FALSE(Row[3].has_double || Row[3].has_exact);
    // Single calls must match the batch in the pixel fields even where a flag is false, so those
    // fields need the same contents on both paths.
    for (int I = 0; I < 4; ++I) {
        pixland_pixels One;
        EXPECT_EQ(pixland_compare_x(&Comparison, Xs[I], &One), Row[I].error);
        EXPECT_EQ(One.pixel, Row[I].pixel);
        EXPECT_EQ(One.double_pixel, Row[I].double_pixel);
        EXPECT_EQ(One.exact_pixel, Row[I].exact_pixel);
    }

    // Sizes and bounds the comparison cannot take leave it as it was.
    pixland_comparison Before;
    // Copies the raw bytes, padding included, because the check at the end compares the whole
    // struct with memcmp.
    std::memcpy(&Before, &Comparison, sizeof Comparison);
    EXPECT_EQ(pixland_comparison_set(&Comparison, -1, 274, -40, 70, -30, 80), PIXLAND_INVALID_OP);
    EXPECT_EQ(pixland_comparison_set(&Comparison, 269, 274, -40, Infinity, -30, 80), PIXLAND_INVALID_OP);
    EXPECT_EQ(pixland_comparison_set(&Comparison, 269, 274, 5, 5, -30, 80), PIXLAND_ZERO_DIVIDE);
    EXPECT_EQ(0, std::memcmp(&Comparison, &Before, sizeof Comparison));
}

} // namespace
