// SPDX-License-Identifier: MIT
#include "bench/ratio_reporter.h"

#include <cstdio>
#include <ostream>

namespace {

// A time in nanoseconds with the unit that keeps three or four significant digits.
std::string FormatTime(double Nanoseconds)
{
    char Text[32];
    // The limits are tested before rounding: 1234567 prints as "1.23 ms", 51234 as "51.23 us", and
    // anything below 1000 as whole nanoseconds.
    if (Nanoseconds >= 1e6)
        std::snprintf(Text, sizeof Text, "%.2f ms", Nanoseconds / 1e6);
    else if (Nanoseconds >= 1e3)
        std::snprintf(Text, sizeof Text, "%.2f us", Nanoseconds / 1e3);
    else
        std::snprintf(Text, sizeof Text, "%.0f ns", Nanoseconds);
    return Text;
}

std::string Format(const char* Pattern, double Value)
{
    char Text[32];
    std::snprintf(Text, sizeof Text, Pattern, Value);
    return Text;
}

// A run that failed or was skipped has no times: Google Benchmark 1.7 says so in error_occurred,
// 1.8 and later in skipped.
template <class TRun>
bool FailedOrSkipped(const TRun& Report)
{
    // The member test depends on TRun, so the branch naming a member this library version lacks is
    // discarded, not compiled. That is why this is a template.
    if constexpr (requires { Report.skipped; })
        return static_cast<unsigned>(Report.skipped) != 0;
    else
        return Report.error_occurred;
}

} // namespace

TRatioReporter::TRatioReporter(std::vector<TRatioRow> Rows) : ConsoleReporter(OO_Tabular), FRows(std::move(Rows)) {}

void TRatioReporter::ReportRuns(const std::vector<Run>& Reports)
{
    ConsoleReporter::ReportRuns(Reports);
    for (const Run& Report : Reports) {
        if (FailedOrSkipped(Report)) continue;
        // Without repetitions each run stands for itself; with them only their median counts.
        const bool Median = Report.run_type == Run::RT_Aggregate && Report.aggregate_name == "median";
        if (Report.run_type == Run::RT_Aggregate && !Median) continue;
        // The first plain run holds the place, later ones are passed over, and a median that
        // arrives afterwards overwrites it under the same run name.
        if (!Median && FMedians.count(Report.run_name.str()) != 0) continue;
        // The adjusted time is per iteration in the benchmark's own unit; dividing by the
        // multiplier gives seconds. For 2.5 ms: 2.5 * 1e9 / 1e3 = 2500000 ns.
        FMedians[Report.run_name.str()] =
            Report.GetAdjustedRealTime() * 1e9 / benchmark::GetTimeUnitMultiplier(Report.time_unit);
        // Stays 0 when no median was reported, which Finalize prints as 1.
        if (Median) FRepetitions = static_cast<int>(Report.repetitions);
    }
}

void TRatioReporter::Finalize()
{
    ConsoleReporter::Finalize();
    std::ostream& Out = GetOutputStream();
    Out << "\nMedians of " << (FRepetitions > 0 ? FRepetitions : 1)
        << " repetitions (real time), each against its floor from the same run:\n\n";
    char Line[256];
    std::snprintf(Line, sizeof Line, "| %-44s | %10s | %-24s | %10s | %6s | %6s |\n", "figure", "median", "floor",
                  "median", "ratio", "target");
    // Each run of dashes is its column's width plus the two spaces around it, 44 + 2 = 46 for the
    // first.
    Out << Line << "|" << std::string(46, '-') << "|" << std::string(12, '-') << "|" << std::string(26, '-') << "|"
        << std::string(12, '-') << "|" << std::string(8, '-') << "|" << std::string(8, '-') << "|\n";
    for (const TRatioRow& Row : FRows) {
        const auto Work = FMedians.find(Row.Work);
        if (Work == FMedians.end()) continue; // filtered out of this run
        // A floor that is unnamed, filtered out or zero leaves dashes in the row, and the ratio is
        // never divided by zero.
        const auto Floor = Row.Floor.empty() ? FMedians.end() : FMedians.find(Row.Floor);
        const bool HasFloor = Floor != FMedians.end() && Floor->second > 0;
        const double Ratio = HasFloor ? Work->second / Floor->second : 0;
        std::string Target = Row.Target > 0 ? Format("<= %.2f", Row.Target) : "-";
        // The unrounded ratio is compared, so 1.004 against a target of 1.00 prints as "1.00" and
        // still counts as missed.
        if (HasFloor && Row.Target > 0 && Ratio > Row.Target) Target += " MISSED";
        std::snprintf(Line, sizeof Line, "| %-44s | %10s | %-24s | %10s | %6s | %6s |\n", Row.Label.c_str(),
                      FormatTime(Work->second).c_str(), HasFloor ? Row.FloorLabel.c_str() : "-",
                      HasFloor ? FormatTime(Floor->second).c_str() : "-",
                      HasFloor ? Format("%.2f", Ratio).c_str() : "-", Target.c_str());
        Out << Line;
    }
    Out.flush();
}
