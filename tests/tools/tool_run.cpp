// SPDX-License-Identifier: MIT
#include "tools/tool_run.h"

#include <pty.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>

namespace {

// A command ended by a signal has no exit code of its own and gives -1, the value a TToolRun
// starts with.
int ExitCodeOf(int Status)
{
    return WIFEXITED(Status) ? WEXITSTATUS(Status) : -1;
}

std::string ReadAll(int Descriptor)
{
    std::string Text;
    char Buffer[4096];
    for (;;) {
        const ssize_t Read = ::read(Descriptor, Buffer, sizeof Buffer);
        if (Read > 0)
            Text.append(Buffer, static_cast<std::size_t>(Read));
        else if (Read < 0 && errno == EINTR)
            continue;
        else
            return Text; // end of file, or EIO once the terminal's other side is closed
    }
}

} // namespace

TToolRun RunTool(const std::string& Command)
{
    // Standard error goes to a file so that only one pipe has to be drained; with two, the tool
    // could block writing one while this side waits on the other.
    char ErrPath[] = "/tmp/tool-run-stderr.XXXXXX";
    const int ErrFile = ::mkstemp(ErrPath);
    TToolRun Result;
    if (ErrFile < 0) return Result;
    ::close(ErrFile);
    // The braces make the redirection cover the whole command line: for "a; b" the errors of both
    // land in the file, not just b's.
    const std::string Full = "{ " + Command + "; } 2>" + ErrPath;
    if (FILE* const Pipe = ::popen(Full.c_str(), "r")) {
        // Read to the end first: pclose closes this end of the pipe before it waits, so unread
        // output would be lost.
        Result.Out = ReadAll(::fileno(Pipe));
        Result.ExitCode = ExitCodeOf(::pclose(Pipe));
    }
    std::ifstream Err(ErrPath);
    Result.Err.assign(std::istreambuf_iterator<char>(Err), {});
    ::unlink(ErrPath);
    return Result;
}

TToolRun RunOnTerminal(const std::string& Command)
{
    TToolRun Result;
    int Terminal = -1;
    // Returns in both processes; the child, which gets 0, has the terminal as its standard input,
    // output and error, so Err stays empty.
    const pid_t Child = ::forkpty(&Terminal, nullptr, nullptr, nullptr);
    if (Child < 0) return Result;
    if (Child == 0) {
        ::execl("/bin/sh", "sh", "-c", Command.c_str(), static_cast<char*>(nullptr));
        ::_exit(127);
    }
    // Read before waiting: a child that fills the terminal's buffer blocks in its write, and
    // waitpid would then never return.
    Result.Out = ReadAll(Terminal);
    ::close(Terminal);
    int Status = 0;
    ::waitpid(Child, &Status, 0);
    Result.ExitCode = ExitCodeOf(Status);
    return Result;
}
