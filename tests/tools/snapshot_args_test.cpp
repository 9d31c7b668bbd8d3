// SPDX-License-Identifier: MIT
#include "tools/snapshot/snapshot_args.h"

#include <gtest/gtest.h>

#include <stdexcept>

namespace {

TEST(SnapshotArgs, ReadsOptionsAndStepsInOrder)
{
    const TSnapshotArgs Args = ParseSnapshotArgs(
        {"--trace", "click", "size=540x550", "--surface", "s.png", "click", "--view", "v.png", "size=0x0"});
    EXPECT_TRUE(Args.Trace);
    EXPECT_EQ(Args.SurfacePath, "s.png");
    EXPECT_EQ(Args.ViewPath, "v.png");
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
    const TSnapshotArgs Args = ParseSnapshotArgs({"--trace", "--", "click", "size=1x2"});
    EXPECT_TRUE(Args.Trace);
    const std::vector<TSnapshotStep> Expected = {{TSnapshotStep::Click, 0, 0}, {TSnapshotStep::Size, 1, 2}};
    EXPECT_EQ(Args.Steps, Expected);
}

TEST(SnapshotArgs, RejectsBadArgumentsNamingThem)
{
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
    };
    for (const auto& Case : Cases) {
        try {
            ParseSnapshotArgs(Case.Args);
            ADD_FAILURE() << Case.Named << " was accepted";
        } catch (const std::invalid_argument& Error) {
            EXPECT_NE(std::string(Error.what()).find(Case.Named), std::string::npos) << Error.what();
        }
    }
}

} // namespace
