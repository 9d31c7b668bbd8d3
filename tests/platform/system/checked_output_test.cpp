// SPDX-License-Identifier: MIT
#include "system/checked_output.h"
#include "system/exceptions.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <unistd.h>

#include <filesystem>
#include <string>

namespace {

// What Finish reports after writing Text into a descriptor; "" when nothing failed.
std::string Failure(int Descriptor, const std::string& Text)
{
    TCheckedOutput Out(Descriptor, "standard output");
    Out << Text;
    try {
        Out.Finish();
    } catch (const Exception& Error) {
        return Error.Message();
    }
    return "";
}

} // namespace

TEST(CheckedOutput, WritesEverythingAndReportsTheFirstFailureWithItsReason)
{
    ASSERT_TRUE(std::filesystem::is_character_file("/dev/full"));
    const int Full = ::open("/dev/full", O_WRONLY | O_CLOEXEC);
    const int ReadOnly = ::open("/dev/null", O_RDONLY | O_CLOEXEC);
    // More than the buffer holds, so that the failure comes while writing, not only on Finish.
    const std::string Long(200000, 'x');
    EXPECT_EQ(Failure(Full, "a line\n"), "Cannot write to standard output: No space left on device");
    EXPECT_EQ(Failure(Full, Long), "Cannot write to standard output: No space left on device");
    EXPECT_EQ(Failure(ReadOnly, "a line\n"), "Cannot write to standard output: Bad file descriptor");
    ::close(Full);
    ::close(ReadOnly);

    int Pipe[2];
    ASSERT_EQ(::pipe2(Pipe, O_CLOEXEC | O_NONBLOCK), 0);
    EXPECT_EQ(Failure(Pipe[1], "all of it\n"), "");
    char Read[32] = {};
    EXPECT_EQ(std::string(Read, static_cast<std::size_t>(::read(Pipe[0], Read, sizeof Read))), "all of it\n");
    ::close(Pipe[0]);
    ::close(Pipe[1]);
}
