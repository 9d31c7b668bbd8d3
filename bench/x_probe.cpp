// SPDX-License-Identifier: MIT
// x_probe: starts a program on the X server of $DISPLAY and watches its window from outside, as
// a screen would show it, without changing what the program does. Measures the time from the
// start to the greeting on the screen (and the processor time the program used until then), the
// time from each left click to its repaint on the screen, and the program's resident memory. Prints one "name=value"
// line a figure.
//
//   x_probe --title TITLE --greeting-area X,Y,W,H --greeting FILE [--clicks N] [--timed N]
//           [--rss-after N]... [--mark-area X,Y,W,H] -- PROGRAM [ARGUMENT]...
//
// The greeting is on the screen when the area shows exactly the pixels FILE holds. Without FILE
// the run learns them instead: it waits until the area has held one picture with ink for half a
// second and writes it there (that run's time is no measurement).
//
// A click is on the screen when the program has painted its window again: before each click the
// probe paints a patch (the mark area) in a colour neither program uses, and the click has been
// shown once no pixel of it is left. Clicks alternate between two points far apart, so that no
// two of them make a double click.
//
// Exit codes: 0 done, 1 a step failed or timed out (printed), 2 a bad argument.

#include "bench/child_process.h"
#include "bench/process_memory.h"
#include "bench/x_window_watch.h"
#include "system/exceptions.h"
#include "xsession/x_connection.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <fstream>
#include <iostream>
#include <set>
#include <sstream>
#include <stdexcept>
#include <thread>

namespace {

using TClock = std::chrono::steady_clock;
using namespace std::chrono_literals;

constexpr const char* Usage =
    "usage: x_probe --title TITLE --greeting-area X,Y,W,H --greeting FILE [--clicks N] [--timed N]\n"
    "               [--rss-after N]... [--mark-area X,Y,W,H] -- PROGRAM [ARGUMENT]...";

// Pure green: on neither program's window.
constexpr std::uint32_t MarkColor = 0x00FF00;
// How long a step may take before the run fails.
constexpr auto StepTimeout = 10s;
// Between two looks at the screen: often enough to time a repaint to a tenth of a millisecond,
// seldom enough to leave the server to the program.
constexpr auto GreetingPoll = 500us;
constexpr auto ClickPoll = 50us;

struct TArgs {
    std::string Title;
    TRect GreetingArea;
    std::string GreetingFile;
    int Clicks = 0;
    int Timed = 0;
    std::set<int> ResidentAfter;
    TRect MarkArea{120, 60, 16, 16};
    std::vector<std::string> Program;
};

TRect ParseRect(const std::string& Text)
{
    TRect Rect;
    char Comma1 = 0, Comma2 = 0, Comma3 = 0;
    std::istringstream In(Text);
    if (!(In >> Rect.X >> Comma1 >> Rect.Y >> Comma2 >> Rect.Width >> Comma3 >> Rect.Height) || Comma1 != ',' ||
        Comma2 != ',' || Comma3 != ',' || Rect.Width <= 0 || Rect.Height <= 0 || !In.eof())
        throw std::invalid_argument("not an area X,Y,W,H: \"" + Text + "\"");
    return Rect;
}

int ParseCount(const std::string& Text)
{
    std::size_t Used = 0;
    const int Value = std::stoi(Text, &Used);
    if (Used != Text.size() || Value < 0) throw std::invalid_argument("not a count: \"" + Text + "\"");
    return Value;
}

TArgs ParseArgs(const std::vector<std::string>& Words)
{
    TArgs Args;
    bool HasArea = false;
    std::size_t I = 0;
    const auto Value = [&](const std::string& Option) -> const std::string& {
        if (++I >= Words.size()) throw std::invalid_argument(Option + " needs a value");
        return Words[I];
    };
    for (; I < Words.size(); ++I) {
        const std::string& Word = Words[I];
        if (Word == "--") {
            Args.Program.assign(Words.begin() + static_cast<std::ptrdiff_t>(I) + 1, Words.end());
            break;
        }
        if (Word == "--title")
            Args.Title = Value(Word);
        else if (Word == "--greeting-area")
            Args.GreetingArea = ParseRect(Value(Word)), HasArea = true;
        else if (Word == "--greeting")
            Args.GreetingFile = Value(Word);
        else if (Word == "--clicks")
            Args.Clicks = ParseCount(Value(Word));
        else if (Word == "--timed")
            Args.Timed = ParseCount(Value(Word));
        else if (Word == "--rss-after")
            Args.ResidentAfter.insert(ParseCount(Value(Word)));
        else if (Word == "--mark-area")
            Args.MarkArea = ParseRect(Value(Word));
        else
            throw std::invalid_argument("unknown argument \"" + Word + "\"");
    }
    if (Args.Title.empty() || !HasArea || Args.GreetingFile.empty() || Args.Program.empty())
        throw std::invalid_argument("--title, --greeting-area, --greeting and the program are needed");
    if (Args.Timed > Args.Clicks) throw std::invalid_argument("--timed cannot exceed --clicks");
    return Args;
}

double Milliseconds(TClock::duration Duration)
{
    return std::chrono::duration<double, std::milli>(Duration).count();
}

void Print(const std::string& Name, double Value)
{
    std::printf("%s=%.3f\n", Name.c_str(), Value);
    std::fflush(stdout);
}

// A learned picture: "W H" and then one hexadecimal pixel a line.
bool LoadPicture(const std::string& Path, const TRect& Area, TPixels& Pixels)
{
    std::ifstream In(Path);
    if (!In) return false;
    int Width = 0, Height = 0;
    In >> Width >> Height;
    if (Width != Area.Width || Height != Area.Height) throw Exception(Path + " holds a picture of another size");
    Pixels.resize(static_cast<std::size_t>(Width) * static_cast<std::size_t>(Height));
    for (std::uint32_t& Pixel : Pixels)
        if (!(In >> std::hex >> Pixel)) throw Exception(Path + " is cut short");
    return true;
}

void SavePicture(const std::string& Path, const TRect& Area, const TPixels& Pixels)
{
    std::ofstream Out(Path);
    Out << Area.Width << ' ' << Area.Height << '\n' << std::hex;
    for (const std::uint32_t Pixel : Pixels)
        Out << Pixel << '\n';
    if (!Out) throw Exception("Cannot write " + Path);
}

bool HasInk(const TPixels& Pixels)
{
    return std::adjacent_find(Pixels.begin(), Pixels.end(), std::not_equal_to<>()) != Pixels.end();
}

// Polls the area until it shows Expected; the time it was first seen.
TClock::time_point WaitForPicture(const TWatchedWindow& Window, const TRect& Area, const TPixels& Expected,
                                  TChildProcess& Program)
{
    const auto Deadline = TClock::now() + StepTimeout;
    for (;;) {
        const auto Seen = TClock::now();
        if (Window.Pixels(Area) == Expected) return Seen;
        if (!Program.Running()) throw Exception("The program ended before it showed its greeting");
        if (Seen > Deadline) throw Exception("The greeting did not appear in time");
        std::this_thread::sleep_for(GreetingPoll);
    }
}

// Polls the area until one picture with ink has stayed for half a second; the time it first
// showed that picture.
TClock::time_point LearnPicture(const TWatchedWindow& Window, const TRect& Area, TPixels& Learned,
                                TChildProcess& Program)
{
    const auto Deadline = TClock::now() + StepTimeout;
    TPixels Last;
    TClock::time_point Since = TClock::now();
    for (;;) {
        const auto Seen = TClock::now();
        TPixels Now = Window.Pixels(Area);
        if (Now != Last) {
            Last = std::move(Now);
            Since = Seen;
        } else if (HasInk(Last) && Seen - Since > 500ms) {
            Learned = Last;
            return Since;
        }
        if (!Program.Running()) throw Exception("The program ended before it showed its greeting");
        if (Seen > Deadline) throw Exception("The greeting did not settle in time");
        std::this_thread::sleep_for(GreetingPoll);
    }
}

bool Marked(const TPixels& Pixels)
{
    return std::find(Pixels.begin(), Pixels.end(), MarkColor) != Pixels.end();
}

// One click and the time until the program has painted over the mark.
TClock::duration TimedClick(const TWatchedWindow& Window, const TRect& MarkArea, int X, int Y, TChildProcess& Program)
{
    // The mark must be on the screen whole before the click: a repaint still on its way from the
    // last click would wipe it and be taken for this one's.
    const auto MarkDeadline = TClock::now() + StepTimeout;
    for (;;) {
        Window.Paint(MarkArea, MarkColor);
        const TPixels Pixels = Window.Pixels(MarkArea);
        if (std::all_of(Pixels.begin(), Pixels.end(), [](std::uint32_t Pixel) { return Pixel == MarkColor; })) break;
        if (TClock::now() > MarkDeadline) throw Exception("The window kept painting over the mark");
        std::this_thread::sleep_for(1ms);
    }
    const auto Clicked = TClock::now();
    Window.Click(X, Y);
    const auto Deadline = Clicked + StepTimeout;
    for (;;) {
        const auto Seen = TClock::now();
        if (!Marked(Window.Pixels(MarkArea))) return Seen - Clicked;
        if (!Program.Running()) throw Exception("The program ended during the clicks");
        if (Seen > Deadline) throw Exception("A click was not followed by a repaint in time");
        std::this_thread::sleep_for(ClickPoll);
    }
}

int Run(const TArgs& Args)
{
    const TXConnection Connection;
    ListenForMappedWindows(Connection);

    const auto Started = TClock::now();
    TChildProcess Program(Args.Program);
    const Window Target = WaitForMappedWindow(Connection, Args.Title, Started + StepTimeout);
    const TWatchedWindow Window(Connection, Target);

    TPixels Greeting;
    if (LoadPicture(Args.GreetingFile, Args.GreetingArea, Greeting)) {
        Print("greeting_ms", Milliseconds(WaitForPicture(Window, Args.GreetingArea, Greeting, Program) - Started));
    } else {
        Print("learned_greeting_ms",
              Milliseconds(LearnPicture(Window, Args.GreetingArea, Greeting, Program) - Started));
        SavePicture(Args.GreetingFile, Args.GreetingArea, Greeting);
    }
    Print("greeting_cpu_ms", static_cast<double>(ReadProcessorTime(Program.Id())) / 1e6);
    Print("greeting_peak_kib", static_cast<double>(ReadProcessMemory(Program.Id()).PeakKiB));

    // Two points of the client area far apart: top left and bottom right of the design's image.
    const int Points[2][2] = {{40, 40}, {230, 250}};
    std::vector<double> Times;
    for (int Click = 1; Click <= Args.Clicks; ++Click) {
        const int(&Point)[2] = Points[Click % 2];
        const double Time = Milliseconds(TimedClick(Window, Args.MarkArea, Point[0], Point[1], Program));
        if (Click > Args.Clicks - Args.Timed) Times.push_back(Time);
        if (Args.ResidentAfter.contains(Click))
            Print("rss_after_" + std::to_string(Click) + "_kib",
                  static_cast<double>(ReadProcessMemory(Program.Id()).ResidentKiB));
    }
    if (!Times.empty()) {
        std::sort(Times.begin(), Times.end());
        Print("click_median_ms", Times[Times.size() / 2]);
        Print("click_p90_ms", Times[Times.size() * 9 / 10]);
        Print("click_max_ms", Times.back());
    }
    Print("peak_kib", static_cast<double>(ReadProcessMemory(Program.Id()).PeakKiB));

    Window.Close();
    const int ExitCode = Program.Wait(StepTimeout);
    if (ExitCode != 0) throw Exception("The program exited with code " + std::to_string(ExitCode));
    return 0;
}

} // namespace

int main(int argc, char** argv)
{
    TArgs Args;
    try {
        Args = ParseArgs(std::vector<std::string>(argv + 1, argv + argc));
    } catch (const std::exception& Error) {
        std::cerr << "x_probe: " << Error.what() << '\n' << Usage << '\n';
        return 2;
    }
    try {
        return Run(Args);
    } catch (const Exception& Error) {
        std::cerr << "x_probe: " << Error.Message() << '\n';
        return 1;
    }
}
