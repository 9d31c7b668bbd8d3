// SPDX-License-Identifier: MIT
#include "canvas/canvas.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <functional>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace {

// Drives a TCanvas over small bitmaps and checks the pixels, the pen position and the reports it
// gives. Most picture tests hand ExpectPictures a table of cases: Line or Rect builds the drawing
// call, a new canvas runs it, and Picture turns the bitmap into text rows that a failure prints
// readably. Where a picture would be too large, the tests compute which pixels should be painted
// or compare two drawings with each other. The report tests collect tracer calls and OnChange
// calls in one log, so their relative order is checked too. The last test covers the rectangle
// intersection alone.
constexpr TColor PenColor = clBlack;
constexpr TColor BrushColor = clBlue;

using TPicture = std::vector<std::string>;

// One string a row: '.' white, '#' the pen colour, 'o' the brush colour, '?' anything else.
TPicture Picture(const TBitmap& Bitmap)
{
    TPicture Rows;
    for (int Y = 0; Y < Bitmap.Height(); ++Y) {
        std::string Row;
        for (int X = 0; X < Bitmap.Width(); ++X) {
            const TColor Color = Bitmap.ColorAt(X, Y);
            // Anything that is neither white nor one of the two test colours becomes '?', which no
            // expected picture contains, so a wrong shade fails the comparison instead of passing
            // as background.
            Row += Color == clWhite ? '.' : Color == PenColor ? '#' : Color == BrushColor ? 'o' : '?';
        }
        Rows.push_back(Row);
    }
    return Rows;
}

using TDraw = std::function<void(TCanvas&)>;

// Captures the arguments by value, because the returned function runs later, inside
// ExpectPictures. MoveTo has to come first: LineTo starts wherever the pen stands.
TDraw Line(int X1, int Y1, int X2, int Y2, int Width = 1)
{
    return [=](TCanvas& Canvas) {
        Canvas.Pen.Width = Width;
        Canvas.MoveTo(X1, Y1);
        Canvas.LineTo(X2, Y2);
    };
}

// Passes the corners on in the order given, so a case can swap them to test that the order does
// not matter.
TDraw Rect(int X1, int Y1, int X2, int Y2, int Width = 1)
{
    return [=](TCanvas& Canvas) {
        Canvas.Pen.Width = Width;
        Canvas.Rectangle(X1, Y1, X2, Y2);
    };
}

// Expected serves twice, as the picture to match and as the size of the bitmap, so it needs at
// least one row, and its rows should be equally long.
struct TPictureCase {
    const char* Name;
    TDraw Draw;
    TPicture Expected;
};

// Draws each case on a fresh white bitmap of the expected picture's size.
void ExpectPictures(const std::vector<TPictureCase>& Cases)
{
    for (const TPictureCase& Case : Cases) {
        SCOPED_TRACE(Case.Name);
        // The first row gives the width and the number of rows the height: four strings of six
        // characters make a 6 x 4 bitmap. An empty Expected would make the access to element 0
        // undefined.
        TBitmap Bitmap(static_cast<int>(Case.Expected[0].size()), static_cast<int>(Case.Expected.size()));
        TCanvas Canvas(Bitmap);
        // Colours are set here because the functions from Line and Rect set only the pen width.
        // The canvas is new for each case, so no width or pen position carries over to the next.
        Canvas.Pen.Color = PenColor;
        Canvas.Brush.Color = BrushColor;
        Case.Draw(Canvas);
        EXPECT_EQ(Picture(Bitmap), Case.Expected);
    }
}

TEST(CanvasLine, PaintsUpToButNotIncludingTheEndPoint)
{
    // Each line has one pixel per step along its longer axis, and the other coordinate is rounded.
    // In "steep", y runs from 0 to 4 while x is 1, 1.4, 1.8, 2.2 and 2.6, which gives columns 1,
    // 1, 2, 2 and 3; the end point (3, 5) stays white.
    ExpectPictures({
        {"right", Line(1, 2, 4, 2), {"......", "......", ".###..", "......"}},
        {"left", Line(4, 2, 1, 2), {"......", "......", "..###.", "......"}},
        {"down", Line(2, 0, 2, 3), {"..#...", "..#...", "..#...", "......"}},
        {"up", Line(2, 3, 2, 0), {"......", "..#...", "..#...", "..#..."}},
        {"diagonal", Line(5, 3, 2, 0), {"......", "...#..", "....#.", ".....#"}},
        {"zero length", Line(3, 2, 3, 2), {"......", "......", "......", "......"}},
        // Exact halves round towards the start: equal runs from either end.
        {"shallow", Line(0, 0, 4, 2), {"##....", "..##..", "......", "......"}},
        {"shallow reversed", Line(4, 2, 0, 0), {"......", ".##...", "...##.", "......"}},
        {"steep", Line(1, 0, 3, 5), {".#....", ".#....", "..#...", "..#...", "...#..", "......"}},
    });
}

TEST(CanvasLine, WidePensStampASquareOnEachCentrePixel)
{
    // For width 2 a centre (x, y) covers columns x - 1 to x and rows y - 1 to y. The first case
    // has centres at x = 1, 2 and 3 in row 2, so columns 0 to 3 of rows 1 and 2 are painted. In
    // "width 2 slanted" the centres are (0, 0), (1, 0), (2, 1) and (3, 1), and whatever falls
    // above or left of the bitmap is dropped.
    ExpectPictures({
        {"width 2 reaches left and up", Line(1, 2, 4, 2, 2), {"......", "####..", "####..", "......"}},
        {"width 3 is centred", Line(2, 1, 2, 4, 3), {".###..", ".###..", ".###..", ".###..", ".###..", "......"}},
        {"width 2 slanted", Line(0, 0, 4, 2, 2), {"####..", ".###..", "......"}},
        {"width 0 is 1", Line(1, 2, 4, 2, 0), {"......", "......", ".###..", "......"}},
        {"negative width is 1", Line(1, 2, 4, 2, -3), {"......", "......", ".###..", "......"}},
    });
}

TEST(CanvasLine, LongAxisLinesStopOneShortOfTheEndPoint)
{
    struct TCase {
        TPoint From, To;
        int Width, Height;
    };
    // Painted: the column x = 98 from row 262 up to row 13, or the row y = 98 likewise.
    const TCase Cases[] = {{{98, 262}, {98, 12}, 100, 300}, {{262, 98}, {12, 98}, 300, 100}};
    for (const TCase& Case : Cases) {
        TBitmap Bitmap(Case.Width, Case.Height);
        TCanvas Canvas(Bitmap);
        // The pen is left as the canvas creates it, so the check below also relies on a new pen
        // being black and one pixel wide.
        Canvas.MoveTo(Case.From.X, Case.From.Y);
        Canvas.LineTo(Case.To.X, Case.To.Y);
        for (int Y = 0; Y < Bitmap.Height(); ++Y)
            for (int X = 0; X < Bitmap.Width(); ++X) {
                // Lets one condition serve both cases: Along is the coordinate that changes on the
                // line and Across the one that stays at 98. Start 262 is painted and end 12 is
                // not, which leaves 13 to 262, or 250 pixels.
                const int Along = Case.From.X == Case.To.X ? Y : X;
                const int Across = Case.From.X == Case.To.X ? X : Y;
                const bool Painted = Across == 98 && Along >= 13 && Along <= 262;
                ASSERT_EQ(Bitmap.ColorAt(X, Y), Painted ? clBlack : clWhite) << X << "," << Y;
            }
    }
}

// The painted pixels of a line from (20, 20) on a 41 x 41 bitmap.
std::set<std::pair<int, int>> LinePixels(int Dx, int Dy)
{
    // From the centre, 20 pixels are free on every side. The largest delta used is 19, so nothing
    // is clipped and the pixel count can be compared with the line's length.
    TBitmap Bitmap(41, 41);
    TCanvas Canvas(Bitmap);
    Canvas.MoveTo(20, 20);
    Canvas.LineTo(20 + Dx, 20 + Dy);
    std::set<std::pair<int, int>> Pixels;
    for (int Y = 0; Y < 41; ++Y)
        for (int X = 0; X < 41; ++X)
            if (Bitmap.ColorAt(X, Y) != clWhite) Pixels.insert({X - 20, Y - 20});
    return Pixels;
}

TEST(CanvasLine, SlantedLinesAreConnectedAndMirrorInEveryOctant)
{
    // The slopes include hard cases: {16, 8} lands on an exact half at every odd step, {13, 13}
    // has no longer axis, and {19, 1} changes row just once.
    const std::pair<int, int> Deltas[] = {{17, 6}, {5, 3}, {16, 8}, {13, 13}, {19, 1}, {7, 6}};
    for (const auto& [BaseDx, BaseDy] : Deltas) {
        const std::set<std::pair<int, int>> Base = LinePixels(BaseDx, BaseDy);
        for (const bool Swap : {false, true})
            for (const int SignX : {1, -1})
                for (const int SignY : {1, -1}) {
                    // Swapping the axes and flipping the signs turns one delta into eight
                    // directions. With {17, 6}, Swap set, SignX = -1 and SignY = 1, the line goes
                    // to (-6, 17).
                    const int Dx = SignX * (Swap ? BaseDy : BaseDx), Dy = SignY * (Swap ? BaseDx : BaseDy);
                    SCOPED_TRACE(testing::Message() << "to " << Dx << "," << Dy);
                    const std::set<std::pair<int, int>> Pixels = LinePixels(Dx, Dy);

                    const int Length = std::max(std::abs(Dx), std::abs(Dy));
                    // The start is painted and the end is not, so the count equals the longer
                    // side: 17 pixels for (17, 6).
                    EXPECT_EQ(static_cast<int>(Pixels.size()), Length);
                    EXPECT_TRUE(Pixels.contains({0, 0}));
                    EXPECT_FALSE(Pixels.contains({Dx, Dy}));
                    // One pixel per step along the major axis, each touching the one before,
                    // the last one touching the end point.
                    std::vector<std::pair<int, int>> Walk(Pixels.begin(), Pixels.end());
                    const bool XMajor = std::abs(Dx) >= std::abs(Dy);
                    // The set is ordered by x and then y, which is not the drawing order for lines
                    // that run left or up. Multiplying by the sign puts the start first in each
                    // direction.
                    std::sort(Walk.begin(), Walk.end(), [&](const auto& A, const auto& B) {
                        return XMajor ? A.first * SignX < B.first * SignX : A.second * SignY < B.second * SignY;
                    });
                    // The end point is not painted, but adding it to the walk makes the loop check
                    // that the last painted pixel touches it.
                    Walk.push_back({Dx, Dy});
                    for (std::size_t I = 1; I < Walk.size(); ++I) {
                        // The larger of the two coordinate differences must be exactly 1, so a
                        // diagonal neighbour counts as touching while a gap of 2 fails.
                        EXPECT_EQ(std::max(std::abs(Walk[I].first - Walk[I - 1].first),
                                           std::abs(Walk[I].second - Walk[I - 1].second)),
                                  1)
                            << "step " << I;
                    }

                    // Applies to each pixel of the base line the same swap and signs as to its
                    // delta. The sets match only if rounding is symmetric about the start:
                    // rounding halves down would turn 0.5 into 0 but -0.5 into -1, and the
                    // mirrored {16, 8} line would differ.
                    std::set<std::pair<int, int>> Mirrored;
                    for (const auto& [X, Y] : Base) {
                        const int MX = SignX * (Swap ? Y : X), MY = SignY * (Swap ? X : Y);
                        Mirrored.insert({MX, MY});
                    }
                    EXPECT_EQ(Pixels, Mirrored);
                }
    }
}

TEST(CanvasClipping, ClippedDrawingMatchesTheSameDrawingOnALargerBitmap)
{
    struct TShape {
        const char* Name;
        bool IsLine; // else a rectangle
        int X1, Y1, X2, Y2;
    };
    // On an 8 x 6 bitmap.
    const TShape Shapes[] = {
        {"line across left and right", true, -5, 2, 12, 4},   {"line across top and bottom", true, 3, -4, 5, 9},
        {"line from outside top right", true, 10, -3, -3, 8}, {"line into the bottom right", true, 2, 1, 15, 9},
        {"line along the bottom edge", true, -4, 5, 11, 5},   {"rectangle over top left", false, -3, -2, 5, 4},
        {"rectangle over bottom right", false, 4, 3, 12, 9},  {"rectangle over everything", false, -1, -2, 9, 7},
    };
    // Offset moves the whole shape, so the same shape can be drawn at its own place on the small
    // bitmap and inside the margin of the large one.
    const auto Draw = [](TCanvas& Canvas, const TShape& Shape, int Offset) {
        if (Shape.IsLine) {
            Canvas.MoveTo(Shape.X1 + Offset, Shape.Y1 + Offset);
            Canvas.LineTo(Shape.X2 + Offset, Shape.Y2 + Offset);
        } else {
            Canvas.Rectangle(Shape.X1 + Offset, Shape.Y1 + Offset, Shape.X2 + Offset, Shape.Y2 + Offset);
        }
    };
    // The margin must hold everything that the small bitmap cuts off, or the reference would be
    // clipped too. Shape coordinates run from -5 to 15 and a pen of width 5 adds 2 on each side,
    // which stays within 20 pixels of the 8 x 6 area. Larger shapes or pens need a larger margin.
    constexpr int Width = 8, Height = 6, Margin = 20;
    for (const TShape& Shape : Shapes)
        for (const int PenWidth : {1, 2, 3, 5}) {
            SCOPED_TRACE(testing::Message() << Shape.Name << ", pen width " << PenWidth);
            TBitmap Small(Width, Height), Large(Width + 2 * Margin, Height + 2 * Margin);
            TCanvas SmallCanvas(Small), LargeCanvas(Large);
            for (TCanvas* Canvas : {&SmallCanvas, &LargeCanvas}) {
                Canvas->Pen.Width = PenWidth;
                Canvas->Brush.Color = BrushColor;
            }
            Draw(SmallCanvas, Shape, 0);
            Draw(LargeCanvas, Shape, Margin);

            TBitmap Cropped(Width, Height);
            // Cuts the middle out of the large bitmap: its pixel (20, 20) becomes (0, 0), matching
            // the offset used for drawing.
            for (int Y = 0; Y < Height; ++Y)
                for (int X = 0; X < Width; ++X)
                    Cropped.SetPixel(X, Y, Large.Pixel(X + Margin, Y + Margin));
            EXPECT_EQ(Picture(Small), Picture(Cropped));
        }
}

TEST(CanvasClipping, HugeCoordinatesAndWidthsClipExactly)
{
    // Each end fits an int, but the distance from -Big to Big is 2^31, one more than an int can
    // hold, so the line arithmetic has to be wider than the coordinates.
    constexpr int Big = 1 << 30;
    const TPicture Nothing = {"....", "....", "....", "...."};
    // In "steep with a half step", row 0 lies 2^30 steps into 2^31, exactly half way from x = 1 to
    // x = 2, and keeps column 1; row 1 is just past the half and takes column 2. In "rectangle
    // edge inside" only the left border, column 2, crosses the bitmap, so column 3 is fill.
    // "Rectangle two rows high" covers rows 1 and 2, both of them border, so no brush colour
    // shows.
    ExpectPictures({
        {"row across the int range", Line(INT_MIN, 1, INT_MAX, 1), {"....", "####", "....", "...."}},
        {"row back across the int range", Line(INT_MAX, 2, INT_MIN, 2), {"....", "....", "####", "...."}},
        {"diagonal across the int range", Line(INT_MIN, INT_MIN, INT_MAX, INT_MAX), {"#...", ".#..", "..#.", "...#"}},
        {"diagonal from -2^30 to 2^30", Line(-Big, -Big, Big, Big), {"#...", ".#..", "..#.", "...#"}},
        // Row 0 is the exact half way point of the x step, which rounds towards the start.
        {"steep with a half step", Line(1, -Big, 2, Big), {".#..", "..#.", "..#.", "..#."}},
        {"passing below", Line(-Big, 5, Big, 7), Nothing},
        {"widest pen", Line(0, 0, 1, 0, INT_MAX), {"####", "####", "####", "####"}},
        {"widest pen far to the left", Line(INT_MIN, INT_MIN, INT_MIN, INT_MAX, INT_MAX), Nothing},
        {"rectangle around everything", Rect(INT_MIN, INT_MIN, INT_MAX, INT_MAX), {"oooo", "oooo", "oooo", "oooo"}},
        {"rectangle reversed", Rect(INT_MAX, INT_MAX, INT_MIN, INT_MIN), {"oooo", "oooo", "oooo", "oooo"}},
        {"rectangle edge inside", Rect(2, INT_MIN, INT_MAX, INT_MAX), {"..#o", "..#o", "..#o", "..#o"}},
        {"rectangle two rows high", Rect(-Big, 1, Big, 3), {"....", "####", "####", "...."}},
        {"rectangle with the widest pen", Rect(0, 0, 4, 4, INT_MAX), {"####", "####", "####", "####"}},
        {"rectangle far away", Rect(INT_MAX - 3, INT_MIN, INT_MAX, INT_MIN + 3, INT_MAX), Nothing},
    });
}

TEST(CanvasRectangle, OutlinesWithThePenAndFillsWithTheBrush)
{
    // The right and bottom coordinates are excluded: (1, 1) to (6, 5) covers columns 1 to 5 and
    // rows 1 to 4. The swapped cases expect this same picture, so the corners must be put in order
    // before the larger ones are excluded.
    const TPicture Width1 = {".......", ".#####.", ".#ooo#.", ".#ooo#.", ".#####.", "......."};
    ExpectPictures({
        {"width 1", Rect(1, 1, 6, 5), Width1},
        {"corners swapped in x", Rect(6, 1, 1, 5), Width1},
        {"corners swapped in y", Rect(1, 5, 6, 1), Width1},
        {"corners swapped in both", Rect(6, 5, 1, 1), Width1},
        // Width 2 reaches one pixel left and up of the border, which is cut off: the outline
        // is one pixel thick on the left and top, two on the right and bottom.
        {"width 2", Rect(1, 1, 6, 5, 2), {".......", ".#####.", ".#oo##.", ".#####.", ".#####.", "......."}},
        {"width 3", Rect(0, 0, 7, 6, 3), {"#######", "#######", "##ooo##", "##ooo##", "#######", "#######"}},
        {"one interior pixel", Rect(2, 1, 5, 4), {".......", "..###..", "..#o#..", "..###..", "......."}},
        {"all outline", Rect(2, 1, 4, 3), {".......", "..##...", "..##...", "......."}},
        {"one column", Rect(2, 1, 3, 4), {".......", "..#....", "..#....", "..#....", "......."}},
        {"no columns", Rect(2, 1, 2, 4), {".......", ".......", ".......", ".......", "......."}},
        {"no rows", Rect(1, 3, 6, 3), {".......", ".......", ".......", ".......", "......."}},
    });
}

TEST(CanvasPosition, MovesWithMoveToLineToAndTextOutOnly)
{
    TBitmap Bitmap(10, 10);
    TCanvas Canvas(Bitmap);
    EXPECT_EQ(Canvas.PenPos(), (TPoint{0, 0}));
    Canvas.MoveTo(3, 4);
    EXPECT_EQ(Canvas.PenPos(), (TPoint{3, 4}));
    // The position keeps the end point exactly as given, even far outside the 10 x 10 bitmap;
    // clipping affects pixels only.
    Canvas.LineTo(INT_MIN, INT_MAX);
    EXPECT_EQ(Canvas.PenPos(), (TPoint{INT_MIN, INT_MAX}));
    Canvas.LineTo(7, 1);
    EXPECT_EQ(Canvas.PenPos(), (TPoint{7, 1}));
    Canvas.Rectangle(0, 0, 5, 5);
    EXPECT_EQ(Canvas.PenPos(), (TPoint{7, 1}));
    // Text starts at its own coordinates, not at the pen, and leaves the pen at the right end of
    // the text on the same y. The expected x is measured with TextWidth because it depends on the
    // font.
    Canvas.TextOut(-2, 3, "Ab");
    EXPECT_EQ(Canvas.PenPos(), (TPoint{-2 + Canvas.TextWidth("Ab"), 3}));
    // Past the largest column the position stops there.
    Canvas.TextOut(INT_MAX - 1, 5, "Ab");
    EXPECT_EQ(Canvas.PenPos(), (TPoint{INT_MAX, 5}));
}

// Logs what the canvas reports, tracer calls and changes alike, in order.
class TRecorder : public TCanvasTracer {
public:
    // Public so that a test's OnChange handler can append to the same list; two separate logs
    // could not show which report came first.
    std::vector<std::string> Log;

    void Rectangle(int X1, int Y1, int X2, int Y2, const TPen& Pen, const TBrush& Brush) override
    {
        // Coordinates are logged as they arrive, and the colour is cast to int so that it can be
        // joined with the width: "rectangle 1,1,6,5 pen " is followed by the colour number, a
        // comma and the width.
        Log.push_back("rectangle " + Numbers({X1, Y1, X2, Y2}) + " pen " + Numbers({int(Pen.Color), Pen.Width}) +
                      " brush " + Numbers({int(Brush.Color)}));
    }
    void Line(TPoint From, TPoint To, const TPen& Pen) override
    {
        Log.push_back("line " + Numbers({From.X, From.Y, To.X, To.Y}) + " pen " + Numbers({int(Pen.Color), Pen.Width}));
    }
    void Text(int X, int Y, const std::string& Text, const TFont& Font) override
    {
        Log.push_back("text " + Numbers({X, Y}) + " " + Text + " font " + Font.Name + " " +
                      Numbers({Font.Height, int(Font.Color)}));
    }

private:
    // Joins the values with commas and no spaces, so {3, -4} gives "3,-4" and an empty list gives
    // an empty string. The expected strings in the test below are written in this format.
    static std::string Numbers(std::initializer_list<int> Values)
    {
        std::string Text;
        for (const int Value : Values) {
            if (!Text.empty()) Text += ',';
            Text += std::to_string(Value);
        }
        return Text;
    }
};

TEST(CanvasReports, TracerHearsEveryDrawingCallUnclippedBeforeTheChange)
{
    TBitmap Bitmap(5, 5);
    TCanvas Canvas(Bitmap);
    TRecorder Recorder;
    Canvas.Tracer = &Recorder;
    // Goes into the recorder's own log, so each "changed" entry shows whether it came before or
    // after the tracer call for the same drawing.
    Canvas.OnChange = [&] { Recorder.Log.push_back("changed"); };

    Canvas.Pen = {clRed, 7};
    Canvas.Brush = {clGreen};
    Canvas.Font.Height = 20;
    Canvas.Font.Color = clBlue;
    // MoveTo leaves no entry of its own; it shows only as the start point of the first logged
    // line.
    Canvas.MoveTo(-3, 4);
    Canvas.LineTo(INT_MAX, -5);
    Canvas.Rectangle(10, 20, -30, INT_MIN);
    Canvas.TextOut(-100, 2000000000, "Hi");
    Canvas.LineTo(0, 0);

    const std::string Pen = " pen " + std::to_string(int(clRed)) + ",7";
    // TextOut moves the pen to the end of the text, and the last LineTo starts from there. This
    // holds although the text lies wholly outside the 5 x 5 bitmap.
    const std::string TextEnd = std::to_string(-100 + Canvas.TextWidth("Hi")) + ",2000000000";
    const std::vector<std::string> Expected = {
        "line -3,4,2147483647,-5" + Pen,
        "changed",
        "rectangle 10,20,-30,-2147483648" + Pen + " brush " + std::to_string(int(clGreen)),
        "changed",
        "text -100,2000000000 Hi font " + std::string(DefaultFontName) + " 20," + std::to_string(int(clBlue)),
        "changed",
        "line " + TextEnd + ",0,0" + Pen,
        "changed",
    };
    EXPECT_EQ(Recorder.Log, Expected);
}

TEST(CanvasReports, OnChangeFollowsEveryCallThatMayDrawWithTheDrawingDone)
{
    TBitmap Bitmap(6, 6);
    TCanvas Canvas(Bitmap);
    Canvas.Brush.Color = BrushColor;
    std::vector<TColor> SeenAtChange;
    // Reads a pixel at the moment of the call, so the recorded colour proves that the drawing was
    // already on the bitmap when the handler ran.
    Canvas.OnChange = [&] { SeenAtChange.push_back(Bitmap.ColorAt(1, 1)); };

    Canvas.MoveTo(1, 1);
    EXPECT_TRUE(SeenAtChange.empty());
    Canvas.LineTo(4, 4);
    Canvas.Rectangle(0, 0, 6, 6);
    Canvas.Rectangle(2, 2, 2, 5); // empty: still reported
    Canvas.TextOut(1, 1, " ");
    Canvas.TextWidth("x");
    Canvas.TextHeight("x");
    // The line starts at (1, 1) and paints it black, and the rectangle then fills it with the
    // brush. The empty rectangle leaves it alone, and the space paints its box in the brush
    // colour. Four entries also mean that MoveTo, TextWidth and TextHeight reported nothing.
    const std::vector<TColor> Expected = {clBlack, BrushColor, BrushColor, BrushColor};
    EXPECT_EQ(SeenAtChange, Expected);
}

TEST(CanvasText, PaintsAnOpaqueBoxAsWideAsTheTextAndAsHighAsTheCell)
{
    struct TCase {
        const char* Text;
        int X, Y;
    };
    // " " has no glyph pixels; "HH" is drawn in the brush colour so its glyphs blend in.
    const TCase Cases[] = {{" ", 2, 3}, {"HH", 4, 1}, {"HH", -3, -2}, {" ", 30, 20}};
    for (const TCase& Case : Cases) {
        SCOPED_TRACE(testing::Message() << '"' << Case.Text << "\" at " << Case.X << "," << Case.Y);
        TBitmap Bitmap(32, 24);
        TCanvas Canvas(Bitmap);
        Canvas.Brush.Color = BrushColor;
        Canvas.Font.Color = BrushColor;
        // Measured on the same canvas and font that draw the text, so the expected box follows the
        // font instead of fixed numbers.
        const int Width = Canvas.TextWidth(Case.Text), Height = Canvas.TextHeight(Case.Text);
        ASSERT_GT(Width, 0);
        ASSERT_GT(Height, 0);
        // With a height of at most 19, the box that starts at row 3 ends by row 21, so the 24-row
        // bitmap keeps white rows below it and a box drawn too high would be noticed.
        ASSERT_LT(Height, 20);
        Canvas.TextOut(Case.X, Case.Y, Case.Text);
        for (int Y = 0; Y < Bitmap.Height(); ++Y)
            for (int X = 0; X < Bitmap.Width(); ++X) {
                // Left and top are included, right and bottom are not. The boxes at (-3, -2) and
                // (30, 20) start outside or near the edge, and the loop checks just their part on
                // the bitmap.
                const bool InBox = X >= Case.X && X < Case.X + Width && Y >= Case.Y && Y < Case.Y + Height;
                ASSERT_EQ(Bitmap.ColorAt(X, Y), InBox ? BrushColor : clWhite) << X << "," << Y;
            }
    }
}

TEST(CanvasText, DrawsTheGlyphsInTheFontColourOverTheBox)
{
    TBitmap Bitmap(40, 30);
    TCanvas Canvas(Bitmap);
    Canvas.Brush.Color = BrushColor;
    Canvas.Font.Color = clRed;
    Canvas.TextOut(0, 0, "HH");
    int Glyph = 0, Background = 0;
    for (int Y = 0; Y < Canvas.TextHeight("HH"); ++Y)
        for (int X = 0; X < Canvas.TextWidth("HH"); ++X) {
            const TColor Color = Bitmap.ColorAt(X, Y);
            // Each comparison adds 1 when true, so the two counters sort the pixels of the box by
            // colour.
            Glyph += Color == clRed;
            Background += Color == BrushColor;
        }
    EXPECT_GT(Glyph, 0);
    EXPECT_GT(Background, 0);
    // The sum reaches the full area only if each pixel of the box has exactly one of the two
    // colours; a blended shade at a glyph edge would be counted by neither and fail here.
    EXPECT_EQ(Glyph + Background, Canvas.TextWidth("HH") * Canvas.TextHeight("HH"));
}

TEST(Rect, IntersectionHoldsThePixelsOfBothAndIsEmptyWhenTheyShareNone)
{
    // Lies outside the int range, so the table compiles only while TRect keeps its coordinates in
    // a wider type.
    constexpr std::int64_t Far = std::int64_t{INT_MAX} + 10;
    const struct {
        TRect A, B, Expected;
        bool Empty;
    } Cases[] = {
        {{0, 0, 10, 10}, {5, 2, 20, 8}, {5, 2, 10, 8}, false},
        {{0, 0, 10, 10}, {2, 3, 4, 5}, {2, 3, 4, 5}, false},      // one inside the other
        {{0, 0, 10, 10}, {10, 0, 20, 10}, {10, 0, 10, 10}, true}, // side by side: no pixel shared
        {{0, 0, 10, 10}, {3, 12, 5, 15}, {3, 12, 5, 10}, true},
        {{0, 0, 10, 10}, {4, 4, 4, 9}, {4, 4, 4, 9}, true}, // no columns
        {{-Far, -Far, Far, Far}, {0, 0, 7, 3}, {0, 0, 7, 3}, false},
    };
    for (const auto& Case : Cases) {
        // The result takes the larger left and top and the smaller right and bottom. For {0, 0,
        // 10, 10} and {3, 12, 5, 15} that is {3, 12, 5, 10}, whose bottom lies above its top; such
        // a result is kept as it is and counts as empty.
        const TRect Both = Intersection(Case.A, Case.B);
        EXPECT_EQ(Both, Case.Expected);
        EXPECT_EQ(Intersection(Case.B, Case.A), Both);
        EXPECT_EQ(Both.Empty(), Case.Empty);
        // For {3, 12, 5, 10} the width is 2, so the product is 0 only if Height gives 0 for
        // reversed edges and not -2.
        EXPECT_EQ(Both.Width() * Both.Height() == 0, Case.Empty);
    }
}

} // namespace
