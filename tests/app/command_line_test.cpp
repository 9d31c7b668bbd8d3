// SPDX-License-Identifier: MIT
#include "app/command_line.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Feeds a table of argument lists to ProgramRequest and compares the request each one yields. The
// exact words --help and --version count at any position; near misses such as -h or --help=1 leave
// the plain window.
TEST(CommandLine, AnswersHelpAndVersionAndIgnoresEveryOtherArgument)
{
    const struct {
        std::vector<std::string> Args;
        TProgramRequest Request;
    } Cases[] = {
        {{}, TProgramRequest::Window},
        {{"file.txt", "-h", "-v", "--verbose", "--", "-help", "--help=1", "--Version"}, TProgramRequest::Window},
        {{"--help"}, TProgramRequest::Help},
        {{"--version"}, TProgramRequest::Version},
        {{"x", "--version", "y"}, TProgramRequest::Version},
        // Help before the version whichever comes first, as GNU programs do.
        {{"--version", "--help"}, TProgramRequest::Help},
    };
    for (const auto& Case : Cases) {
        // Names the failing list in the message, since all the cases share one test.
        std::string Joined;
        for (const std::string& Arg : Case.Args)
            Joined += Arg + " ";
        EXPECT_EQ(ProgramRequest(Case.Args), Case.Request) << Joined;
    }
}

} // namespace
