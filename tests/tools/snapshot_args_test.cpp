// SPDX-License-Identifier: MIT
#include "tools/snapshot/snapshot_args.h"

#include "system/exit_error.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <stdexcept>

namespace {

// Options and steps may be mixed: each step keeps its place among the steps whatever options stand
// between, and a repeated click stays a step of its own.
TEST(SnapshotArgs, ReadsOptionsAndStepsInOrder)
{
    const TSnapshotArgs Args = ParseSnapshotArgs(
        {"--trace", "click", "size=540x550", "--surface", "s.png", "click", "--view", "v.png", "size=0x0"});
    EXPECT_TRUE(Args.Trace);
    EXPECT_EQ(Args.SurfacePath, "s.png");
    EXPECT_EQ(Args.ViewPath, "v.png");
    // A click carries 0 x 0 as its size, so only the kind tells the last step, size=0x0, from a
    // click.
    const std::vector<TSnapshotStep> Expected = {
        {TSnapshotStep::Click, 0, 0},
        {TSnapshotStep::Size, 540, 550},
        {TSnapshotStep::Click, 0, 0},
        {TSnapshotStep::Size, 0, 0},
    };
    EXPECT_EQ(Args.Steps, Expected);
}

TEST(SnapshotArgs, TwoDashesEndTheOptions)
{
    // The option before the dashes still counts; after them the same word is refused as a step, as
    // a row of the next test shows.
    const TSnapshotArgs Args = ParseSnapshotArgs({"--trace", "--", "click", "size=1x2"});
    EXPECT_TRUE(Args.Trace);
    const std::vector<TSnapshotStep> Expected = {{TSnapshotStep::Click, 0, 0}, {TSnapshotStep::Size, 1, 2}};
    EXPECT_EQ(Args.Steps, Expected);
}

TEST(SnapshotArgs, RejectsBadArgumentsNamingThem)
{
    // Named is only a fragment of the message, so the wording around it may change without
    // breaking a row.
    const struct {
        std::vector<std::string> Args;
        const char* Named;
    } Cases[] = {
        {{"--frobnicate"}, "'--frobnicate'"},
        {{"klick"}, "'klick'"},
        {{"size=10"}, "'size=10'"},
        {{"size=-1x5"}, "'size=-1x5'"},
        {{"size=10x"}, "'size=10x'"},
        {{"size=1x2x3"}, "'size=1x2x3'"},
        {{"size=99999999999x1"}, "'size=99999999999x1'"},
        {{"size= 1x1"}, "'size= 1x1'"},
        {{"--surface"}, "'--surface'"},
        {{"--view", ""}, "'--view'"},
        {{"--", "--trace"}, "'--trace'"},
        {{"--surface", "a.png", "--view", "a.png"}, "'--view a.png' name the same file"},
        {{"--surface", "./a.png", "--view", "b/../a.png"}, "'--view b/../a.png' name the same file"},
        {{"--unknown\x1B[2J"}, "unknown option $'--unknown\\E[2J'"},
        // Pictures no PNG file holds, refused before the window starts: the client area's last
        // size for the view, the size at the last click for the surface.
        {{"--view", "v.png", "click", "size=1000001x1"},
         "'--view v.png': a PNG file holds at most 1000000 x 1000000 pixels, not 1000001 x 1"},
        {{"--surface", "s.png", "size=1x1000001", "click", "size=5x5"},
         "'--surface s.png': a PNG file holds at most 1000000 x 1000000 pixels, not 1 x 1000001"},
    };
    for (const auto& Case : Cases) {
        try {
            ParseSnapshotArgs(Case.Args);
            // Reached only when the parser returns. It records the failure without leaving the
            // loop, so the remaining rows still run; an exception of another type is not caught
            // here and ends the test.
            ADD_FAILURE() << Case.Named << " was accepted";
        } catch (const EUsage& Error) {
            EXPECT_NE(std::string(Error.what()).find(Case.Named), std::string::npos) << Error.what();
        }
    }
}

TEST(SnapshotArgs, AcceptsSizesBeyondAPngFileWhereNoFileShowsThem)
{
    // No picture is asked for, so the PNG limit does not apply.
    EXPECT_NO_THROW(ParseSnapshotArgs({"size=1000001x1", "click"}));
    // The view is judged by the last size alone: 5 x 5 replaces the 1000001 x 1 before it.
    EXPECT_NO_THROW(ParseSnapshotArgs({"--view", "v.png", "size=1000001x1", "size=5x5"}));
    // The click comes after both sizes, so the surface is 5 x 5.
    EXPECT_NO_THROW(ParseSnapshotArgs({"--surface", "s.png", "size=1000001x1", "size=5x5", "click"}));
    // Here the click comes before the large size, and no later click brings that size to the
    // surface.
    EXPECT_NO_THROW(ParseSnapshotArgs({"--surface", "s.png", "click", "size=1000001x1"}));
}

TEST(SnapshotArgs, RejectsTheSameFileThatDoesNotExistYetUnderAnotherName)
{
    // Named through the working folder's own name, or absolutely: the file is one, made or not.
    const std::filesystem::path Here = std::filesystem::current_path();
    const std::string Name = "snapshot-args-no-such-file.png";
    // With the file present, the test would no longer show that names are compared without it.
    ASSERT_FALSE(std::filesystem::exists(Here / Name));
    // In a folder /a/b the three spellings are ../b/NAME, /a/b/NAME and /a/b/./NAME.
    for (const std::string& Other :
         {"../" + Here.filename().string() + "/" + Name, (Here / Name).string(), (Here / "." / Name).string()}) {
        try {
            ParseSnapshotArgs({"--surface", Name, "--view", Other});
            ADD_FAILURE() << Other << " was taken for another file";
        } catch (const EUsage& Error) {
            EXPECT_NE(std::string(Error.what()).find("name the same file"), std::string::npos) << Error.what();
        }
    }
    // The same last name in the parent folder is another file, so comparing file names alone would
    // wrongly refuse this pair.
    EXPECT_NO_THROW(ParseSnapshotArgs({"--surface", Name, "--view", "../" + Name}));
}

} // namespace
