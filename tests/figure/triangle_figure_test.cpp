// SPDX-License-Identifier: MIT
#include "components/form.h"
#include "components/image.h"
#include "figure/triangle_figure.h"
#include "support/recording_tracer.h"
#include "usercoords/program_mapping.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Draws the triangle figure on an image inside a form, then compares the recorded canvas calls,
// the image's description and its pixels with expected values. FigureHost joins form, image and
// tracer, and its Click() makes one drawing run; small helpers turn a TFigureCase into the texts
// to compare. Colors are held as decimal text because the tracer's records are strings. The user
// window and scales are namespace variables, shared by all hosts, so a test reads what the latest
// run left there.
const std::string White = std::to_string(TColor(clWhite));
const std::string Blue = std::to_string(TColor(clBlue));
const std::string Red = std::to_string(TColor(clRed));

// A form whose client area holds one image aligned to it, as the program's window has.
class FigureHost {
public:
    // The image gets no size of its own: alClient makes it fill the form, so SetClientSize decides
    // the size the figure is drawn at. The canvas is given only the tracer's address, so the
    // tracer must outlive the drawing.
    explicit FigureHost(int Width, int Height)
    {
        Image.Align = alClient;
        Form.InsertControl(Image);
        Form.SetClientSize(Width, Height);
        Image.Canvas().Tracer = &Tracer;
    }

    void Click() { figure::Triangle(Form, Image); }

    TForm Form;
    TImage Image;
    TRecordingTracer Tracer;
};

// Points are column, row pairs; an axis holds its start, then its end. Fractions are cut off, not
// rounded: at width 270, B's x of 10 lies 50 units into a window of 110, and 50 * 270 / 110 =
// 122.7 gives column 122. Labels keep a fixed pixel distance from their vertices at every size: A
// by (-5, 10), B by (0, -25), C by (5, 0).
struct TFigureCase {
    int Width;
    int Height;
    // The axes' ends, the vertices A, B, C, and the labels' corners.
    int XAxis[4], YAxis[4], A[2], B[2], C[2], LabelA[2], LabelB[2], LabelC[2];
};

// The array references carry their length in the type, so passing a four-number axis as a point
// does not compile.
std::string Line(const int (&P)[2], const int (&Q)[2], const std::string& Color, int Width)
{
    return "line " + std::to_string(P[0]) + " " + std::to_string(P[1]) + " " + std::to_string(Q[0]) + " " +
           std::to_string(Q[1]) + " " + Color + " " + std::to_string(Width);
}

std::string Axis(const int (&E)[4])
{
    return "line " + std::to_string(E[0]) + " " + std::to_string(E[1]) + " " + std::to_string(E[2]) + " " +
           std::to_string(E[3]) + " " + Blue + " 1";
}

std::string Pixel(const int (&P)[2])
{
    return "column " + std::to_string(P[0]) + ", row " + std::to_string(P[1]);
}

// What a screen reader is told of the figure drawn at a case's size: the axes cross at the
// vertical axis's column and the horizontal axis's row.
std::string Description(const TFigureCase& Case)
{
    const int Origin[2] = {Case.YAxis[0], Case.XAxis[1]};
    return "Figure on " + std::to_string(Case.Width) + " \u00D7 " + std::to_string(Case.Height) +
           " pixels: blue axes crossing at (0, 0), " + Pixel(Origin) + "; red triangle A (\u221220, \u221210) at " +
           Pixel(Case.A) + ", B (10, 50) at " + Pixel(Case.B) + ", C (50, 25) at " + Pixel(Case.C) + ".";
}

std::string Label(const char* Letter, const int (&P)[2])
{
    return std::string("text ") + Letter + " " + std::to_string(P[0]) + " " + std::to_string(P[1]) + " " + Red + " 20";
}

TEST(TriangleFigure, DrawsTheSameCallsAtEverySize)
{
    const TFigureCase Cases[] = {
        {270,
         275,
         {12, 200, 257, 200},
         {98, 262, 98, 12},
         {49, 225},
         {122, 75},
         {220, 137},
         {44, 235},
         {122, 50},
         {225, 137}},
        {110, 110, {5, 80, 105, 80}, {40, 105, 40, 5}, {20, 90}, {50, 30}, {90, 55}, {15, 100}, {50, 5}, {95, 55}},
        {300,
         200,
         {13, 145, 286, 145},
         {109, 190, 109, 9},
         {54, 163},
         {136, 54},
         {245, 100},
         {49, 173},
         {136, 29},
         {250, 100}},
        {269,
         274,
         {12, 199, 256, 199},
         {97, 261, 97, 12},
         {48, 224},
         {122, 74},
         {220, 136},
         {43, 234},
         {122, 49},
         {225, 136}},
        {540,
         550,
         {24, 400, 515, 400},
         {196, 525, 196, 25},
         {98, 450},
         {245, 150},
         {441, 275},
         {93, 460},
         {245, 125},
         {446, 275}},
    };
    for (const TFigureCase& Case : Cases) {
        FigureHost Host(Case.Width, Case.Height);
        Host.Click();
        // Listed in drawing order and compared as a whole, so an extra, missing or reordered call
        // fails too. The rectangle's pen width is 1 because each case starts with a new host.
        const std::vector<std::string> Expected = {
            "rectangle 0 0 " + std::to_string(Case.Width) + " " + std::to_string(Case.Height) + " " + White + " 1 " +
                White,
            Axis(Case.XAxis),
            Axis(Case.YAxis),
            Line(Case.A, Case.B, Red, 2),
            Line(Case.B, Case.C, Red, 2),
            Line(Case.A, Case.C, Red, 2),
            Label("A", Case.LabelA),
            Label("B", Case.LabelB),
            Label("C", Case.LabelC),
        };
        EXPECT_EQ(Host.Tracer.Calls, Expected) << Case.Width << "x" << Case.Height;
        // What was drawn, where the lines were drawn to.
        EXPECT_EQ(Host.Image.AccessibleDescription(), Description(Case));

        // The surface follows the image, so nothing of the figure is lost at any size.
        const TBitmap& Surface = *Host.Image.Picture();
        // Asserted, so a surface of the wrong size ends the test before pixels outside it are
        // asked for.
        ASSERT_EQ(Surface.Width(), Case.Width);
        ASSERT_EQ(Surface.Height(), Case.Height);
        // The four sampled points are starts of expected lines: the two axes, A for AB and AC, B
        // for BC.
        EXPECT_EQ(Surface.ColorAt(Case.XAxis[0], Case.XAxis[1]), clBlue);
        EXPECT_EQ(Surface.ColorAt(Case.YAxis[0], Case.YAxis[1]), clBlue);
        EXPECT_EQ(Surface.ColorAt(Case.A[0], Case.A[1]), clRed);
        EXPECT_EQ(Surface.ColorAt(Case.B[0], Case.B[1]), clRed);
    }
}

TEST(TriangleFigure, TellsTheDescriptionInWordsAScreenReaderSays)
{
    // Written out rather than built with Description(), so a mistake in that helper cannot hide
    // here.
    const std::string Said =
        "Figure on 270 \u00D7 275 pixels: blue axes crossing at (0, 0), column 98, row 200; red triangle "
        "A (\u221220, \u221210) at column 49, row 225, B (10, 50) at column 122, row 75, C (50, 25) at column "
        "220, row 137.";
    FigureHost Host(270, 275);
    Host.Click();
    EXPECT_EQ(Host.Image.AccessibleDescription(), Said);
    // The next click lands the same and says the same, to an image told something else between.
    Host.Image.SetAccessibleDescription("Click on me!");
    Host.Click();
    EXPECT_EQ(Host.Image.AccessibleDescription(), Said);
}

TEST(TriangleFigure, LeavesTheCanvasSettingsForTheNextClick)
{
    FigureHost Host(270, 275);
    Host.Click();
    const TCanvas& Canvas = Host.Image.Canvas();
    EXPECT_EQ(Canvas.Brush.Color, clWhite);
    EXPECT_EQ(Canvas.Pen.Color, clRed);
    EXPECT_EQ(Canvas.Pen.Width, 2);
    EXPECT_EQ(Canvas.Font.Color, clRed);
    EXPECT_EQ(Canvas.Font.Height, 20);
    // The last label, C, is written at (225, 137), and the pen ends up to its right by the text's
    // width.
    EXPECT_EQ(Canvas.PenPos(), (TPoint{225 + Canvas.TextWidth("C"), 137}));

    // Held by value, so the first picture is still there to compare after the second run.
    const TBitmap First = *Host.Image.Picture();
    // Without this, front() would still be the first click's rectangle, with pen width 1.
    Host.Tracer.Calls.clear();
    Host.Click();
    // The second clearing rectangle is outlined with the width the first click left.
    EXPECT_EQ(Host.Tracer.Calls.front(), "rectangle 0 0 270 275 " + White + " 2 " + White);
    // The wider outline changes no pixel of the result, being white on white.
    EXPECT_EQ(*Host.Image.Picture(), First);
}

TEST(TriangleFigure, ClearsEveryEarlierPixelAfterAResize)
{
    FigureHost Host(270, 275);
    Host.Click();
    Host.Form.SetClientSize(260, 270);
    Host.Click();
    // A host that never had another size gives the picture to match.
    FigureHost Fresh(260, 270);
    Fresh.Click();
    EXPECT_EQ(*Host.Image.Picture(), *Fresh.Image.Picture()) << "no strip of the earlier figure is left";

    Host.Form.SetClientSize(540, 550);
    Host.Click();
    FigureHost Large(540, 550);
    Large.Click();
    EXPECT_EQ(*Host.Image.Picture(), *Large.Image.Picture());
}

TEST(TriangleFigure, AnEmptyImageDrawsEverythingAtTheOrigin)
{
    FigureHost Host(0, 0);
    Host.Click();
    // With no width or height, each mapped point falls on (0, 0).
    EXPECT_EQ(Host.Tracer.Calls[1], "line 0 0 0 0 " + Blue + " 1");
    // Index 6 follows the rectangle, two axes and three sides; the label keeps its pixel offset of
    // (-5, 10).
    EXPECT_EQ(Host.Tracer.Calls[6], "text A -5 10 " + Red + " 20");
    EXPECT_EQ(Host.Image.Picture()->Width(), 0);
}

TEST(TriangleFigure, SetsTheUserWindowEveryRun)
{
    FigureHost Host(110, 110);
    // Spoils the shared bound first, so the test fails unless the click sets it again.
    figure::XMin = 0;
    Host.Click();
    EXPECT_EQ(figure::XMin, -40);
    EXPECT_EQ(figure::XMax, 70);
    EXPECT_EQ(figure::YMin, -30);
    EXPECT_EQ(figure::YMax, 80);
    // 110 pixels over 70 - (-40) = 110 units.
    EXPECT_EQ(usercoords::ScaleX, 1.0);
}

} // namespace
