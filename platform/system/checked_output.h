// SPDX-License-Identifier: MIT
#pragma once
// Standard output for the command-line tools, where no failed write goes unnoticed.

#include <ostream>
#include <streambuf>
#include <string>
#include <vector>

// An output stream into a file descriptor that keeps the system's reason of the first write that
// failed (a full disk, a closed pipe or descriptor); after it, nothing more is written. Buffered:
// what is written reaches the descriptor when the buffer fills, on flush, and on Finish.
class TCheckedOutput : public std::ostream {
public:
    // Name is what the messages call it: "standard output".
    TCheckedOutput(int Descriptor, std::string Name);
    // Without Finish, what is buffered is written and a failure is not reported.
    ~TCheckedOutput() override;
    TCheckedOutput(const TCheckedOutput&) = delete;
    TCheckedOutput& operator=(const TCheckedOutput&) = delete;

    // Writes what is buffered. Throws Exception("Cannot write to NAME: REASON") when that or any
    // write before failed.
    void Finish();

private:
    class TBuffer : public std::streambuf {
    public:
        explicit TBuffer(int Descriptor);
        int Errno() const { return FErrno; }

    protected:
        int_type overflow(int_type Ch) override;
        int sync() override;

    private:
        // Writes the put area; false once a write has failed.
        bool Drain();

        int FDescriptor;
        int FErrno = 0; // errno of the first write that failed; 0 while none failed
        std::vector<char> FSpace;
    };

    TBuffer FBuffer;
    std::string FName;
};

// The exit code of a tool once Out has all it was given: a write that failed there is reported on
// standard error ("TOOL: Cannot write to standard output: REASON") and the tool ends with 3,
// unless it had failed already with another code than 1.
int FinishedExitCode(TCheckedOutput& Out, const char* ToolName, int ExitCode);
