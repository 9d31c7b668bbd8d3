// SPDX-License-Identifier: MIT
// The program's window under a long, seeded run of clicks, double clicks and resizes to client
// sizes from 0 x 0 to 4096 x 4096, through Qt's event route on its offscreen platform. After every
// click the figure's telling pixels have their colours (tests/support/figure_probes.h), no error
// box has come up, and at the end the program's resident memory is within 2 MiB of what it was
// after its first 100 clicks.
//
// The seed is printed; PIXLAND_SOAK_SEED sets another one.

#include "support/figure_probes.h"
#include "window/program_window_fixture.h"

#include <QAbstractButton>
#include <QApplication>
#include <QMessageBox>
#include <QTest>
#include <QTimer>
#include <QWidget>
#include <QWindow>

#include <malloc.h>

#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <map>
#include <random>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

namespace {

constexpr std::uint64_t DefaultSeed = 20240611;
constexpr int Clicks = 10000;
constexpr int DoubleClicks = 500;
constexpr int Resizes = 1000;
constexpr int LargestSide = 4096;
// Memory is first measured after this many clicks, once the toolkit's caches have filled.
constexpr int ClicksBeforeMeasuring = 100;
constexpr long AllowedChangeKiB = 2048;

enum class TAction { Click, DoubleClick, Resize };

std::uint64_t Seed()
{
    const char* const Text = std::getenv("PIXLAND_SOAK_SEED");
    return Text ? std::strtoull(Text, nullptr, 0) : DefaultSeed;
}

// The resident memory of this process, in KiB, as /proc/self/status tells it.
long ResidentKiB()
{
    std::ifstream Status("/proc/self/status");
    for (std::string Line; std::getline(Status, Line);)
        if (Line.starts_with("VmRSS:")) return std::stol(Line.substr(6));
    return -1;
}

class Soak : public ProgramWindowTest {
protected:
    int Below(int Bound) { return static_cast<int>(Random() % static_cast<std::uint64_t>(Bound)); }

    // A client side: mostly anything from 0 to LargestSide, and one time in 16 an edge of that
    // range, where the rules of clipping and the toolkit's limits change.
    int RandomSide()
    {
        static constexpr int Edges[] = {0, 1, 2, LargestSide - 1, LargestSide};
        return Below(16) == 0 ? Edges[Below(5)] : Below(LargestSide + 1);
    }

    // A left click, or a double click, somewhere on the client area; true when it lands on the
    // image. An image of no pixels cannot be clicked.
    bool Click(bool Double)
    {
        const int Width = Draw2D->ClientWidth(), Height = Draw2D->ClientHeight();
        const bool OnImage = Width > 0 && Height > 0;
        const QPoint At = OnImage ? QPoint(Below(Width), Below(Height)) : QPoint(0, 0);
        if (Double)
            QTest::mouseDClick(&Handle(), Qt::LeftButton, Qt::NoModifier, At);
        else
            QTest::mouseClick(&Handle(), Qt::LeftButton, Qt::NoModifier, At);
        if (OnImage) ++ExpectedRuns;
        return OnImage;
    }

    // What is wrong after a click, or empty.
    std::string Fault(bool OnImage)
    {
        std::ostringstream Out;
        if (Runs != ExpectedRuns)
            Out << "the figure was drawn " << Runs << " times instead of " << ExpectedRuns << "; ";
        if (!Person.Seen.empty()) Out << "an error box said \"" << Person.Seen.front().Text << "\"; ";
        const int Width = Image().Width(), Height = Image().Height();
        const TBitmap& Picture = *Image().Picture();
        if (OnImage && (Picture.Width() != Width || Picture.Height() != Height))
            Out << "the picture is " << Picture.Width() << " x " << Picture.Height() << "; ";
        if (!Out.str().empty() || !OnImage) return Out.str();

        if (ProbesSize != std::make_pair(Width, Height)) {
            Probes = FigureProbes(Width, Height);
            ProbesSize = {Width, Height};
        }
        for (const TFigureProbe& Probe : Probes) {
            ++Checked[Probe.Name];
            const TColor Color = Picture.ColorAt(Probe.At.X, Probe.At.Y);
            if (Color != Probe.Color)
                Out << Probe.Name << " at " << Probe.At.X << "," << Probe.At.Y << " is " << std::hex << Color
                    << " instead of " << Probe.Color << std::dec << "; ";
        }
        return Out.str();
    }

    // Resident memory at a fixed client size, after a click that gives the picture that size and
    // its repaint, with the memory that malloc keeps for reuse handed back: what the program
    // really holds, the same way before and after the run.
    long MeasuredKiB()
    {
        Driver.ResizeClient(*Draw2D, 270, 275);
        Click(false);
        EXPECT_EQ(Fault(true), "") << "at the measuring size";
        malloc_trim(0);
        return ResidentKiB();
    }

    std::mt19937_64 Random{Seed()};
    TBoxWatcher Person;
    int ExpectedRuns = 0;
    std::pair<int, int> ProbesSize{-1, -1};
    std::vector<TFigureProbe> Probes;
    std::map<std::string, int> Checked;
};

TEST_F(Soak, TenThousandClicksAmongResizesAndDoubleClicks)
{
    std::cout << "soak seed " << Seed() << " (PIXLAND_SOAK_SEED sets another)" << std::endl;
    std::vector<TAction> Actions(Clicks, TAction::Click);
    Actions.insert(Actions.end(), DoubleClicks, TAction::DoubleClick);
    Actions.insert(Actions.end(), Resizes, TAction::Resize);
    for (int I = static_cast<int>(Actions.size()) - 1; I > 0; --I)
        std::swap(Actions[static_cast<std::size_t>(I)], Actions[static_cast<std::size_t>(Below(I + 1))]);

    const auto Start = std::chrono::steady_clock::now();
    long FirstKiB = 0;
    int Done = 0;
    for (const TAction Action : Actions) {
        ++Done;
        const int Width = Draw2D->ClientWidth(), Height = Draw2D->ClientHeight();
        if (Action == TAction::Resize) {
            const int NewWidth = RandomSide(), NewHeight = RandomSide();
            ASSERT_NO_THROW(Driver.ResizeClient(*Draw2D, NewWidth, NewHeight)) << "action " << Done;
            continue;
        }
        const bool OnImage = Click(Action == TAction::DoubleClick);
        const std::string Problem = Fault(OnImage);
        ASSERT_EQ(Problem, "") << "action " << Done << ", a " << (Action == TAction::DoubleClick ? "double " : "")
                               << "click at " << Width << " x " << Height << ", seed " << Seed();
        if (FirstKiB == 0 && ExpectedRuns >= ClicksBeforeMeasuring) FirstKiB = MeasuredKiB();
    }
    const long LastKiB = MeasuredKiB();
    const double Seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - Start).count();

    std::cout << "soak: " << Actions.size() << " actions in " << Seconds << " s; resident " << FirstKiB << " KiB after "
              << ClicksBeforeMeasuring << " clicks, " << LastKiB << " KiB at the end\n";
    EXPECT_LE(std::abs(LastKiB - FirstKiB), AllowedChangeKiB);
    // The probes must have been checked, not left out, on most clicks.
    for (const auto& [Name, Count] : Checked) {
        std::cout << "  " << Name << " checked after " << Count << " clicks\n";
        EXPECT_GT(Count, ExpectedRuns / 2) << Name;
    }
    EXPECT_EQ(Checked.size(), 7u);
}

} // namespace
