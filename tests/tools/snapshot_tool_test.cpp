// Runs the built triangle-snapshot as a user would and checks its output, files and exit codes.

#include "float_env.h"
#include "png_file.h"
#include "stretch.h"

#include <gtest/gtest.h>

#include <sys/wait.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

namespace {

namespace fs = std::filesystem;

struct TRun {
    int ExitCode = -1;
    std::string Out;
    std::string Err;
};

class SnapshotTool : public testing::Test {
protected:
    void SetUp() override
    {
        Dir = fs::temp_directory_path() / ("snapshot-test-" + std::to_string(::getpid()) + "-" +
                                           testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::create_directories(Dir);
    }
    void TearDown() override { fs::remove_all(Dir); }

    TRun Run(const std::string& Arguments)
    {
        const fs::path ErrFile = Dir / "stderr.txt";
        const std::string Command = std::string(SNAPSHOT_TOOL) + " " + Arguments + " 2>" + ErrFile.string();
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

    fs::path Dir;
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
    EXPECT_EQ(Result.Out,
              "triangle-snapshot " TRIANGLE_VERSION "\narithmetic: " + std::string(ArithmeticName()) + "\n");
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
    EXPECT_NE(Result.Err.find("usage: triangle-snapshot"), std::string::npos) << Result.Err;
    EXPECT_TRUE(Result.Out.empty());
}

TEST_F(SnapshotTool, AHandlerErrorIsReportedAfterWritingWhatWasAsked)
{
    // A surface of 10^10 pixels cannot be made: the click fails, the greeting's surface stays.
    const TRun Result = Run("--surface " + File("surface.png") + " size=100000x100000 click");
    EXPECT_EQ(Result.ExitCode, 1);
    EXPECT_NE(Result.Err.find("Out of memory"), std::string::npos) << Result.Err;
    EXPECT_EQ(LoadBitmapFromPng(File("surface.png")).Width(), 270);
}

TEST_F(SnapshotTool, AnUnwritableFileExitsWithThree)
{
    const TRun Result = Run("--surface " + File("no-such-dir/surface.png"));
    EXPECT_EQ(Result.ExitCode, 3);
    EXPECT_NE(Result.Err.find("no-such-dir"), std::string::npos) << Result.Err;
}

} // namespace
