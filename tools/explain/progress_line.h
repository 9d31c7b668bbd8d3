// SPDX-License-Identifier: MIT
#pragma once
// Progress of long work as one line on standard error, rewritten in place: only when standard
// error is a terminal, which a carriage return can rewrite, and only for work past a size worth
// waiting for.

#include <cstdint>
#include <string>

class TProgressLine {
public:
    // Shown when Total exceeds Threshold and standard error is a terminal.
    TProgressLine(std::uint64_t Total, std::uint64_t Threshold);
    ~TProgressLine();
    TProgressLine(const TProgressLine&) = delete;
    TProgressLine& operator=(const TProgressLine&) = delete;

    bool Shown() const { return FShown; }
    // Prints "Text: P%" when the whole percentage P has changed.
    void Update(const std::string& Text, std::uint64_t Done);
    // Prints a step without a percentage.
    void Show(const std::string& Text);
    // Clears the line.
    void Finish();

private:
    std::uint64_t FTotal;
    bool FShown;
    int FPercent = -1;
    bool FDirty = false;
};
