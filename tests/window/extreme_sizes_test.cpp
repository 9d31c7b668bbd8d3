// SPDX-License-Identifier: MIT
// The program's window at the extremes of its client area: no pixels, one pixel, and the largest
// surface the program makes (16384 x 16384, 2^28 pixels, 1 GiB); and a surface that cannot be
// had, which the click does without: it draws into the surface it has.

#include "forms/form_reader.h"
#include "graphics/bitmap_allocation.h"
#include "graphics/stretch.h"
#include "reference/reference_mapping.h"
#include "support/figure_probes.h"
#include "support/golden_image.h"
#include "support/recording_tracer.h"
#include "window/program_window_fixture.h"

#include <QAbstractButton>
#include <QApplication>
#include <QMessageBox>
#include <QMouseEvent>
#include <QTest>
#include <QTimer>
#include <QWidget>
#include <QWindow>

#include <algorithm>
#include <cstddef>
#include <optional>
#include <string>
#include <vector>

namespace {

// Makes the allocation of every surface of that many pixels fail while it lives.
class TFailingAllocation {
public:
    explicit TFailingAllocation(std::size_t Pixels)
    {
        BitmapAllocationFails = [Pixels](std::size_t Count) { return Count == Pixels; };
    }
    ~TFailingAllocation() { BitmapAllocationFails = nullptr; }
    TFailingAllocation(const TFailingAllocation&) = delete;
    TFailingAllocation& operator=(const TFailingAllocation&) = delete;
};

// The figure as a click draws it on an image and a client area of Width x Height pixels.
TBitmap FigureAt(int Width, int Height)
{
    TDraw2D Form;
    ReadForm(Form, Form.FormResource(), Form.FormResourceName());
    Form.SetClientSize(Width, Height);
    Form.Triangle(&Form);
    return *Form.Image1->Picture();
}

// The top left Width x Height pixels of Bitmap.
TBitmap Cropped(const TBitmap& Bitmap, int Width, int Height)
{
    TBitmap Result(Width, Height);
    for (int Y = 0; Y < Height; ++Y)
        for (int X = 0; X < Width; ++X)
            Result.SetPixel(X, Y, Bitmap.Pixel(X, Y));
    return Result;
}

// The start of the trace line of the figure's x axis on an image of Width x Height pixels, its
// ends from the independent model of the mapping.
std::string XAxisCall(int Width, int Height)
{
    const reference::TWindowOutcome Window = reference::SetUserWindow(Width, Height, -40, 70, -30, 80);
    const auto Row = reference::UserToScreenY(Window.State, 0).Pixel;
    return "line " + std::to_string(reference::UserToScreenX(Window.State, -35).Pixel) + " " + std::to_string(Row) +
           " " + std::to_string(reference::UserToScreenX(Window.State, 65).Pixel) + " " + std::to_string(Row) + " ";
}

class ExtremeSizes : public ProgramWindowTest {
protected:
    const TBitmap& Picture() const { return *Image().Picture(); }

    // Resizes the client area, clicks the image and checks that the figure was drawn anew at
    // that size: its telling pixels, and the picture's size.
    void ClickAt(int Width, int Height)
    {
        SCOPED_TRACE(testing::Message() << "a click at " << Width << " x " << Height);
        Driver.ResizeClient(*Draw2D, Width, Height);
        const int Before = Runs;
        Driver.Click(Image());
        EXPECT_EQ(Runs, Before + 1);
        ExpectFigure(Width, Height);
    }

    void ExpectFigure(int Width, int Height)
    {
        ASSERT_EQ(Picture().Width(), Width);
        ASSERT_EQ(Picture().Height(), Height);
        const std::vector<TFigureProbe> Probes = FigureProbes(Width, Height);
        EXPECT_FALSE(Probes.empty());
        for (const TFigureProbe& Probe : Probes)
            EXPECT_EQ(Picture().ColorAt(Probe.At.X, Probe.At.Y), Probe.Color) << Probe.Name;
    }

    TBoxWatcher Person;
};

TEST_F(ExtremeSizes, AClickDrawsTheFigureOnTheSmallestAndTheLargestImages)
{
    const struct {
        int Width, Height;
    } Cases[] = {{1, 1}, {1, 300}, {300, 1}, {16384, 16384}};
    for (const auto& Case : Cases)
        ClickAt(Case.Width, Case.Height);
    // The largest picture shows every part of the figure where it belongs.
    EXPECT_EQ(FigureProbes(16384, 16384).size(), 7u);
    EXPECT_EQ(Person.Texts(), std::vector<std::string>{});
}

// Where Qt finds no control under the pointer (Qt 6.8 finds none one pixel wide or high), it gives
// the press and the release to the window itself, which passes them on to the image they are on.
TEST_F(ExtremeSizes, AClickQtGivesTheWindowReachesTheImageUnderIt)
{
    const struct {
        int Width, Height;
    } Cases[] = {{1, 1}, {1, 300}, {300, 1}, {200, 150}};
    for (const auto& Case : Cases) {
        SCOPED_TRACE(testing::Message() << Case.Width << " x " << Case.Height);
        Driver.ResizeClient(*Draw2D, Case.Width, Case.Height);
        QWidget& Window = WindowSystem.FormWindow(*Draw2D);
        const QWidget& Control = WindowSystem.ControlWidget(Image());
        // The image's last pixel, in the window.
        const QPointF At = Control.mapTo(&Window, QPointF(Case.Width - 0.5, Case.Height - 0.5));
        const int Before = Runs;
        for (const QEvent::Type Type : {QEvent::MouseButtonPress, QEvent::MouseButtonRelease}) {
            const Qt::MouseButtons Held = Type == QEvent::MouseButtonPress ? Qt::LeftButton : Qt::NoButton;
            QMouseEvent Event(Type, At, At, Window.mapToGlobal(At), Qt::LeftButton, Held, Qt::NoModifier);
            QCoreApplication::sendEvent(&Window, &Event);
        }
        EXPECT_EQ(Runs, Before + 1);
        ExpectFigure(Case.Width, Case.Height);
    }
}

TEST_F(ExtremeSizes, AnImageWithoutPixelsCannotBeClickedAndItsFigureIsEmpty)
{
    const struct {
        int Width, Height;
    } Cases[] = {{0, 0}, {0, 250}, {250, 0}};
    for (const auto& Case : Cases) {
        SCOPED_TRACE(testing::Message() << Case.Width << " x " << Case.Height);
        Driver.ResizeClient(*Draw2D, Case.Width, Case.Height);
        ASSERT_EQ(Image().Width(), Case.Width);
        ASSERT_EQ(Image().Height(), Case.Height);
        const int Before = Runs;
        QTest::mouseClick(WindowSystem.FormWindow(*Draw2D).windowHandle(), Qt::LeftButton, {}, QPoint(0, 0));
        EXPECT_EQ(Runs, Before) << "a click on no pixels";

        // The handler itself copes with an image of no pixels: it maps onto it and draws nothing.
        App.HandleEvent([](TObject* Sender) { Draw2D->Triangle(Sender); }, Draw2D);
        EXPECT_EQ(Picture().Width(), Case.Width);
        EXPECT_EQ(Picture().Height(), Case.Height);
        EXPECT_EQ(Person.Texts(), std::vector<std::string>{});

        // Back to a size with pixels, the window is clicked and draws as before.
        ClickAt(200, 150);
    }
}

// A size whose surface cannot be had, because the system has no memory for it or because it has
// more pixels than the largest surface: no error. The surface keeps its size and the click draws
// into it as into a surface that never follows the image: the figure mapped to the image's size,
// clipped to the surface, shown stretched.
TEST_F(ExtremeSizes, ASurfaceThatCannotBeHadKeepsItsSizeAndTheClickDrawsIntoIt)
{
    const struct {
        const char* Name;
        int Width, Height;
        bool Fail;
    } Cases[] = {
        {"the system has no memory for it", 400, 300, true},
        {"more pixels than the largest surface", 16385, 16384, false},
    };
    constexpr int KeptWidth = 300, KeptHeight = 200;
    for (const auto& Case : Cases) {
        SCOPED_TRACE(Case.Name);
        // At the larger size every part of the figure lies beyond the kept surface, which the
        // click then only clears.
        for (const TFigureProbe& Probe : FigureProbes(Case.Width, Case.Height))
            ASSERT_FALSE(!Case.Fail && Probe.At.X < KeptWidth && Probe.At.Y < KeptHeight) << Probe.Name;
        const TBitmap Expected = Case.Fail ? Cropped(FigureAt(Case.Width, Case.Height), KeptWidth, KeptHeight)
                                           : TBitmap(KeptWidth, KeptHeight);
        ClickAt(KeptWidth, KeptHeight);
        Person.Seen.clear();
        TRecordingTracer Tracer;
        Image().Canvas().Tracer = &Tracer;
        {
            std::optional<TFailingAllocation> Failing;
            if (Case.Fail) Failing.emplace(static_cast<std::size_t>(Case.Width) * Case.Height);
            Driver.ResizeClient(*Draw2D, Case.Width, Case.Height);
            const int Before = Runs;
            Driver.Click(Image());
            EXPECT_EQ(Runs, Before + 1);
        }
        Image().Canvas().Tracer = nullptr;

        EXPECT_EQ(Person.Texts(), std::vector<std::string>{});
        ASSERT_EQ(Picture().Width(), KeptWidth);
        ASSERT_EQ(Picture().Height(), KeptHeight);
        EXPECT_TRUE(SameImage(Picture(), Expected, "unheld-size-surface"))
            << "the figure at the image's size, clipped to the surface";
        const std::string XAxis = XAxisCall(Case.Width, Case.Height);
        EXPECT_TRUE(std::any_of(Tracer.Calls.begin(), Tracer.Calls.end(),
                                [&](const std::string& Call) { return Call.starts_with(XAxis); }))
            << "mapped to the image's size: " << XAxis;
        if (Case.Fail) {
            EXPECT_TRUE(
                SameImage(Driver.View(*Draw2D), Stretched(Picture(), Case.Width, Case.Height), "unheld-size-view"))
                << "shown stretched";
        }

        // A size whose surface can be had gets it at the next click.
        ClickAt(320, 240);
        EXPECT_EQ(Person.Texts(), std::vector<std::string>{});
    }
}

} // namespace
