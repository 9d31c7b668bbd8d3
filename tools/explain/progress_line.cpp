// SPDX-License-Identifier: MIT
#include "tools/explain/progress_line.h"

#include <unistd.h>

#include <cstdio>

TProgressLine::TProgressLine(std::uint64_t Total, std::uint64_t Threshold)
    : FTotal(Total), FShown(Total > Threshold && ::isatty(STDERR_FILENO) == 1)
{
}

TProgressLine::~TProgressLine()
{
    Finish();
}

void TProgressLine::Update(const std::string& Text, std::uint64_t Done)
{
    if (!FShown || FTotal == 0) return;
    // Integer division rounds down: 199 of 200 gives 99, and 100 appears only once Done reaches
    // FTotal.
    const int Percent = static_cast<int>(Done * 100 / FTotal);
    if (Percent == FPercent) return;
    FPercent = Percent;
    // Carriage return, the text, and the rest of the line erased.
    std::fprintf(stderr, "\r%s: %d%%\033[K", Text.c_str(), Percent);
    std::fflush(stderr);
    FDirty = true;
}

void TProgressLine::Show(const std::string& Text)
{
    if (!FShown) return;
    std::fprintf(stderr, "\r%s\033[K", Text.c_str());
    std::fflush(stderr);
    // Forgets the last percentage, so the next Update redraws its line even if the number is
    // unchanged.
    FPercent = -1;
    FDirty = true;
}

void TProgressLine::Finish()
{
    // Nothing is written unless a line is showing, so the destructor adds no output after an
    // explicit Finish.
    if (!FDirty) return;
    std::fprintf(stderr, "\r\033[K");
    std::fflush(stderr);
    FDirty = false;
}
