// SPDX-License-Identifier: MIT
// pixland-explain on a porter's user windows and points, its three pixels for each point held to
// values worked out here apart from the tool's code: the program's through the reference model of
// its arithmetic (tests/reference), a port's in the test's own doubles, and exact arithmetic's in
// GMP's rationals; and its map of a porter's window and points held to the same.
//
// Built with -ffp-contract=off (tests/tools/CMakeLists.txt): a product and the sum it feeds
// round twice here, as a port's do.

#include "graphics/png_file.h"
#include "reference/binary_formats.h"
#include "reference/reference_mapping.h"
#include "support/ieee_double.h"
#include "support/rational_pixel.h"
#include "tools/scratch_folder.h"
#include "tools/tool_run.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

const std::string Tool = EXPLAIN_TOOL;

struct TWindow {
    int Width, Height;
    double XMin, XMax, YMin, YMax;
};

struct TPoint {
    const char* Text; // as the points file gives it
    double X, Y;      // the nearest doubles, as the compiler reads the same digits
};

// What one row should say.
struct TExpected {
    double X = 0, Y = 0;
    std::optional<std::int64_t> Column, Row, DoubleColumn, DoubleRow, ExactColumn, ExactRow;
    std::string ColumnError, RowError;
};

std::string Message(reference::TError Error)
{
    switch (Error) {
    case reference::TError::ZeroDivide:
        return "Floating point division by zero";
    case reference::TError::InvalidOp:
        return "Invalid floating point operation";
    case reference::TError::Overflow:
        return "Floating point overflow";
    case reference::TError::None:
        break;
    }
    return "";
}

// A six-byte real's value, as a user point stores the coordinate.
double Stored(double Value)
{
    return reference::EncodeDouble(reference::WidenReal6(reference::NarrowToReal6(reference::DecodeDouble(Value))));
}

// Each axis on its own: a coordinate that cannot be stored or converted fails its axis alone.
TExpected Expect(const TWindow& W, double X, double Y, bool UserPoint)
{
    TExpected Row;
    Row.X = X;
    Row.Y = Y;
    const reference::TWindowOutcome Window =
        reference::SetUserWindow(W.Width, W.Height, W.XMin, W.XMax, W.YMin, W.YMax);
    // A port: every operation rounded to a double.
    const double ScaleX = ieee_double::Divide(W.Width, ieee_double::Subtract(W.XMax, W.XMin));
    const double ScaleY = ieee_double::Divide(W.Height, ieee_double::Subtract(W.YMax, W.YMin));
    const double OffsetX = ieee_double::Multiply(-W.XMin, ScaleX);
    const double OffsetY = ieee_double::Multiply(W.YMax, ScaleY);
    const auto Axis = [&](bool IsX, double& Value, std::optional<std::int64_t>& Pixel,
                          std::optional<std::int64_t>& DoublePixel, std::optional<std::int64_t>& ExactPixel,
                          std::string& Error) {
        try {
            if (UserPoint) Value = Stored(Value);
        } catch (const reference::TFault& Fault) {
            Error = Message(Fault.Error);
            return;
        }
        const reference::TPixelOutcome Outcome =
            IsX ? reference::UserToScreenX(Window.State, Value) : reference::UserToScreenY(Window.State, Value);
        if (Outcome.Error != reference::TError::None) {
            Error = Message(Outcome.Error);
            return;
        }
        Pixel = Outcome.Pixel;
        const double Product = ieee_double::Multiply(IsX ? ScaleX : ScaleY, Value);
        DoublePixel = static_cast<std::int64_t>(IsX ? ieee_double::Add(OffsetX, Product)
                                                    : ieee_double::Subtract(OffsetY, Product));
        ExactPixel = IsX ? RationalPixel(W.Width, Value, W.XMin, W.XMax, W.XMin)
                         : RationalPixel(W.Height, W.YMax, Value, W.YMax, W.YMin);
    };
    Axis(true, Row.X, Row.Column, Row.DoubleColumn, Row.ExactColumn, Row.ColumnError);
    Axis(false, Row.Y, Row.Row, Row.DoubleRow, Row.ExactRow, Row.RowError);
    return Row;
}

std::string Text(double Value)
{
    char Buffer[32];
    return std::string(Buffer, std::to_chars(Buffer, Buffer + sizeof Buffer, Value).ptr);
}

std::string Field(const std::optional<std::int64_t>& Pixel, const char* None)
{
    return Pixel ? std::to_string(*Pixel) : None;
}

std::string CsvRow(const TExpected& R)
{
    return Text(R.X) + "," + Text(R.Y) + "," + Field(R.Column, "") + "," + Field(R.Row, "") + "," +
           Field(R.DoubleColumn, "") + "," + Field(R.DoubleRow, "") + "," + Field(R.ExactColumn, "") + "," +
           Field(R.ExactRow, "") + "," + R.ColumnError + "," + R.RowError;
}

std::string JsonMessage(const std::string& Error)
{
    return Error.empty() ? "null" : "\"" + Error + "\"";
}

// A coordinate in JSON: a whole number with ".0", so that no reader takes it for an integer.
std::string JsonCoordinate(double Value)
{
    const std::string Shortest = Text(Value);
    return Shortest.find_first_of(".e") == std::string::npos ? Shortest + ".0" : Shortest;
}

std::string JsonRow(const TExpected& R)
{
    return "{\"x\":" + JsonCoordinate(R.X) + ",\"y\":" + JsonCoordinate(R.Y) +
           ",\"column\":" + Field(R.Column, "null") + ",\"row\":" + Field(R.Row, "null") +
           ",\"double_column\":" + Field(R.DoubleColumn, "null") + ",\"double_row\":" + Field(R.DoubleRow, "null") +
           ",\"exact_column\":" + Field(R.ExactColumn, "null") + ",\"exact_row\":" + Field(R.ExactRow, "null") +
           ",\"column_error\":" + JsonMessage(R.ColumnError) + ",\"row_error\":" + JsonMessage(R.RowError) + "}";
}

std::vector<std::string> Lines(const std::string& Text)
{
    std::vector<std::string> Result;
    std::istringstream In(Text);
    for (std::string Line; std::getline(In, Line);)
        Result.push_back(Line);
    return Result;
}

std::string WindowArg(const TWindow& W)
{
    return "--window " + Text(W.XMin) + "," + Text(W.XMax) + "," + Text(W.YMin) + "," + Text(W.YMax);
}

class ExplainPoints : public testing::Test {
protected:
    std::string Write(const char* Name, const std::string& Text) const
    {
        const std::string Path = (Dir / Name).string();
        std::ofstream(Path, std::ios::binary) << Text;
        return Path;
    }

    const TScratchFolder Scratch{"explain-points"};
    const fs::path& Dir = Scratch.Path();
};

// Windows of several kinds, each with the same points.
const TWindow Windows[] = {
    {269, 274, -40, 70, -30, 80},           // the figure's, at the size where C's row is 136
    {640, 480, 10, -10, 5, -5},             // reversed bounds: x grows leftwards, y downwards
    {1000, 1000, 0.1, 0.7, -0.3, 0.3},      // bounds no double holds exactly
    {100, 100, 0, 10, 0, 10},               // 0.3 lies a hair below pixel 3's edge
    {2147483647, 3, -1e-3, 1e-3, 0, 1e300}, // a huge scale and a tiny one
};
const TPoint Points[] = {
    {"25 25", 25, 25},
    {"-20,-10", -20, -10},
    {"0.3 0.3", 0.3, 0.3},
    {"  2.5 , -2.5  ", 2.5, -2.5},
    {"1e300 0", 1e300, 0}, // beyond every window's 32-bit pixels
    {"100 3e9", 100, 3e9}, // a row beyond them beside a column within, in most windows
    {"1e39 1", 1e39, 1},   // beyond a six-byte real too: a user point fails as it is stored
    {"0.49999999999999 7", 0.49999999999999, 7},
    {"-1e-5 1e299", -1e-5, 1e299},
};

std::string PointsText()
{
    std::string Text = "# x y\n\n";
    for (const TPoint& P : Points)
        Text += std::string(P.Text) + "\n";
    return Text;
}

TEST_F(ExplainPoints, ConvertsEveryPointAsTheProgramAPortAndExactArithmeticDo)
{
    const std::string File = Write("points.txt", PointsText());
    for (const bool UserPoint : {false, true}) {
        for (const TWindow& W : Windows) {
            const std::string Args = WindowArg(W) + (UserPoint ? " --user-point" : "") + " --points " + File + " " +
                                     std::to_string(W.Width) + "x" + std::to_string(W.Height);
            const TToolRun Csv = RunTool(Tool + " --format csv " + Args);
            ASSERT_EQ(Csv.ExitCode, 0) << Args << ": " << Csv.Err;
            const std::vector<std::string> Rows = Lines(Csv.Out);
            ASSERT_EQ(Rows.size(), std::size(Points) + 1) << Args << "\n" << Csv.Out;
            EXPECT_EQ(Rows[0], "x,y,column,row,double_column,double_row,exact_column,exact_row,column_error,row_error");
            const TToolRun Json = RunTool(Tool + " --format json " + Args);
            ASSERT_EQ(Json.ExitCode, 0) << Args << ": " << Json.Err;
            const std::vector<std::string> Objects = Lines(Json.Out);
            ASSERT_EQ(Objects.size(), std::size(Points)) << Args << "\n" << Json.Out;
            for (std::size_t I = 0; I < std::size(Points); ++I) {
                const TExpected Expected = Expect(W, Points[I].X, Points[I].Y, UserPoint);
                EXPECT_EQ(Rows[I + 1], CsvRow(Expected)) << Args << " point " << Points[I].Text;
                EXPECT_EQ(Objects[I], JsonRow(Expected)) << Args << " point " << Points[I].Text;
            }
        }
    }
}

// The cases the table above is there for, each seen to happen: a point whose column fails beside
// a row that converts, among others that convert, the six-byte rounding that moves a pixel, and a pixel edge exact
// arithmetic keeps and a port's doubles cross.
TEST_F(ExplainPoints, TheTableHoldsAFailureASixByteRoundingAndAPixelEdge)
{
    // The column fails, the row converts all the same.
    const TExpected Huge = Expect(Windows[0], 1e300, 0, false);
    EXPECT_EQ(Huge.ColumnError, "Invalid floating point operation");
    EXPECT_FALSE(Huge.Column.has_value());
    EXPECT_EQ(Huge.RowError, "");
    EXPECT_EQ(Huge.Row, 199);
    // 0.49999999999999 is 0.5 as a six-byte real: on 100 pixels for 0 ... 10, column 4 as given
    // and 5 as a user point.
    const TExpected Given = Expect(Windows[3], 0.49999999999999, 7, false);
    const TExpected AsUserPoint = Expect(Windows[3], 0.49999999999999, 7, true);
    EXPECT_EQ(Given.Column, 4);
    EXPECT_EQ(AsUserPoint.Column, 5);
    // 2.5 lands exactly on the edge of column 25 in every arithmetic.
    const TExpected Edge = Expect(Windows[3], 2.5, -2.5, false);
    EXPECT_TRUE(Edge.Column == 25 && Edge.DoubleColumn == 25 && Edge.ExactColumn == 25);
    // 0.3 is a hair below 3/10: the program's extended product and exact arithmetic keep it in
    // column 2, a port's rounded product lands on the edge of column 3.
    const TExpected Below = Expect(Windows[3], 0.3, 0.3, false);
    EXPECT_TRUE(Below.Column == 2 && Below.ExactColumn == 2 && Below.DoubleColumn == 3);
}

TEST_F(ExplainPoints, PointOptionsComeBeforeTheFileAndTextExplainsEach)
{
    const std::string File = Write("points.txt", "10 20\n");
    const TToolRun Run = RunTool(Tool + " --point 25,25 --points " + File + " --point -20,-10 --format csv 269x274");
    ASSERT_EQ(Run.ExitCode, 0) << Run.Err;
    const std::vector<std::string> Rows = Lines(Run.Out);
    ASSERT_EQ(Rows.size(), 4u) << Run.Out;
    EXPECT_EQ(Rows[1], CsvRow(Expect(Windows[0], 25, 25, false)));
    EXPECT_EQ(Rows[2], CsvRow(Expect(Windows[0], -20, -10, false)));
    EXPECT_EQ(Rows[3], CsvRow(Expect(Windows[0], 10, 20, false)));

    // Each axis its own line: the one that fails says so, the other converts.
    const TToolRun Text = RunTool(Tool + " --point 25,25 --point 1e300,0 --point 100,3e9 269x274");
    ASSERT_EQ(Text.ExitCode, 0) << Text.Err;
    const std::vector<std::string> Out = Lines(Text.Out);
    ASSERT_EQ(Out.size(), 12u) << Text.Out;
    EXPECT_EQ(Out[0], "Image 269 x 274 pixels, user window x -40 ... 70, y -30 ... 80");
    EXPECT_TRUE(Out[5].starts_with("X(25): ") && Out[5].ends_with("-> 158 (double: 158, exact: 158)")) << Out[5];
    EXPECT_TRUE(Out[6].ends_with("-> 136 (double: 137, exact: 137)  <- differs from double and exact")) << Out[6];
    EXPECT_EQ(Out[7], "X(1e+300): Invalid floating point operation");
    EXPECT_TRUE(Out[8].starts_with("Y(0): ") && Out[8].ends_with("-> 199 (double: 199, exact: 199)")) << Out[8];
    EXPECT_TRUE(Out[9].starts_with("X(100): ") && Out[9].ends_with("-> 342 (double: 342, exact: 342)")) << Out[9];
    EXPECT_EQ(Out[10], "Y(3e+09): Invalid floating point operation");
    EXPECT_EQ(Out[11], "Pixels that differ: 1 of 4 from double, 1 of 4 from exact arithmetic; 2 conversions failed.");
}

TEST_F(ExplainPoints, StandardInputAndBadLinesNamedByTheirNumber)
{
    const TToolRun Piped = RunTool("printf '25 25\\n' | " + Tool + " --points - --format csv 269x274");
    EXPECT_EQ(Piped.ExitCode, 0) << Piped.Err;
    EXPECT_EQ(Lines(Piped.Out).at(1), CsvRow(Expect(Windows[0], 25, 25, false)));

    const struct {
        std::string Text;
        const char* Error;
    } Cases[] = {
        {"1 2\n# fine\n1 x\n", "points.txt:3: bad number 'x'"},
        {"1 2\n\n0x10 1\n", "points.txt:3: bad number '0x10'"},
        {"inf 1\n", "points.txt:1: bad number 'inf'"},
        {"1e400 1\n", "points.txt:1: bad number '1e400'"},
        {"1\n", "points.txt:1: expected two numbers X Y or X,Y"},
        {"1 2 3\n", "points.txt:1: bad number '2 3'"},
        {"1,2,3\n", "points.txt:1: bad number '2,3'"},
        // What the terminal would not show as it is, quoted as a shell would: NUL, bytes that are
        // no UTF-8, an escape.
        {std::string("\xFF\xFE"
                     "1\0 2\n",
                     7),
         "points.txt:1: bad number $'\\377\\3761\\000'"},
        {"1 2\x1B[31m\n", "points.txt:1: bad number $'2\\E[31m'"},
        // A byte-order mark is skipped at the start of the file only.
        {"\xEF\xBB\xBF# x y\n1 2\n\xEF\xBB\xBF"
         "3 4\n",
         "points.txt:3: bad number '\xEF\xBB\xBF"
         "3'"},
    };
    for (const auto& Case : Cases) {
        const std::string File = Write("points.txt", Case.Text);
        const TToolRun Run = RunTool(Tool + " --points " + File + " --format csv 10x10");
        EXPECT_EQ(Run.ExitCode, 2) << Case.Text;
        EXPECT_EQ(Run.Err, "pixland-explain: " + (Dir / "").string() + Case.Error + "\n") << Case.Text;
    }
    const TToolRun Marked = RunTool(Tool + " --points " +
                                    Write("marked.txt", "\xEF\xBB\xBF"
                                                        "25 25\n") +
                                    " --format csv 269x274");
    EXPECT_EQ(Marked.ExitCode, 0) << Marked.Err;
    EXPECT_EQ(Lines(Marked.Out).at(1), CsvRow(Expect(Windows[0], 25, 25, false)));

    const TToolRun Missing = RunTool(Tool + " --points " + (Dir / "none").string() + " 10x10");
    EXPECT_EQ(Missing.ExitCode, 2);
    EXPECT_EQ(Missing.Err,
              "pixland-explain: cannot open \"" + (Dir / "none").string() + "\": No such file or directory\n");
    // A file name with a line break, in a line's place and where it cannot be opened.
    const std::string Broken = Write("a\nb.txt", "x 1\n");
    const TToolRun BadLine = RunTool(Tool + " --points '" + Broken + "' 10x10");
    EXPECT_EQ(BadLine.Err, "pixland-explain: $'" + (Dir / "").string() + "a\\nb.txt':1: bad number 'x'\n");
    const TToolRun Unopened = RunTool(Tool + " --points '" + Broken + ".none' 10x10");
    EXPECT_EQ(Unopened.Err,
              "pixland-explain: cannot open $'" + (Dir / "").string() + "a\\nb.txt.none': No such file or directory\n");
}

// Points in blocks, the fields' formats settling most of them in doubles: coordinates on the pixel
// edges of two windows and a few units in the last place either side of them, where the doubles
// must hand over to the program's own conversion, among others that fail, over more than two
// blocks; each point's row as the one-point conversion gives it.
TEST_F(ExplainPoints, BlocksOfPointsNearPixelEdgesGiveEachItsOwnPixels)
{
    for (const TWindow& W : {Windows[0], Windows[1]}) {
        const auto Edges = [](int Size, double Min, double Max) {
            std::vector<double> Values;
            for (int K = -3; K <= Size + 3; ++K) {
                double Value = Min + K * ((Max - Min) / Size);
                for (int Step = 0; Step < 3; ++Step)
                    Value = std::nextafter(Value, -HUGE_VAL);
                for (int Step = 0; Step < 7; ++Step, Value = std::nextafter(Value, HUGE_VAL))
                    Values.push_back(Value);
            }
            return Values;
        };
        const std::vector<double> Xs = Edges(W.Width, W.XMin, W.XMax);
        const std::vector<double> Ys = Edges(W.Height, W.YMax, W.YMin);
        std::vector<std::pair<double, double>> Pairs;
        for (std::size_t I = 0; I < 5 * Xs.size(); ++I) {
            Pairs.emplace_back(Xs[I % Xs.size()], Ys[(I * 7) % Ys.size()]);
            if (I % 1000 == 17) Pairs.emplace_back(1e300, -3e9);
            if (I % 1000 == 500) Pairs.emplace_back(1e39, Ys[I % Ys.size()]);
        }
        ASSERT_GT(Pairs.size(), 8192u);
        std::string Written;
        for (const auto& [X, Y] : Pairs)
            Written += Text(X) + " " + Text(Y) + "\n";
        const std::string File = Write("edges.txt", Written);
        for (const bool UserPoint : {false, true}) {
            const std::string Args = WindowArg(W) + (UserPoint ? " --user-point" : "") + " --format csv --points " +
                                     File + " " + std::to_string(W.Width) + "x" + std::to_string(W.Height);
            const TToolRun Csv = RunTool(Tool + " " + Args);
            ASSERT_EQ(Csv.ExitCode, 0) << Args << ": " << Csv.Err;
            const std::vector<std::string> Rows = Lines(Csv.Out);
            ASSERT_EQ(Rows.size(), Pairs.size() + 1) << Args;
            std::size_t Wrong = 0;
            for (std::size_t I = 0; I < Pairs.size(); ++I) {
                const std::string Expected = CsvRow(Expect(W, Pairs[I].first, Pairs[I].second, UserPoint));
                if (Rows[I + 1] != Expected && Wrong++ < 5)
                    ADD_FAILURE() << Args << ": " << Rows[I + 1] << " != " << Expected;
            }
            EXPECT_EQ(Wrong, 0u) << Args;
        }
        // A bad line ends the run, once every point before it has its row.
        const std::string Bad = Write("bad.txt", Written + "1 x\n");
        const TToolRun Ended = RunTool(Tool + " " + WindowArg(W) + " --format csv --points " + Bad + " " +
                                       std::to_string(W.Width) + "x" + std::to_string(W.Height));
        EXPECT_EQ(Ended.ExitCode, 2) << Ended.Err;
        EXPECT_EQ(Lines(Ended.Out).size(), Pairs.size() + 1);
    }
}

// Standard output refuses a write (a full disk, a closed descriptor): the tool stops there, reads
// no more points and says so in one line, exit code 3. The points come from a file on standard
// input, whose offset, shared with the shell, tells how far the tool read.
TEST_F(ExplainPoints, StopsAtTheFirstWriteStandardOutputRefuses)
{
    constexpr std::size_t PointCount = 1000000;
    std::string Text;
    for (std::size_t I = 0; I < PointCount; ++I)
        Text += "1 2\n";
    const std::string File = Write("points.txt", Text);
    const struct {
        const char* Redirection;
        const char* Reason;
    } Outputs[] = {{">/dev/full", "No space left on device"}, {">&-", "Bad file descriptor"}};
    for (const auto& Output : Outputs) {
        for (const char* Format : {"text", "csv", "json"}) {
            const TToolRun Run =
                RunTool("{ " + Tool + " --points - --format " + Format + " 10x10 " + Output.Redirection +
                        "; echo $?; grep '^pos:' /proc/self/fdinfo/0; } <" + File);
            const std::string Case = std::string(Format) + " " + Output.Redirection;
            const std::vector<std::string> Told = Lines(Run.Out);
            ASSERT_EQ(Told.size(), 2u) << Case << ": " << Run.Out;
            EXPECT_EQ(Told[0], "3") << Case;
            EXPECT_EQ(Run.Err, std::string("pixland-explain: Cannot write to standard output: ") + Output.Reason + "\n")
                << Case;
            // Two buffers' worth at most, of input and of output: well below the whole file.
            const std::size_t Read = std::stoul(Told[1].substr(Told[1].find_first_of("0123456789")));
            EXPECT_LT(Read, Text.size() / 8) << Case;
        }
    }
}

// What a script reads: Python's json module takes every coordinate for a float, with its sign.
TEST_F(ExplainPoints, JsonCoordinatesAreReadAsFloatsWithTheirSign)
{
    const TToolRun Run = RunTool(Tool + " --point 25,-0 --point -0,1e300 --point -20.5,1e-7 --format json 269x274 | " +
                                 "/usr/bin/python3 -c 'import json, sys\n"
                                 "for Line in sys.stdin:\n"
                                 "    Point = json.loads(Line)\n"
                                 "    print(*(type(Point[A]).__name__ + \" \" + repr(Point[A]) for A in \"xy\"))'");
    EXPECT_EQ(Run.ExitCode, 0) << Run.Err;
    EXPECT_EQ(Run.Out, "float 25.0 float -0.0\n"
                       "float -0.0 float 1e+300\n"
                       "float -20.5 float 1e-07\n");
}

// A window SetUserWindow rejects ends the tool with the program's message, before any point.
TEST_F(ExplainPoints, AWindowTheProgramRejectsGivesItsMessage)
{
    const struct {
        const char* Args;
        const char* Message;
    } Cases[] = {
        {"--window 5,5,0,1 --point 1,1 100x100", "Floating point division by zero"},
        {"--window 0,1,3,3 --format csv --point 1,1 100x100", "Floating point division by zero"},
        {"--window 5,5,1,1 --point 1,1 0x0", "Invalid floating point operation"},
        {"--window 5,5,0,1 100x100", "Floating point division by zero"},
        {"--window 5,5,0,1 --map MAP 4x4", "Floating point division by zero"},
    };
    for (const auto& Case : Cases) {
        std::string Args = Case.Args;
        if (const auto At = Args.find("MAP"); At != std::string::npos) Args.replace(At, 3, (Dir / "m.png").string());
        const TToolRun Run = RunTool(Tool + " " + Args);
        EXPECT_EQ(Run.ExitCode, 1) << Case.Args;
        EXPECT_EQ(Run.Out, "") << Case.Args;
        EXPECT_EQ(Run.Err, std::string("pixland-explain: ") + Case.Message + "\n") << Case.Args;
    }
    EXPECT_FALSE(fs::exists(Dir / "m.png"));
}

TPixel MapPixel(bool FromDouble, bool FromExact)
{
    return FromDouble && FromExact ? 0xFF800080u : FromDouble ? 0xFFFF0000u : FromExact ? 0xFF0000FFu : 0xFFFFFFFFu;
}

// Without points, the map of another window is of the figure's twelve conversions on it: the
// columns of x -35, 65, 0, -20, 10, 50 and the rows of y 0, -25, 75, -10, 50, 25.
TEST_F(ExplainPoints, MapsTheFiguresConversionsOnAnotherWindow)
{
    const TWindow Window{0, 0, 77.7, -44.4, 88.8, -33.3}; // reversed bounds, no whole numbers
    const double Xs[] = {-35, 65, 0, -20, 10, 50};
    const double Ys[] = {0, -25, 75, -10, 50, 25};
    constexpr int Side = 48;
    const std::string Map = (Dir / "map.png").string();
    const TToolRun Run = RunTool(Tool + " " + WindowArg(Window) + " --map " + Map + " " + std::to_string(Side) + "x" +
                                 std::to_string(Side));
    ASSERT_EQ(Run.ExitCode, 0) << Run.Err;
    const TBitmap Picture = LoadBitmapFromPng(Map);
    ASSERT_EQ(Picture.Width(), Side);
    int Coloured = 0;
    for (int H = 1; H <= Side; ++H) {
        for (int W = 1; W <= Side; ++W) {
            bool FromDouble = false;
            bool FromExact = false;
            const TWindow Size{W, H, Window.XMin, Window.XMax, Window.YMin, Window.YMax};
            for (std::size_t I = 0; I < std::size(Xs); ++I) {
                const TExpected E = Expect(Size, Xs[I], Ys[I], false);
                FromDouble |= E.Column != E.DoubleColumn || E.Row != E.DoubleRow;
                FromExact |= E.Column != E.ExactColumn || E.Row != E.ExactRow;
            }
            Coloured += MapPixel(FromDouble, FromExact) != 0xFFFFFFFFu;
            ASSERT_EQ(Picture.ScanLine(H - 1)[W - 1], MapPixel(FromDouble, FromExact)) << W << "x" << H;
        }
    }
    EXPECT_GT(Coloured, 0);
}

// The map of a porter's window and points: each size's pixel by how the points' columns (at
// its width) and rows (at its height) compare, worked out here size by size.
TEST_F(ExplainPoints, MapsAPortersWindowAndPoints)
{
    const TWindow Window{0, 0, 0.1, 0.7, -0.3, 0.3};
    const double Xs[] = {0.3, 0.15, 0.625};
    const double Ys[] = {0.3, -0.1, 0.2};
    std::string Args = WindowArg(Window);
    for (std::size_t I = 0; I < std::size(Xs); ++I)
        Args += " --point " + Text(Xs[I]) + "," + Text(Ys[I]);
    constexpr int Side = 60;
    const std::string Map = (Dir / "map.png").string();
    const TToolRun Run =
        RunTool(Tool + " " + Args + " --map " + Map + " " + std::to_string(Side) + "x" + std::to_string(Side));
    ASSERT_EQ(Run.ExitCode, 0) << Run.Err;
    const TBitmap Picture = LoadBitmapFromPng(Map);
    ASSERT_EQ(Picture.Width(), Side);
    int Coloured = 0;
    for (int H = 1; H <= Side; ++H) {
        for (int W = 1; W <= Side; ++W) {
            bool FromDouble = false;
            bool FromExact = false;
            for (std::size_t I = 0; I < std::size(Xs); ++I) {
                const TWindow Size{W, H, Window.XMin, Window.XMax, Window.YMin, Window.YMax};
                const TExpected E = Expect(Size, Xs[I], Ys[I], false);
                FromDouble |= E.Column != E.DoubleColumn || E.Row != E.DoubleRow;
                FromExact |= E.Column != E.ExactColumn || E.Row != E.ExactRow;
            }
            const TPixel Expected = MapPixel(FromDouble, FromExact);
            Coloured += Expected != 0xFFFFFFFFu;
            ASSERT_EQ(Picture.ScanLine(H - 1)[W - 1], Expected) << W << "x" << H;
        }
    }
    // The sizes where something differs are there to be seen.
    EXPECT_GT(Coloured, 0);
}

} // namespace
