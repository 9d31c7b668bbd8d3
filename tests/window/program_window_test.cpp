// SPDX-License-Identifier: MIT
// The program's window on real Qt windows: what it shows, which mouse gestures run Triangle, and
// how it follows resizes.

#include "forms/form_reader.h"
#include "graphics/stretch.h"
#include "qt/qimage_conversion.h"
#include "support/golden_image.h"
#include "window/program_window_fixture.h"

#include <QIcon>
#include <QScreen>
#include <QTest>
#include <QTimer>
#include <QWidget>
#include <QWindow>

#include <functional>
#include <ostream>
#include <set>

namespace {

// The figure as Triangle draws it on a client area of that size, made without a window.
TBitmap ReferenceFigure(int ClientWidth, int ClientHeight)
{
    TDraw2D Form;
    ReadForm(Form, Form.FormResource(), Form.FormResourceName());
    Form.SetClientSize(ClientWidth, ClientHeight);
    Form.Triangle(&Form);
    return *Form.Image1->Picture();
}

class ProgramWindow : public ProgramWindowTest {
protected:
    QPoint Centre() const { return Window().rect().center(); }
    TBitmap Picture() const { return *Image().Picture(); }
    TBitmap View() const { return Driver.View(*Draw2D); }
    // What the window's backing store holds: what was really painted, not a fresh rendering.
    TBitmap Painted() const;
};

TBitmap ProgramWindow::Painted() const
{
    const QImage Image = Handle().screen()->grabWindow(Window().winId()).toImage();
    TBitmap Bitmap(Image.width(), Image.height());
    for (int Y = 0; Y < Image.height(); ++Y)
        for (int X = 0; X < Image.width(); ++X)
            Bitmap.SetPixel(X, Y, Image.pixel(X, Y));
    return Bitmap;
}

TEST_F(ProgramWindow, HasTheFormsCaptionFrameColourAndTheProgramsIcon)
{
    const QWidget& Win = Window();
    EXPECT_EQ(Win.windowTitle(), "Triangle ");
    EXPECT_EQ(Win.frameGeometry(), QRect(167, 44, 278, 302)) << "the outer frame is placed and sized";
    EXPECT_EQ(Win.palette().color(QPalette::Window), QColor(Qt::white));
    const Qt::WindowFlags Flags = Win.windowFlags();
    EXPECT_TRUE(Flags.testFlags(Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint |
                                Qt::WindowMaximizeButtonHint | Qt::WindowCloseButtonHint));
    EXPECT_LT(Win.minimumSize().width(), Win.maximumSize().width()) << "sizeable";

    // The client area is the form's, and the image fills it.
    EXPECT_EQ(QSize(Draw2D->ClientWidth(), Draw2D->ClientHeight()), Win.size());
    EXPECT_EQ(WindowSystem.ControlWidget(Image()).geometry(), Win.rect());
    EXPECT_EQ(QRect(Image().Left(), Image().Top(), Image().Width(), Image().Height()), Win.rect());

    // The icon drawn for the program: white ground, blue axes, a red triangle, 16 colours.
    const QImage Icon = Win.windowIcon().pixmap(32, 32).toImage().convertToFormat(QImage::Format_RGB32);
    ASSERT_EQ(Icon.size(), QSize(32, 32));
    EXPECT_EQ(Icon.pixel(0, 0), 0xFFFFFFFFu);
    EXPECT_EQ(Icon.pixel(11, 5), 0xFF0000FFu) << "the vertical axis";
    EXPECT_EQ(Icon.pixel(20, 23), 0xFF0000FFu) << "the horizontal axis";
    EXPECT_EQ(Icon.pixel(14, 9), 0xFFFF0000u) << "vertex B";
    std::set<QRgb> Colours;
    for (int Y = 0; Y < 32; ++Y)
        for (int X = 0; X < 32; ++X)
            Colours.insert(Icon.pixel(X, Y));
    EXPECT_EQ(Colours, (std::set<QRgb>{0xFFFFFFFFu, 0xFF0000FFu, 0xFFFF0000u}));
}

TEST_F(ProgramWindow, ShowsTheGreetingStretchedOverTheClientAreaBeforeAnyClick)
{
    // The greeting was written while the form was built, on a surface of the image's design size.
    const TBitmap Greeting = Picture();
    ASSERT_EQ(Greeting.Width(), 270);
    ASSERT_EQ(Greeting.Height(), 275);
    EXPECT_GT(CountColour(Greeting, clBlack), 30);

    const TBitmap Expected = Stretched(Greeting, Draw2D->ClientWidth(), Draw2D->ClientHeight());
    EXPECT_TRUE(SameImage(View(), Expected, "greeting-view"));
    // The paint comes from the event loop; the comparison below says what it showed.
    static_cast<void>(QTest::qWaitFor([&] { return Painted() == Expected; }));
    EXPECT_TRUE(SameImage(Painted(), Expected, "greeting-painted"));
    EXPECT_EQ(Runs, 0);
}

struct TGestureCase {
    const char* Name;
    std::function<void(QWindow&, QPoint Centre)> Perform;
    int Runs;
};

const TGestureCase GestureCases[] = {
    {"LeftClick", [](QWindow& W, QPoint P) { QTest::mouseClick(&W, Qt::LeftButton, {}, P); }, 1},
    // Press, release, press, release at once: Qt makes the second press a double click.
    {"DoubleClick", [](QWindow& W, QPoint P) { QTest::mouseDClick(&W, Qt::LeftButton, {}, P); }, 1},
    {"TwoClicks",
     [](QWindow& W, QPoint P) {
         QTest::mouseClick(&W, Qt::LeftButton, {}, P);
         QTest::mouseClick(&W, Qt::LeftButton, {}, P);
     },
     2},
    {"RightClick", [](QWindow& W, QPoint P) { QTest::mouseClick(&W, Qt::RightButton, {}, P); }, 0},
    {"MiddleClick", [](QWindow& W, QPoint P) { QTest::mouseClick(&W, Qt::MiddleButton, {}, P); }, 0},
    {"PressInsideReleaseOutside",
     [](QWindow& W, QPoint P) {
         QTest::mousePress(&W, Qt::LeftButton, {}, P);
         QTest::mouseRelease(&W, Qt::LeftButton, {}, QPoint(-5, -5));
     },
     0},
};

void PrintTo(const TGestureCase& Case, std::ostream* Out)
{
    *Out << Case.Name;
}

class MouseGestures : public ProgramWindow, public testing::WithParamInterface<TGestureCase> {};

TEST_P(MouseGestures, RunTriangleOnceForEachLeftClickInside)
{
    const TBitmap Greeting = Picture();
    GetParam().Perform(Handle(), Centre());
    EXPECT_EQ(Runs, GetParam().Runs);
    EXPECT_EQ(Picture(),
              GetParam().Runs > 0 ? ReferenceFigure(Draw2D->ClientWidth(), Draw2D->ClientHeight()) : Greeting);
}

INSTANTIATE_TEST_SUITE_P(Window, MouseGestures, testing::ValuesIn(GestureCases),
                         [](const testing::TestParamInfo<TGestureCase>& Info) { return Info.param.Name; });

TEST_F(ProgramWindow, AClickRepaintsTheWindowWithTheFigure)
{
    QTest::mouseClick(&Handle(), Qt::LeftButton, {}, Centre());
    const TBitmap Figure = ReferenceFigure(Draw2D->ClientWidth(), Draw2D->ClientHeight());
    ASSERT_TRUE(SameImage(Picture(), Figure, "figure-surface"));
    EXPECT_GT(CountColour(Figure, clRed), 100);
    EXPECT_EQ(CountColour(Figure, clBlack), 0) << "the greeting is cleared";
    // The paint comes from the event loop; the comparison below says what it showed.
    static_cast<void>(QTest::qWaitFor([&] { return Painted() == Figure; }));
    EXPECT_TRUE(SameImage(Painted(), Figure, "figure-painted"));
}

TEST_F(ProgramWindow, FollowsAResizeAndDrawsForTheNewSizeOnTheNextClick)
{
    const TBitmap Greeting = Picture();
    // Neither size divides the other: rows and columns are both repeated and dropped.
    Driver.ResizeClient(*Draw2D, 400, 180);
    EXPECT_EQ(WindowSystem.ControlWidget(Image()).size(), QSize(400, 180));
    EXPECT_EQ(Picture(), Greeting) << "a resize draws nothing";
    const TBitmap Stretch = Stretched(Greeting, 400, 180);
    EXPECT_TRUE(SameImage(View(), Stretch, "resized-view"));
    // The paint comes from the event loop; the comparison below says what it showed.
    static_cast<void>(QTest::qWaitFor([&] { return Painted() == Stretch; }));
    EXPECT_TRUE(SameImage(Painted(), Stretch, "resized-painted"));

    Driver.Click(Image());
    EXPECT_EQ(Runs, 1);
    EXPECT_TRUE(SameImage(Picture(), ReferenceFigure(400, 180), "resized-figure-surface"));
    EXPECT_TRUE(SameImage(View(), Picture(), "resized-figure-view"));
}

TEST_F(ProgramWindow, ClosingTheMainWindowEndsRun)
{
    bool TimedOut = false;
    QTimer::singleShot(0, &Window(), [this] { Window().close(); });
    // Only a failure waits this long.
    QTimer Fallback;
    QObject::connect(&Fallback, &QTimer::timeout, [&] {
        TimedOut = true;
        QCoreApplication::exit(1);
    });
    Fallback.start(10000);
    EXPECT_EQ(WindowSystem.Run(*Draw2D), 0);
    EXPECT_FALSE(TimedOut);
    EXPECT_FALSE(Window().isVisible());
}

} // namespace
