// SPDX-License-Identifier: MIT
// Runs the built pixland-explain as a user would: its explanation of hand-checked sizes, its
// argument errors and its file errors.

#include "arithmetic/float_env.h"
#include "graphics/png_file.h"
#include "support/address_sanitizer.h"
#include "tools/explain/explanation.h"
#include "tools/scratch_folder.h"
#include "tools/tool_run.h"

#include <gtest/gtest.h>

#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

const std::string Tool = EXPLAIN_TOOL;

const std::string Usage =
    "usage: pixland-explain [--help] [--version] [--window X1,X2,Y1,Y2] [--point X,Y ...] [--points FILE|-] "
    "[--user-point] [--format text|csv|json] [--map FILE.png] [--] WxH";

std::vector<std::string> Lines(const std::string& Text)
{
    std::vector<std::string> Result;
    std::istringstream In(Text);
    for (std::string Line; std::getline(In, Line);)
        Result.push_back(Line);
    return Result;
}

class ExplainTool : public testing::Test {
protected:
    std::string File(const char* Name) const { return (Dir / Name).string(); }
    std::vector<std::string> Entries() const
    {
        std::vector<std::string> Names;
        for (const auto& Entry : fs::directory_iterator(Dir))
            Names.push_back(Entry.path().filename().string());
        return Names;
    }

    const TScratchFolder Scratch{"explain-test"};
    const fs::path& Dir = Scratch.Path();
};

// The start size, worked through in the README: every line.
TEST_F(ExplainTool, ExplainsTheStartSizeLineByLine)
{
    const TToolRun Run = RunTool(Tool + " 270x275");
    EXPECT_EQ(Run.ExitCode, 0) << Run.Err;
    EXPECT_EQ(Run.Err, "");
    EXPECT_EQ(
        Run.Out,
        "Image 270 x 275 pixels, user window x -40 ... 70, y -30 ... 80\n"
        "ScaleX = 270 / 110 = 2.4545454545454546\n"
        "ScaleY = 275 / 110 = 2.5\n"
        "OffsetX = 40 × ScaleX, stored as 87 D1 45 17 5D 44 = 98.181818181765266\n"
        "OffsetY = 80 × ScaleY, stored as 88 00 00 00 00 48 = 200\n"
        "X(-35): 98.181818181765266 + 2.4545454545454546 × -35 = 12.272727272674355 -> 12 (double: 12, exact: 12)\n"
        "X(65): 98.181818181765266 + 2.4545454545454546 × 65 = 257.72727272721981 -> 257 (double: 257, exact: 257)\n"
        "Y(0): 200 − 2.5 × 0 = 200 -> 200 (double: 200, exact: 200)\n"
        "X(0): 98.181818181765266 + 2.4545454545454546 × 0 = 98.181818181765266 -> 98 (double: 98, exact: 98)\n"
        "Y(-25): 200 − 2.5 × -25 = 262.5 -> 262 (double: 262, exact: 262)\n"
        "Y(75): 200 − 2.5 × 75 = 12.5 -> 12 (double: 12, exact: 12)\n"
        "X(-20): 98.181818181765266 + 2.4545454545454546 × -20 = 49.090909090856174 -> 49 (double: 49, exact: 49)\n"
        "Y(-10): 200 − 2.5 × -10 = 225 -> 225 (double: 225, exact: 225)\n"
        "X(10): 98.181818181765266 + 2.4545454545454546 × 10 = 122.72727272721981 -> 122 (double: 122, exact: 122)\n"
        "Y(50): 200 − 2.5 × 50 = 75 -> 75 (double: 75, exact: 75)\n"
        "X(50): 98.181818181765266 + 2.4545454545454546 × 50 = 220.909090909038 -> 220 (double: 220, exact: 220)\n"
        "Y(25): 200 − 2.5 × 25 = 137.5 -> 137 (double: 137, exact: 137)\n"
        "All 12 pixels agree with double and with exact arithmetic.\n");
}

// Lines checked by hand: the exact pixel is W (x + 40) / 110 or H (80 - y) / 110 truncated; the
// double one rounds every step to 53 bits; the program's sum is worked out from the stored
// six-byte offset.
TEST_F(ExplainTool, MarksThePixelsThatOtherArithmeticPutsElsewhere)
{
    const struct {
        const char* Size;
        std::vector<std::string> Lines;
    } Cases[] = {
        // C's row: the offset stored 2.1e-11 low makes 137 a hair short.
        {"269x274",
         {"ScaleY = 274 / 110 = 2.4909090909090907",
          "OffsetY = 80 × ScaleY, stored as 88 5D 74 D1 45 47 = 199.27272727270611",
          "X(50): 97.818181818234734 + 2.4454545454545453 × 50 = 220.090909090962 -> 220 (double: 220, exact: 220)",
          "Y(25): 199.27272727270611 − 2.4909090909090907 × 25 = 136.99999999997884 -> 136 (double: 137, exact: 137)"
          "  <- differs from double and exact",
          "Pixels that differ: 1 of 12 from double, 1 of 12 from exact arithmetic."}},
        // C's row: the six-byte offset lands on 100 as exact arithmetic does; the double one on 99.
        {"300x200",
         {"OffsetY = 80 × ScaleY, stored as 88 46 17 5D 74 11 = 145.45454545458779",
          "Y(25): 145.45454545458779 − 1.8181818181818181 × 25 = 100.00000000004233 -> 100 (double: 99, exact: 100)"
          "  <- differs from double",
          "Pixels that differ: 1 of 12 from double, 0 of 12 from exact arithmetic."}},
        // 62 x 55 / 110 = 31 exactly; the program and doubles both fall short.
        {"110x62",
         {"OffsetX = 40 × ScaleX, stored as 86 00 00 00 00 20 = 40",
          "Y(25): 45.090909090882633 − 0.5636363636363636 × 25 = 30.999999999973543 -> 30 (double: 30, exact: 31)"
          "  <- differs from exact",
          "Pixels that differ: 0 of 12 from double, 1 of 12 from exact arithmetic."}},
        // 0.1 is a little more than a tenth: -20 x 0.1 in extended lies below -2, in doubles it
        // rounds to -2.
        {"11x11",
         {"OffsetX = 40 × ScaleX, stored as 83 00 00 00 00 00 = 4",
          "X(-20): 4 + 0.10000000000000001 × -20 = 1.9999999999999999 -> 1 (double: 2, exact: 2)"
          "  <- differs from double and exact",
          "Y(50): 8 − 0.10000000000000001 × 50 = 2.9999999999999997 -> 2 (double: 3, exact: 3)"
          "  <- differs from double and exact",
          "Pixels that differ: 2 of 12 from double, 2 of 12 from exact arithmetic."}},
        {"0x0",
         {"ScaleX = 0 / 110 = 0", "OffsetX = 40 × ScaleX, stored as 00 00 00 00 00 00 = 0",
          "Y(-25): 0 − 0 × -25 = 0 -> 0 (double: 0, exact: 0)",
          "All 12 pixels agree with double and with exact arithmetic."}},
        // The largest size: pixels beyond 2^30, products beyond 2^32 in exact arithmetic.
        {"2147483647x2147483647",
         {"OffsetY = 80 × ScaleY, stored as 9F 74 A1 8B 2E 3A = 1561806288.7265625",
          "X(65): 780903144.36328125 + 19522578.609090909 × 65 = 2049870753.9541904 -> 2049870753 "
          "(double: 2049870753, exact: 2049870753)",
          "Y(25): 1561806288.7265625 − 19522578.609090909 × 25 = 1073741823.4992898 -> 1073741823 "
          "(double: 1073741823, exact: 1073741823)",
          "All 12 pixels agree with double and with exact arithmetic."}},
    };
    for (const auto& Case : Cases) {
        const TToolRun Run = RunTool(Tool + " " + Case.Size);
        EXPECT_EQ(Run.ExitCode, 0) << Case.Size << ": " << Run.Err;
        const std::vector<std::string> Out = Lines(Run.Out);
        EXPECT_EQ(Out.size(), 18u) << Case.Size;
        for (const std::string& Line : Case.Lines)
            EXPECT_NE(std::find(Out.begin(), Out.end(), Line), Out.end()) << Case.Size << " lacks:\n"
                                                                          << Line << "\n"
                                                                          << Run.Out;
    }
}

TEST_F(ExplainTool, RejectsBadArgumentsNamingThemWithTheUsage)
{
    const struct {
        std::string Args;
        const char* Named;
    } Cases[] = {
        {"12", "'12'"},
        {"10x", "'10x'"},
        {"-1x5", "'-1x5'"},
        {"1e9x1", "'1e9x1'"},
        {"1x2x3", "'1x2x3'"},
        {"2147483648x1", "'2147483648x1'"},
        {"--map MAP 0x5", "'0x5'"},
        {"--map MAP 16385x1", "'16385x1'"},
        {"16385x1 --map MAP", "'16385x1'"},
        {"--map MAP 20x20 --map MAP", "'--map'"},
        {"-- --help", "'--help'"},
        {"-- 5x5 --map MAP", "'--map'"},
        {"--frobnicate 5x5", "'--frobnicate'"},
        {"5x5 --map", "'--map'"},
        {"5x5 6x6", "'6x6'"},
        {"--window 1,2,3 5x5", "'1,2,3'"},
        {"--window 1,2,3,4,5 5x5", "'1,2,3,4,5'"},
        {"--window 1,2,3,inf 5x5", "'1,2,3,inf'"},
        {"--window 1,2,3,4 --window 1,2,3,4 5x5", "'--window'"},
        {"--point 1 5x5", "'1'"},
        {"--point 1,0x1 5x5", "'1,0x1'"},
        {"--point 1,1e999 5x5", "'1,1e999'"},
        {"5x5 --point", "'--point'"},
        {"5x5 --points", "'--points'"},
        {"--points a --points b 5x5", "'--points'"},
        {"--format xml --point 1,2 5x5", "'xml'"},
        {"--format csv 5x5", "'--format'"},
        {"--format csv --point 1,2 --map MAP 5x5", "'--format'"},
        {"", "WxH"},
    };
    for (const auto& Case : Cases) {
        std::string Args = Case.Args;
        if (const auto At = Args.find("MAP"); At != std::string::npos) Args.replace(At, 3, File("map.png"));
        if (const auto At = Args.find("MAP"); At != std::string::npos) Args.replace(At, 3, File("map.png"));
        const TToolRun Run = RunTool(Tool + " " + Args);
        EXPECT_EQ(Run.ExitCode, 2) << Case.Args;
        EXPECT_EQ(Run.Out, "") << Case.Args;
        const std::vector<std::string> Err = Lines(Run.Err);
        ASSERT_EQ(Err.size(), 2u) << Case.Args << ": " << Run.Err;
        EXPECT_TRUE(Err[0].starts_with("pixland-explain: ")) << Err[0];
        EXPECT_NE(Err[0].find(Case.Named), std::string::npos) << Case.Args << ": " << Err[0];
        EXPECT_EQ(Err[1], Usage);
        EXPECT_TRUE(Entries().empty()) << Case.Args;
    }
}

// "--" ends the options, as for pixland-snapshot: what follows is the size.
TEST_F(ExplainTool, TakesWhatFollowsTheEndOfOptionsAsTheSize)
{
    const TToolRun Plain = RunTool(Tool + " 269x274");
    ASSERT_EQ(Plain.ExitCode, 0) << Plain.Err;
    for (const std::string Args : {" -- 269x274", " 269x274 --"}) {
        const TToolRun Run = RunTool(Tool + Args);
        EXPECT_EQ(Run.ExitCode, 0) << Args << ": " << Run.Err;
        EXPECT_EQ(Run.Out, Plain.Out) << Args;
    }
    const TToolRun Map = RunTool(Tool + " --map " + File("map.png") + " -- 20x20");
    EXPECT_EQ(Map.ExitCode, 0) << Map.Err;
    EXPECT_EQ(LoadBitmapFromPng(File("map.png")).Width(), 20);
}

TEST_F(ExplainTool, PrintsHelpAndVersion)
{
    const TToolRun Help = RunTool(Tool + " --help");
    EXPECT_EQ(Help.ExitCode, 0);
    EXPECT_EQ(Lines(Help.Out).at(0), Usage);
    const TToolRun Version = RunTool(Tool + " --version");
    EXPECT_EQ(Version.ExitCode, 0);
    EXPECT_EQ(Version.Out, "pixland-explain " PIXLAND_VERSION "\narithmetic: " + std::string(ArithmeticName()) + "\n");
}

// A map that cannot be written: one line, exit code 3, no counts, and nothing left behind.
TEST_F(ExplainTool, FailsToWriteAMapWithExitCode3LeavingNothing)
{
    fs::create_directory(Dir / "folder");
    const struct {
        std::string Command;
        const char* Name;
    } Cases[] = {
        {Tool + " --map " + File("missing/map.png") + " 20x20", "a missing folder"},
        {Tool + " --map " + File("folder") + " 20x20", "a folder"},
        // One line still, the name quoted as the shell would quote it.
        {Tool + " --map $'" + File("missing\\nfolder/map.png") + "' 20x20", "a name with a line break"},
    };
    for (const auto& Case : Cases) {
        const TToolRun Run = RunTool(Case.Command);
        EXPECT_EQ(Run.ExitCode, 3) << Case.Name;
        EXPECT_EQ(Run.Out, "") << Case.Name;
        EXPECT_EQ(Lines(Run.Err).size(), 1u) << Case.Name << ": " << Run.Err;
        EXPECT_TRUE(Run.Err.starts_with("pixland-explain: ")) << Run.Err;
    }
    EXPECT_EQ(Entries(), std::vector<std::string>{"folder"});
    EXPECT_TRUE(fs::is_empty(Dir / "folder"));
}

TEST_F(ExplainTool, FailsWithExitCode3WhenStandardOutputCannotBeWritten)
{
    for (const std::string& Args : {std::string(" 269x274"), " --map " + File("map.png") + " 30x30"}) {
        const TToolRun Run = RunTool(Tool + Args + " >/dev/full");
        EXPECT_EQ(Run.ExitCode, 3) << Args;
        EXPECT_EQ(Run.Err, "pixland-explain: Cannot write to standard output: No space left on device\n") << Args;
    }
    // The map itself was written whole before its counts.
    EXPECT_EQ(LoadBitmapFromPng(File("map.png")).Width(), 30);
}

// The file system refuses the map halfway (the file size limit): the old map stays whole and no
// temporary file is left.
TEST_F(ExplainTool, KeepsTheOldMapWhenTheNewOneCannotBeWrittenWhole)
{
    {
        std::ofstream Old(File("map.png"));
        Old << "the old map";
    }
    // The limit's signal, SIGXFSZ, would end the tool silently: the write fails as any other does.
    const TToolRun Run = RunTool("ulimit -f 4; exec " + Tool + " --map " + File("map.png") + " 1024x1024");
    EXPECT_EQ(Run.ExitCode, 3) << Run.Err;
    EXPECT_EQ(Run.Err, "pixland-explain: Cannot write \"" + File("map.png") + "\": File too large\n");
    std::ifstream Kept(File("map.png"));
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(Kept), {}), "the old map");
    EXPECT_EQ(Entries(), std::vector<std::string>{"map.png"});
}

// A map replaced keeps its permission bits: a private map stays private. A new one gets what the
// umask leaves of 0666.
TEST_F(ExplainTool, AReplacedMapKeepsItsPermissions)
{
    for (const fs::perms Mode : {fs::perms(0600), fs::perms(0640), fs::perms(0604)}) {
        {
            std::ofstream Old(File("map.png"));
        }
        fs::permissions(File("map.png"), Mode);
        const TToolRun Run = RunTool("umask 022; exec " + Tool + " --map " + File("map.png") + " 4x4");
        EXPECT_EQ(Run.ExitCode, 0) << Run.Err;
        EXPECT_EQ(fs::status(File("map.png")).permissions(), Mode) << std::oct << static_cast<int>(Mode);
    }
    const TToolRun New = RunTool("umask 027; exec " + Tool + " --map " + File("new.png") + " 4x4");
    EXPECT_EQ(New.ExitCode, 0) << New.Err;
    EXPECT_EQ(fs::status(File("new.png")).permissions(), fs::perms(0640));
}

// Memory that runs out while the map is made is a memory error, exit code 1 as the manual page has
// it, one line, and nothing left: while the map is written, and while the points it asks every
// size about are held.
TEST_F(ExplainTool, MemoryThatRunsOutExitsWithOne)
{
    if (AddressSanitizer) GTEST_SKIP() << "the address sanitizer reserves more address space than the limit leaves";
    const struct {
        std::string Command;
        std::string Err;
    } Cases[] = {
        // 8192 x 8192 sizes: the map's 256 MiB do not fit in the limit.
        {"ulimit -v 250000; exec " + Tool + " --map " + File("map.png") + " 8192x8192",
         "pixland-explain: Out of memory\n"},
        // Ten million points take 160 MB and more while their list grows.
        {"ulimit -v 200000; yes '1 2' | head -n 10000000 | " + Tool + " --map " + File("map.png") + " --points - 10x10",
         "pixland-explain: Out of memory\n"},
    };
    for (const auto& Case : Cases) {
        const TToolRun Run = RunTool(Case.Command);
        EXPECT_EQ(Run.ExitCode, 1) << Run.Err;
        EXPECT_EQ(Run.Err, Case.Err);
        EXPECT_EQ(Run.Out, "");
        EXPECT_TRUE(Entries().empty());
    }
}

// Ended by a signal while it writes, the tool removes the temporary file it was writing: by any
// signal that ends a process, not only those a terminal sends.
TEST_F(ExplainTool, LeavesNoTemporaryFileWhenEndedWhileWriting)
{
    // SIGQUIT's core dump is not the test's business.
    const rlimit NoCore{0, 0};
    ASSERT_EQ(::setrlimit(RLIMIT_CORE, &NoCore), 0);
    const std::string Map = File("map.png");
    const char* const Argv[] = {Tool.c_str(), "--map", Map.c_str(), "4096x4096", nullptr};
    for (const int Signal : {SIGTERM, SIGQUIT, SIGUSR1, SIGALRM, SIGPIPE}) {
        pid_t Child = -1;
        ASSERT_EQ(::posix_spawn(&Child, Tool.c_str(), nullptr, nullptr, const_cast<char* const*>(Argv), environ), 0);
        // The temporary file appears once the map is computed; until then the folder is empty.
        bool Seen = false;
        int Status = 0;
        while (!Seen && ::waitpid(Child, &Status, WNOHANG) == 0) {
            Seen = !Entries().empty();
            if (!Seen) ::usleep(2000);
        }
        ASSERT_TRUE(Seen) << "the map was written before the test could end the tool";
        ::kill(Child, Signal);
        while (::waitpid(Child, &Status, 0) < 0 && errno == EINTR) {
        }
        EXPECT_TRUE(WIFSIGNALED(Status) && WTERMSIG(Status) == Signal)
            << "signal " << Signal << ", wait status " << Status;
        EXPECT_TRUE(Entries().empty()) << "signal " << Signal << ": " << Entries().front();
    }
}

// Past 4 million sizes a map shows its progress, but only on a terminal.
TEST_F(ExplainTool, ShowsProgressOfLargeMapsOnATerminalOnly)
{
    const std::string Map = " --map " + File("map.png");
    const TToolRun Large = RunOnTerminal(Tool + Map + " 2001x2000");
    EXPECT_EQ(Large.ExitCode, 0) << Large.Out;
    EXPECT_NE(Large.Out.find("\rpixland-explain: comparing 4002000 sizes: 100%"), std::string::npos) << Large.Out;
    EXPECT_NE(Large.Out.find("Map of the sizes 1 ... 2001 x 1 ... 2000"), std::string::npos) << Large.Out;

    const TToolRun Limit = RunOnTerminal(Tool + Map + " 2000x2000");
    EXPECT_EQ(Limit.ExitCode, 0) << Limit.Out;
    EXPECT_EQ(Limit.Out.find("comparing"), std::string::npos) << Limit.Out;

    const TToolRun Piped = RunTool(Tool + Map + " 2001x2000");
    EXPECT_EQ(Piped.ExitCode, 0) << Piped.Err;
    EXPECT_EQ(Piped.Err, "");
}

// More than 17 significant digits where 17 would round the sum to the whole number it lies next
// to, and so hide why it truncates as it does.
TEST(ExplanationText, ShowsEnoughDigitsToSeeTheTruncation)
{
    const struct {
        Extended Value;
        const char* Text;
    } Cases[] = {
        {137.5, "137.5"},
        {136.99999999997883, "136.99999999997883"},
        // The extended values next to 137 below, to -2 above and to 2 above.
        {ExtendedOf({0x88FFFFFFFFFFFFFF, TExtendedBits::Bias + 7, false}), "136.99999999999999999"},
        {ExtendedOf({0xFFFFFFFFFFFFFFFF, TExtendedBits::Bias, true}), "-1.9999999999999999999"},
        {ExtendedOf({0x8000000000000001, TExtendedBits::Bias + 1, false}), "2"},
    };
    for (const auto& Case : Cases)
        EXPECT_EQ(SumText(Case.Value), Case.Text);
}

} // namespace
