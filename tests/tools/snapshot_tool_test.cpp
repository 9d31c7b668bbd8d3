// SPDX-License-Identifier: MIT
// Runs the built pixland-snapshot as a user would and checks its output, files and exit codes.

#include "arithmetic/float_env.h"
#include "graphics/png_file.h"
#include "graphics/stretch.h"
#include "support/address_sanitizer.h"
#include "tools/scratch_folder.h"

#include <gtest/gtest.h>

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <string>
#include <thread>

namespace {

namespace fs = std::filesystem;

struct TRun {
    int ExitCode = -1;
    std::string Out;
    std::string Err;
};

class SnapshotTool : public testing::Test {
protected:
    TRun Run(const std::string& Arguments) { return RunIn("", Arguments, ""); }

    // Runs the tool from a shell that first runs Before (limits, traps) and gives the tool
    // Redirections (of standard output) after its arguments.
    TRun RunIn(const std::string& Before, const std::string& Arguments, const std::string& Redirections)
    {
        const fs::path ErrFile = Dir / "stderr.txt";
        const std::string Command =
            "(" + Before + " exec " + SNAPSHOT_TOOL + " " + Arguments + " " + Redirections + ") 2>" + ErrFile.string();
        TRun Result;
        FILE* Pipe = ::popen(Command.c_str(), "r");
        if (!Pipe) return Result;
        char Buffer[4096];
        std::size_t Read = 0;
        while ((Read = std::fread(Buffer, 1, sizeof Buffer, Pipe)) > 0)
            Result.Out.append(Buffer, Read);
        const int Status = ::pclose(Pipe);
        Result.ExitCode = WIFEXITED(Status) ? WEXITSTATUS(Status) : -1;
        std::ifstream Err(ErrFile);
        Result.Err.assign(std::istreambuf_iterator<char>(Err), {});
        return Result;
    }

    std::string File(const char* Name) const { return (Dir / Name).string(); }

    const TScratchFolder Scratch{"snapshot-test"};
    const fs::path& Dir = Scratch.Path();
};

TEST_F(SnapshotTool, TracesTheGreetingAndAClick)
{
    const TRun Result = Run("--trace click");
    EXPECT_EQ(Result.ExitCode, 0) << Result.Err;
    EXPECT_EQ(Result.Out, "text 100 100 \"Click on me!\" font=000000/-11\n"
                          "rectangle 0 0 270 275 pen=FFFFFF/1 brush=FFFFFF\n"
                          "line 12 200 257 200 pen=0000FF/1\n"
                          "line 98 262 98 12 pen=0000FF/1\n"
                          "line 49 225 122 75 pen=FF0000/2\n"
                          "line 122 75 220 137 pen=FF0000/2\n"
                          "line 49 225 220 137 pen=FF0000/2\n"
                          "text 44 235 \"A\" font=FF0000/20\n"
                          "text 122 50 \"B\" font=FF0000/20\n"
                          "text 225 137 \"C\" font=FF0000/20\n");
}

TEST_F(SnapshotTool, VersionNamesTheArithmetic)
{
    const TRun Result = Run("--version");
    EXPECT_EQ(Result.ExitCode, 0) << Result.Err;
    EXPECT_EQ(Result.Out, "pixland-snapshot " PIXLAND_VERSION "\narithmetic: " + std::string(ArithmeticName()) + "\n");
}

TEST_F(SnapshotTool, WritesTheSurfaceAndTheStretchedView)
{
    const TRun Result = Run("--surface " + File("surface.png") + " --view " + File("view.png") + " size=540x550");
    ASSERT_EQ(Result.ExitCode, 0) << Result.Err;
    const TBitmap Surface = LoadBitmapFromPng(File("surface.png"));
    const TBitmap View = LoadBitmapFromPng(File("view.png"));
    // Until the next click the greeting's 270 x 275 surface is shown at twice its size.
    ASSERT_EQ(Surface.Width(), 270);
    ASSERT_EQ(Surface.Height(), 275);
    EXPECT_EQ(View, Stretched(Surface, 540, 550));
    EXPECT_NE(Surface, TBitmap(270, 275)) << "the greeting is on the surface";
}

TEST_F(SnapshotTool, ClickAfterAResizeDrawsOnASurfaceOfTheNewSize)
{
    const TRun Result = Run("--trace --surface " + File("surface.png") + " size=540x550 click");
    ASSERT_EQ(Result.ExitCode, 0) << Result.Err;
    EXPECT_NE(Result.Out.find("line 24 400 515 400 pen=0000FF/1\n"), std::string::npos) << Result.Out;
    const TBitmap Surface = LoadBitmapFromPng(File("surface.png"));
    EXPECT_EQ(Surface.Width(), 540);
    EXPECT_EQ(Surface.ColorAt(98, 450), clRed) << "vertex A is no longer lost";
}

TEST_F(SnapshotTool, BadArgumentsExitWithTwo)
{
    const TRun Result = Run("size=12");
    EXPECT_EQ(Result.ExitCode, 2);
    EXPECT_NE(Result.Err.find("'size=12'"), std::string::npos) << Result.Err;
    EXPECT_NE(Result.Err.find("usage: pixland-snapshot"), std::string::npos) << Result.Err;
    EXPECT_TRUE(Result.Out.empty());
}

TEST_F(SnapshotTool, AHandlerErrorIsReportedAfterWritingWhatWasAsked)
{
    // Without a font the greeting and the click's labels fail; the surface is made all the same.
    std::ofstream(File("fonts.conf")) << "<?xml version=\"1.0\"?>\n<!DOCTYPE fontconfig SYSTEM \"fonts.dtd\">\n"
                                      << "<fontconfig><cachedir>" << File("cache") << "</cachedir></fontconfig>\n";
    const TRun Result =
        RunIn("export FONTCONFIG_FILE=" + File("fonts.conf") + ";", "--surface " + File("surface.png") + " click", "");
    EXPECT_EQ(Result.ExitCode, 1);
    EXPECT_NE(Result.Err.find("No scalable font is installed"), std::string::npos) << Result.Err;
    EXPECT_EQ(LoadBitmapFromPng(File("surface.png")).Width(), 270);
}

std::string Contents(const std::string& Path)
{
    std::ifstream File(Path, std::ios::binary);
    return {std::istreambuf_iterator<char>(File), std::istreambuf_iterator<char>()};
}

std::set<std::string> Names(const fs::path& Folder)
{
    std::set<std::string> Result;
    for (const auto& Entry : fs::directory_iterator(Folder))
        Result.insert(Entry.path().filename().string());
    return Result;
}

// A file-size limit of 512 bytes makes a write fail part way with "File too large", as a full
// disk would with "No space left on device"; its signal, SIGXFSZ, would end the tool silently.
constexpr const char* SmallFileLimit = "ulimit -f 1;";

TEST_F(SnapshotTool, AFileThatCannotBeWrittenIsNamedWithTheReasonAndNothingIsRemoved)
{
    ASSERT_TRUE(fs::is_character_file("/dev/full"));
    const std::string Old = File("old.png");
    const std::string Full = File("full.png");
    const std::string Folder = File("folder");
    std::ofstream(Old) << "old";
    fs::create_symlink("/dev/full", Full);
    fs::create_directory(Folder);
    struct TCase {
        std::string Before;
        std::string Arguments;
        std::string Path;
        std::string Reason;
    };
    const TCase Cases[] = {
        {"", "--view /dev/full click", "/dev/full", "No space left on device"},
        {"", "--view " + Full + " click", Full, "No space left on device"},
        {SmallFileLimit, "--surface " + Old + " size=1000x1000 click", Old, "File too large"},
        {SmallFileLimit, "--view " + Old + " click", Old, "File too large"},
        {"", "--surface " + Folder, Folder, "Is a directory"},
        {"", "--surface " + File("no-such-dir/surface.png"), File("no-such-dir/surface.png"),
         "No such file or directory"},
        {"", "--view " + File("view.png") + " size=100000x100000", File("view.png"), "Out of memory"},
    };
    for (const TCase& Case : Cases) {
        const TRun Result = RunIn(Case.Before, Case.Arguments, "");
        EXPECT_EQ(Result.ExitCode, 3) << Case.Arguments;
        EXPECT_EQ(Result.Err, "pixland-snapshot: Cannot write \"" + Case.Path + "\": " + Case.Reason + "\n");
        EXPECT_TRUE(fs::is_character_file("/dev/full")) << Case.Arguments;
        EXPECT_EQ(Names(Dir), (std::set<std::string>{"folder", "full.png", "old.png", "stderr.txt"})) << Case.Arguments;
        std::error_code NoLink;
        EXPECT_EQ(fs::read_symlink(Full, NoLink), "/dev/full") << Case.Arguments;
        EXPECT_EQ(Contents(Old), "old") << Case.Arguments;
        EXPECT_TRUE(fs::is_empty(Folder));
    }
}

// Under a memory limit the click's surface of 6000 x 6000 cannot be had: the program's image then
// keeps its old 270 x 275 surface, and the tool writes no picture of it, neither the surface nor
// the view stretched from it. The trace, which is the program's calls, still comes out.
TEST_F(SnapshotTool, ASurfaceThatMemoryCannotHoldIsAnErrorNotAnotherPicture)
{
    if (AddressSanitizer) GTEST_SKIP() << "the address sanitizer reserves more address space than the limit leaves";
    const std::string Reason = "Out of memory (the drawing surface could not take 6000 x 6000 pixels)";
    for (const char* Option : {"--surface", "--view"}) {
        const TRun Result =
            RunIn("ulimit -v 300000;",
                  std::string("--trace ") + Option + " " + File("out.png") + " size=6000x6000 click", "");
        EXPECT_EQ(Result.ExitCode, 3) << Option << ": " << Result.Err;
        EXPECT_EQ(Result.Err, "pixland-snapshot: Cannot write \"" + File("out.png") + "\": " + Reason + "\n");
        EXPECT_NE(Result.Out.find("line 272 4363 5727 4363 pen=0000FF/1\n"), std::string::npos) << Result.Out;
        EXPECT_FALSE(fs::exists(File("out.png"))) << Option;
    }
    // Without a file to write, the trace is all that was asked for.
    EXPECT_EQ(RunIn("ulimit -v 300000;", "--trace size=6000x6000 click", "").ExitCode, 0);
}

TEST_F(SnapshotTool, StandardOutputThatLosesWritesEndsWithThree)
{
    ASSERT_TRUE(fs::is_character_file("/dev/full"));
    struct TCase {
        std::string Before;
        std::string Arguments;
        std::string Redirections;
        std::string Reason;
    };
    const TCase Cases[] = {
        {"", "--trace click", ">/dev/full", "No space left on device"},
        {"", "--help", ">/dev/full", "No space left on device"},
        {"", "--trace --surface " + File("surface.png") + " click", ">&-", "Bad file descriptor"},
        {SmallFileLimit, "--trace click click click", ">" + File("trace.txt"), "File too large"},
    };
    for (const TCase& Case : Cases) {
        const TRun Result = RunIn(Case.Before, Case.Arguments, Case.Redirections);
        EXPECT_EQ(Result.ExitCode, 3) << Case.Arguments << ' ' << Case.Redirections;
        EXPECT_EQ(Result.Err, "pixland-snapshot: Cannot write to standard output: " + Case.Reason + "\n");
    }
    // Closed, standard output took none of the files the tool opened.
    EXPECT_EQ(LoadBitmapFromPng(File("surface.png")).Width(), 270);
}

TEST_F(SnapshotTool, ASizeTheWindowSystemCannotGiveIsNamed)
{
    for (const char* Size : {"16777216x1", "1x2147483647"}) {
        const TRun Result = Run(std::string("size=") + Size);
        EXPECT_EQ(Result.ExitCode, 2) << Size;
        std::string Named = Size;
        Named.replace(Named.find('x'), 1, " x ");
        EXPECT_EQ(Result.Err, "pixland-snapshot: The window system cannot give a client area of " + Named +
                                  " pixels: at most 16777215 x 16777215\n");
    }
}

TEST_F(SnapshotTool, WithoutARuntimeFolderItWarnsOfNothingAndLeavesNothing)
{
    const fs::path Temporary = Dir / "tmp";
    fs::create_directory(Temporary);
    const TRun Result = RunIn("unset XDG_RUNTIME_DIR; export TMPDIR=" + Temporary.string() + ";", "click", "");
    EXPECT_EQ(Result.ExitCode, 0);
    EXPECT_EQ(Result.Err, "");
    EXPECT_TRUE(fs::is_empty(Temporary)) << *fs::directory_iterator(Temporary);
    // A temporary folder that is none (relative, missing, too long for a path): /tmp serves, and
    // Qt has nothing to warn of.
    for (const std::string& Unusable : {std::string("tmp"), (Dir / "missing").string(), "/" + std::string(5000, 'x')}) {
        const TRun Unset = RunIn("unset XDG_RUNTIME_DIR; export TMPDIR=" + Unusable + ";", "click", "");
        EXPECT_EQ(Unset.ExitCode, 0) << Unusable.substr(0, 60);
        EXPECT_EQ(Unset.Err, "") << Unusable.substr(0, 60);
    }
}

TEST_F(SnapshotTool, InterruptedWhileWritingItLeavesTheOldFileAndNothingElse)
{
    const std::string Surface = File("surface.png");
    std::ofstream(Surface) << "old";
    const pid_t Tool = ::fork();
    ASSERT_GE(Tool, 0);
    if (Tool == 0) {
        // A 4096 x 4096 surface takes a few tenths of a second to encode, into memory, after its
        // temporary file is made and before a byte reaches it.
        ::execl(SNAPSHOT_TOOL, SNAPSHOT_TOOL, "--surface", Surface.c_str(), "size=4096x4096", "click", nullptr);
        ::_exit(127);
    }
    // Writing has begun when the temporary file is there, empty or not, or the old one has changed.
    const auto Writing = [&] {
        for (const auto& Entry : fs::directory_iterator(Dir)) {
            std::error_code Gone;
            const auto Size = fs::file_size(Entry.path(), Gone);
            if (Entry.path() == Surface ? Size != 3 : !Gone) return true;
        }
        return false;
    };
    int Status = 0;
    bool Ended = false;
    const auto Deadline = std::chrono::steady_clock::now() + std::chrono::minutes(2);
    while (!Writing() && !(Ended = ::waitpid(Tool, &Status, WNOHANG) == Tool) &&
           std::chrono::steady_clock::now() < Deadline)
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    ASSERT_FALSE(Ended) << "the tool ended before it wrote, with status " << Status;
    ::kill(Tool, SIGTERM);
    ASSERT_EQ(::waitpid(Tool, &Status, 0), Tool);
    ASSERT_TRUE(WIFSIGNALED(Status) && WTERMSIG(Status) == SIGTERM) << "the write ended before the signal";
    EXPECT_EQ(Contents(Surface), "old");
    EXPECT_EQ(Names(Dir), std::set<std::string>{"surface.png"});
}

} // namespace
