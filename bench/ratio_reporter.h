// SPDX-License-Identifier: MIT
#pragma once
// Prints every benchmark as the console reporter does and, once all have run, a table of the
// program's figures: the median time of each, the median of its floor from the same run, their
// ratio and its target. A missed target is reported, never an error: a slow machine fails
// nothing.

#include <benchmark/benchmark.h>

#include <map>
#include <string>
#include <vector>

struct TRatioRow {
    std::string Label; // what is measured, as the table names it
    std::string Work;  // the benchmark's name
    std::string Floor; // the floor's benchmark name; empty for a figure reported on its own
    std::string FloorLabel;
    double Target = 0; // the largest acceptable ratio; 0 for none
};

class TRatioReporter : public benchmark::ConsoleReporter {
public:
    explicit TRatioReporter(std::vector<TRatioRow> Rows);

    void ReportRuns(const std::vector<Run>& Reports) override;
    void Finalize() override;

private:
    std::vector<TRatioRow> FRows;
    // Median real time per iteration in nanoseconds, by benchmark name.
    std::map<std::string, double> FMedians;
    int FRepetitions = 0;
};
