// SPDX-License-Identifier: MIT
#include "app/draw2d.h"
#include "forms/form_reader.h"
#include "support/recording_tracer.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// The window system's side of the image as a screen reader's bridge sees it: each text it is told
// has changed, as the control holds it then.
class TRecordingPeer : public TControlPeer {
public:
    void BoundsChanged(TControl&) override {}
    void Invalidate(TControl&) override {}
    void AccessibleTextChanged(TControl& Control, TAccessibleText Which) override
    {
        // Read back during the call, so a control that told its peer before storing the new text
        // would leave the old one in Told.
        Told.push_back(Which == TAccessibleText::Name ? "name: " + Control.AccessibleName()
                                                      : "description: " + Control.AccessibleDescription());
    }
    std::vector<std::string> Told;
};

// Reading the form does not run OnCreate, so Image1 has no surface until a test creates or draws
// one.
class MainWindow : public testing::Test {
protected:
    void SetUp() override { ReadForm(Form, Form.FormResource(), "draw2d.form"); }

    TDraw2D Form;
};

TEST_F(MainWindow, DescriptionBuildsTheWindowAndItsImage)
{
    EXPECT_EQ(Form.Name(), "Draw2D");
    EXPECT_EQ(Form.Caption, "Triangle ");
    EXPECT_EQ((TPoint{Form.Left(), Form.Top()}), (TPoint{167, 44}));
    EXPECT_EQ((TPoint{Form.Width(), Form.Height()}), (TPoint{278, 302}));
    EXPECT_EQ(Form.Color, clWhite);
    EXPECT_EQ(Form.Font.Height, -10);
    EXPECT_EQ(Form.Font.Name, "MS Sans Serif");
    EXPECT_FALSE(Form.Scaled);

    ASSERT_NE(Form.Image1, nullptr);
    EXPECT_EQ(Form.Image1->Name(), "Image1");
    EXPECT_EQ(Form.Image1->Owner(), &Form);
    EXPECT_EQ((TPoint{Form.Image1->Width(), Form.Image1->Height()}), (TPoint{270, 275}));
    EXPECT_EQ(Form.Image1->Align, alClient);
    EXPECT_TRUE(Form.Image1->Stretch);
    EXPECT_EQ(Form.Image1->Picture(), nullptr) << "the surface is made by the first drawing, not by loading";
}

TEST_F(MainWindow, OnCreateWritesTheGreetingOnANewSurface)
{
    TRecordingTracer Tracer;
    // Set before OnCreate to catch the greeting, and cleared straight after because the global
    // would otherwise outlive the local Tracer.
    DefaultCanvasTracer = &Tracer;
    Form.OnCreate(&Form);
    DefaultCanvasTracer = nullptr;

    ASSERT_NE(Form.Image1->Picture(), nullptr);
    const TBitmap& Surface = *Form.Image1->Picture();
    EXPECT_EQ(Surface.Width(), 270);
    EXPECT_EQ(Surface.Height(), 275);
    ASSERT_EQ(Tracer.Calls.size(), 1u);
    EXPECT_EQ(Tracer.Calls[0], "text Click on me! 100 100 " + std::to_string(TColor(clWindowText)) + " -11");

    TCanvas& Canvas = Form.Image1->Canvas();
    // Measured rather than fixed, as the width depends on the font found.
    const int Width = Canvas.TextWidth("Click on me!");
    EXPECT_EQ(Canvas.PenPos(), (TPoint{100 + Width, 100}));
    int Black = 0;
    for (int Y = 0; Y < Surface.Height(); ++Y)
        for (int X = 0; X < Surface.Width(); ++X) {
            const TColor Color = Surface.ColorAt(X, Y);
            if (Color == clWhite) continue;
            EXPECT_EQ(Color, clBlack) << X << "," << Y;
            EXPECT_TRUE(X >= 100 && X < 100 + Width && Y >= 100 && Y < 100 + Canvas.TextHeight("C"))
                << "ink outside the greeting's cell at " << X << "," << Y;
            ++Black;
        }
    // A blank surface would pass the loop above; this count proves that letters were drawn.
    EXPECT_GT(Black, 30);
}

TEST_F(MainWindow, ClickOnTheImageDrawsTheFigure)
{
    Form.OnCreate(&Form);
    Form.SetClientSize(270, 275);
    TRecordingTracer Tracer;
    // Attached after OnCreate, so the nine calls are the click's alone.
    Form.Image1->Canvas().Tracer = &Tracer;
    Form.Image1->Click();
    ASSERT_EQ(Tracer.Calls.size(), 9u);
    // With the user window -40..70 by -30..80, the point (-20, -10) falls on column 20 * 270 / 110
    // = 49.09, cut to 49, and row 90 * 275 / 110 = 225.
    EXPECT_EQ(Tracer.Calls[3], "line 49 225 122 75 " + std::to_string(TColor(clRed)) + " 2");
    EXPECT_EQ(Form.Image1->Picture()->ColorAt(110, 105), clWhite) << "the greeting is cleared";
}

TEST_F(MainWindow, TellsTheWindowSystemWhatTheImageShowsAfterEachChange)
{
    TRecordingPeer Peer;
    Form.Image1->SetPeer(&Peer);
    Form.OnCreate(&Form);
    EXPECT_EQ(Peer.Told, (std::vector<std::string>{"name: Drawing area", "description: Click on me!"}));

    Form.SetClientSize(270, 275);
    Peer.Told.clear();
    Form.Image1->Click();
    ASSERT_EQ(Peer.Told.size(), 1u);
    // Finding the text at position 0 makes this a prefix test; the rest of the description stays
    // open.
    EXPECT_EQ(Peer.Told[0].rfind("description: Figure on 270 \u00D7 275 pixels:", 0), 0u) << Peer.Told[0];

    // The same figure again is no change; a resize alone draws nothing and tells nothing.
    Form.Image1->Click();
    Form.SetClientSize(269, 274);
    EXPECT_EQ(Peer.Told.size(), 1u);
    Form.Image1->Click();
    ASSERT_EQ(Peer.Told.size(), 2u);
    // Column 90 * 269 / 110 = 220.09 is cut to 220. Row 55 * 274 / 110 is exactly 137 on paper,
    // but the expected 136 pins a computed value that falls just short before truncation.
    EXPECT_NE(Peer.Told[1].find("C (50, 25) at column 220, row 136."), std::string::npos) << Peer.Told[1];
    // Peer dies with this test body while Form, a fixture member, lives on, so the pointer is
    // taken back first.
    Form.Image1->SetPeer(nullptr);
}

TEST_F(MainWindow, MembersMapThroughTheImage)
{
    Form.SetClientSize(110, 110);
    Form.SetUserWindow(-40, 70, -30, 80);
    // 110 pixels over 110 units give one pixel a unit: -20 + 40 = 20. Rows count down from the top
    // bound, so 80 + 10 = 90.
    EXPECT_EQ(Form.UserToScreenX(-20), 20);
    EXPECT_EQ(Form.UserToScreenY(-10), 90);
    Form.DrawVertLine(-25, 75, 0, clBlue);
    // The pen rests at the line's second end, user (0, 75): column 0 + 40, row 80 - 75.
    EXPECT_EQ(Form.Image1->Canvas().PenPos(), (TPoint{40, 5}));
}

} // namespace
