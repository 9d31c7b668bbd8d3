// SPDX-License-Identifier: MIT
#include "tools/explain/point_explanation.h"

#include "system/exceptions.h"
#include "system/exit_error.h"
#include "system/quoted_name.h"
#include "tools/explain/point_reader.h"
#include "tools/explain/point_report.h"
#include "tools/explain/size_comparison.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <iostream>
#include <memory>

namespace {

// Closes a file it opened when done.
class TPointSource {
public:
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

void ForEachPoint(const TExplainArgs& Args, const std::function<bool(const TUserPair&)>& Each)
{
    for (const TUserPair& Point : Args.Points)
        if (!Each(Point)) return;
    if (!Args.PointsPath) return;
    TPointSource Source(*Args.PointsPath);
    TUserPair Point;
    while (Source.Reader().Next(Point))
        if (!Each(Point)) return;
}

TUserWindow ExplainedWindow(const TExplainArgs& Args)
{
    return Args.Window.value_or(FigureWindow());
}

double ReceivedCoordinate(double Value, bool UserPoint)
{
    return UserPoint ? Real6(Value).ToDouble() : Value;
}

int ExplainPoints(std::ostream& Out, const TExplainArgs& Args)
{
    std::unique_ptr<TWindowComparison> Window;
    try {
        Window = std::make_unique<TWindowComparison>(*Args.Width, *Args.Height, ExplainedWindow(Args));
    } catch (const Exception& Error) {
        std::cerr << "triangle-explain: " << Error.Message() << '\n';
        return 1;
    }
    const std::unique_ptr<TPointReport> Report = TPointReport::Make(Args.Format, Out, *Window);
    // Each axis on its own: a column that converts is reported beside a row that fails.
    const auto Convert = [&](bool X, double& Value) {
        TAxisOutcome Outcome;
        try {
            Value = ReceivedCoordinate(Value, Args.UserPoint);
            Outcome.Converted = X ? Window->CompareX(Value) : Window->CompareY(Value);
        } catch (const Exception& Error) {
            // The environment is set again for the next conversion.
            SetFloatEnvironment();
            Outcome.Error = Error.Message();
        }
        return Outcome;
    };
    ForEachPoint(Args, [&](const TUserPair& Point) {
        double X = Point.X;
        double Y = Point.Y;
        const TAxisOutcome Column = Convert(true, X);
        const TAxisOutcome Row = Convert(false, Y);
        Report->Point(X, Y, Column, Row);
        return !Out.bad();
    });
    Report->Finish();
    return 0;
}
