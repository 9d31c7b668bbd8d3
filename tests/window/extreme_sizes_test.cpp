// The program's window at the extremes of its client area: no pixels, one pixel, and the largest
// surface the program makes (16384 x 16384, 2^28 pixels, 1 GiB); and a surface that cannot be
// allocated, which is an error in the box while the old surface stays.

#include "app/main_window.h"
#include "support/figure_probes.h"
#include "window/window_test.h"

#include <QAbstractButton>
#include <QApplication>
#include <QMessageBox>
#include <QTest>
#include <QTimer>
#include <QWidget>
#include <QWindow>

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

class ExtremeSizes : public WindowTest {
protected:
    void SetUp() override
    {
        WindowTest::SetUp();
        App.CreateForm(Draw2D);
        Driver.Show(*Draw2D);
        Image().OnClick = [this, Triangle = Image().OnClick](TObject* Sender) {
            ++Runs;
            Triangle(Sender);
        };
    }

    TImage& Image() const { return *Draw2D->Image1; }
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
    int Runs = 0;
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

TEST_F(ExtremeSizes, ASurfaceThatCannotBeAllocatedIsReportedAndTheOldOneStays)
{
    const struct {
        const char* Name;
        int Width, Height;
        bool Fail;
    } Cases[] = {
        {"the system has no memory for it", 400, 300, true},
        {"more pixels than the largest surface", 16385, 16384, false},
    };
    for (const auto& Case : Cases) {
        SCOPED_TRACE(Case.Name);
        ClickAt(300, 200);
        const TBitmap Before = Picture();
        Person.Seen.clear();
        {
            std::optional<TFailingAllocation> Failing;
            if (Case.Fail) Failing.emplace(static_cast<std::size_t>(Case.Width) * Case.Height);
            Driver.ResizeClient(*Draw2D, Case.Width, Case.Height);
            Driver.Click(Image());
        }
        EXPECT_EQ(Person.Texts(), std::vector<std::string>{"Out of memory."});
        EXPECT_TRUE(Picture() == Before) << "the old surface stays as it was";

        ClickAt(320, 240);
        EXPECT_EQ(Person.Seen.size(), 1u);
    }
}

} // namespace
