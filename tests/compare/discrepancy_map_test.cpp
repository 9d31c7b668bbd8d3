// SPDX-License-Identifier: MIT
// The map shared among threads: the same picture and counts as one thread makes, each thread in
// the program's arithmetic environment, the error one thread would meet first, progress on the
// calling thread only.

#include "arithmetic/float_env.h"
#include "compare/discrepancy_map.h"
#include "compare/point_comparison.h"
#include "compare/shared_work.h"
#include "support/address_sanitizer.h"

#include <gtest/gtest.h>

#include <sys/resource.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <fstream>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

namespace {

// A window whose sizes give every kind of discrepancy, and points on both sides of its edges.
constexpr TUserWindow Window{-40, 70, -30, 80};
constexpr double Xs[] = {-35, 65, 0, -20, 10, 50, 1e-3};
constexpr double Ys[] = {0, -25, 75, -10, 50, 25, 79.9};

// Each call also counts one made outside the program's environment.
TAxisDiscrepancy CompareInEnvironment(int Side, std::atomic<int>& OutsideEnvironment)
{
    if (!FloatEnvironmentIsSet()) ++OutsideEnvironment;
    const TWindowComparison Square(Side, Side, Window);
    TAxisDiscrepancy Bits;
    for (const double X : Xs) {
        const TAxisComparison Column = Square.CompareX(X);
        Bits.X |= (Column.DiffersFromDouble() ? dsDiffersFromDouble : 0) |
                  (Column.DiffersFromExact() ? dsDiffersFromExact : 0);
    }
    for (const double Y : Ys) {
        const TAxisComparison Row = Square.CompareY(Y);
        Bits.Y |=
            (Row.DiffersFromDouble() ? dsDiffersFromDouble : 0) | (Row.DiffersFromExact() ? dsDiffersFromExact : 0);
    }
    return Bits;
}

TEST(DiscrepancyMap, EveryNumberOfThreadsMakesTheOneThreadMap)
{
    SetFloatEnvironment();
    std::atomic<int> OutsideEnvironment{0};
    const auto Compare = [&](int Side) { return CompareInEnvironment(Side, OutsideEnvironment); };
    // Wider than high and higher than wide: the sides past the shorter axis serve one axis only.
    for (const auto& [Width, Height] : {std::pair{1500, 977}, std::pair{613, 1200}}) {
        const TDiscrepancyMap One = ComputeDiscrepancyMap(Width, Height, Compare, {}, 1);
        for (const std::uint64_t Count : One.Counts)
            EXPECT_GT(Count, 0u) << "every kind is on the map";
        for (const int Threads : {2, 3, 8}) {
            const TDiscrepancyMap Shared = ComputeDiscrepancyMap(Width, Height, Compare, {}, Threads);
            EXPECT_EQ(Shared.Counts, One.Counts) << Threads << " threads, " << Width << " x " << Height;
            int Wrong = 0;
            for (int Row = 0; Row < Height; ++Row)
                for (int Column = 0; Column < Width; ++Column)
                    Wrong += Shared.Picture.Pixel(Column, Row) != One.Picture.Pixel(Column, Row);
            EXPECT_EQ(Wrong, 0) << Threads << " threads, " << Width << " x " << Height;
        }
    }
    EXPECT_EQ(OutsideEnvironment.load(), 0);
}

TEST(DiscrepancyMap, RaisesTheErrorOfTheSmallestSideThatRaisesAfterAskingEverySmallerOne)
{
    for (const int Threads : {1, 2, 5}) {
        std::vector<std::atomic<bool>> Asked(4000);
        const auto Compare = [&](int Side) {
            Asked[static_cast<std::size_t>(Side)] = true;
            if (Side == 2900 || Side == 1717 || Side == 3500) throw std::runtime_error("side " + std::to_string(Side));
            return TAxisDiscrepancy{};
        };
        try {
            ComputeDiscrepancyMap(3999, 100, Compare, {}, Threads);
            ADD_FAILURE() << "no error with " << Threads << " threads";
        } catch (const std::runtime_error& Error) {
            EXPECT_STREQ(Error.what(), "side 1717") << Threads << " threads";
        }
        for (int Side = 1; Side <= 1717; ++Side)
            ASSERT_TRUE(Asked[static_cast<std::size_t>(Side)]) << Side << " with " << Threads << " threads";
    }
}

TEST(DiscrepancyMap, ReportsGrowingProgressOnTheCallingThreadEndingWithEveryRow)
{
    constexpr int Height = 2000;
    const std::thread::id Caller = std::this_thread::get_id();
    std::vector<int> Reports;
    bool OtherThread = false;
    ComputeDiscrepancyMap(
        300, Height, [](int) { return TAxisDiscrepancy{dsAgrees, dsDiffersFromExact}; },
        [&](int RowsDone) {
            OtherThread |= std::this_thread::get_id() != Caller;
            Reports.push_back(RowsDone);
        },
        4);
    EXPECT_FALSE(OtherThread);
    ASSERT_FALSE(Reports.empty());
    EXPECT_TRUE(std::is_sorted(Reports.begin(), Reports.end()));
    EXPECT_EQ(Reports.back(), Height);
}

// Exits with 0 where, with no address space left for a thread's stack, every item of shared work
// is done once and the map is One.
[[noreturn]] void ShareWithoutThreads(const TSquareComparison& Compare, const TDiscrepancyMap& One)
{
    long Pages = 0;
    std::ifstream("/proc/self/statm") >> Pages;
    // 4 MiB beyond what the process has: half a thread's stack.
    const rlim_t Limit = static_cast<rlim_t>(Pages) * static_cast<rlim_t>(::sysconf(_SC_PAGESIZE)) + (4 << 20);
    const rlimit AddressSpace{Limit, Limit};
    if (::setrlimit(RLIMIT_AS, &AddressSpace) != 0) std::_Exit(3);
    std::vector<int> Done(1000);
    ShareWork(static_cast<int>(Done.size()), 8, [&](int Index) { ++Done[static_cast<std::size_t>(Index)]; });
    const TDiscrepancyMap Shared = ComputeDiscrepancyMap(200, 150, Compare, {}, 8);
    const bool Same =
        Shared.Counts == One.Counts &&
        std::equal(Shared.Picture.ScanLine(0), Shared.Picture.ScanLine(0) + 200 * 150, One.Picture.ScanLine(0));
    std::_Exit(std::count(Done.begin(), Done.end(), 1) == 1000 && Same ? 0 : 1);
}

// Where the system starts no thread, the calling thread does all the work.
TEST(DiscrepancyMap, ThreadsTheSystemCannotStartLeaveTheirShareToTheCaller)
{
    if (AddressSanitizer) GTEST_SKIP() << "the address sanitizer reserves more address space than the limit leaves";
    std::atomic<int> OutsideEnvironment = 0;
    const TSquareComparison Compare = [&](int Side) { return CompareInEnvironment(Side, OutsideEnvironment); };
    const TDiscrepancyMap One = ComputeDiscrepancyMap(200, 150, Compare, {}, 1);
    EXPECT_EXIT(ShareWithoutThreads(Compare, One), testing::ExitedWithCode(0), "");
}

} // namespace
