// SPDX-License-Identifier: MIT
#include "tools/explain/point_explanation.h"

#include "system/exceptions.h"
#include "system/exit_error.h"
#include "system/quoted_name.h"
#include "tools/explain/axis_block.h"
#include "tools/explain/point_reader.h"
#include "tools/explain/point_report.h"
#include "tools/explain/size_comparison.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <iostream>
#include <memory>
#include <vector>

namespace {

// Closes a file it opened when done.
class TPointSource {
public:
    // Opens the named file, or wraps descriptor 0 when Path is "-". In that case FDescriptor keeps
    // its -1, so the destructor leaves standard input open.
    explicit TPointSource(const std::string& Path)
    {
        if (Path == "-") {
            FReader = std::make_unique<TPointReader>(STDIN_FILENO, "standard input");
            return;
        }
        FDescriptor = ::open(Path.c_str(), O_RDONLY | O_CLOEXEC);
        if (FDescriptor < 0) throw EBadInput("cannot open " + QuotedName(Path) + ": " + SystemErrorText(errno));
        FReader = std::make_unique<TPointReader>(FDescriptor, Path);
    }
    ~TPointSource()
    {
        if (FDescriptor >= 0) ::close(FDescriptor);
    }
    TPointSource(const TPointSource&) = delete;
    TPointSource& operator=(const TPointSource&) = delete;

    TPointReader& Reader() { return *FReader; }

private:
    int FDescriptor = -1;
    std::unique_ptr<TPointReader> FReader;
};

} // namespace

void ForEachPointBlock(const TExplainArgs& Args, const std::function<bool(std::span<const TUserPair>)>& Each)
{
    const std::span<const TUserPair> Given(Args.Points);
    // Points already in memory are passed on as views, without copying. The min shortens the last
    // block to what is left, and an empty list makes no call at all.
    for (std::size_t Start = 0; Start < Given.size(); Start += PointBlockLength)
        if (!Each(Given.subspan(Start, std::min(PointBlockLength, Given.size() - Start)))) return;
    if (!Args.PointsPath) return;
    TPointSource Source(*Args.PointsPath);
    // One buffer serves every block and is overwritten by the next, so Each must not keep the span
    // it is given.
    std::vector<TUserPair> Block(PointBlockLength);
    for (;;) {
        std::size_t Count = 0;
        try {
            // Count grows only after Next has filled its slot, so when Next throws, the first
            // Count entries are exactly the good points before the bad line.
            while (Count < PointBlockLength && Source.Reader().Next(Block[Count]))
                ++Count;
        } catch (const EBadInput&) {
            // Hands over the points read so far before the error goes on to the caller. If Each
            // refuses them, the function returns and the input error is dropped.
            if (Count > 0 && !Each(std::span(Block).first(Count))) return;
            throw;
        }
        // A short block does not end the loop: the following pass reads nothing, finds Count at 0
        // and returns. Input that ends on a block boundary therefore causes no empty call.
        if (Count == 0 || !Each(std::span(Block).first(Count))) return;
    }
}

TUserWindow ExplainedWindow(const TExplainArgs& Args)
{
    return Args.Window.value_or(FigureWindow());
}

int ExplainPoints(std::ostream& Out, const TExplainArgs& Args)
{
    // Declared outside the try so that it outlives it. The report and both axis blocks are built
    // on this window, and being declared later they are destroyed before it. Width and Height must
    // be set by now, as they are dereferenced unchecked.
    std::unique_ptr<TWindowComparison> Window;
    try {
        Window = std::make_unique<TWindowComparison>(*Args.Width, *Args.Height, ExplainedWindow(Args));
    } catch (const Exception& Error) {
        std::cerr << "pixland-explain: " << Error.Message() << '\n';
        return 1;
    }
    const std::unique_ptr<TPointReport> Report = TPointReport::Make(Args.Format, Out, *Window);
    // Each axis on its own: a column that converts is reported beside a row that fails.
    const auto Columns = std::make_unique<TAxisBlock>(*Window, true, Args.UserPoint);
    const auto Rows = std::make_unique<TAxisBlock>(*Window, false, Args.UserPoint);
    const bool Sums = Args.Format == TExplainFormat::Text;
    ForEachPointBlock(Args, [&](std::span<const TUserPair> Points) {
        // Both axes convert the whole block before any point is reported, since the loop below
        // reads their values and outcomes by index.
        for (TAxisBlock* const Axis : {Columns.get(), Rows.get()}) {
            if (Sums)
                Axis->CompareEach(Points);
            else
                Axis->CompareBatch(Points);
        }
        for (std::size_t I = 0; I < Points.size(); ++I) {
            Report->Point(Columns->Value(I), Rows->Value(I), Columns->Outcome(I), Rows->Outcome(I));
            // Checked after each point, as false also ends the reading in ForEachPointBlock.
            // Finish still runs and the result is still 0, so the caller has to look at the
            // stream's state.
            if (Out.bad()) return false;
        }
        return true;
    });
    Report->Finish();
    return 0;
}
