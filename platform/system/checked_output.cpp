// SPDX-License-Identifier: MIT
#include "system/checked_output.h"

#include "system/exceptions.h"

#include <unistd.h>

#include <cerrno>
#include <iostream>

namespace {

// Large enough that a trace of many clicks takes few system calls.
constexpr std::size_t BufferSize = 1 << 16;

} // namespace

TCheckedOutput::TBuffer::TBuffer(int Descriptor) : FDescriptor(Descriptor), FSpace(BufferSize)
{
    setp(FSpace.data(), FSpace.data() + FSpace.size());
}

bool TCheckedOutput::TBuffer::Drain()
{
    const char* Data = pbase();
    const char* const End = pptr();
    // The put area is emptied before the writes, so what a failed write leaves unsent is dropped;
    // Data and End still bound the old bytes.
    setp(FSpace.data(), FSpace.data() + FSpace.size());
    // A short write advances Data and the rest is tried again; EINTR matches no branch, so the
    // same bytes are retried.
    while (FErrno == 0 && Data < End) {
        const ssize_t Written = ::write(FDescriptor, Data, static_cast<std::size_t>(End - Data));
        if (Written > 0)
            Data += Written;
        else if (Written < 0 && errno != EINTR)
            FErrno = errno;
        else if (Written == 0)
            FErrno = EIO;
    }
    return FErrno == 0;
}

TCheckedOutput::TBuffer::int_type TCheckedOutput::TBuffer::overflow(int_type Ch)
{
    if (!Drain()) return traits_type::eof();
    // Drain has freed the whole space, so the character that did not fit now does.
    if (!traits_type::eq_int_type(Ch, traits_type::eof())) {
        *pptr() = traits_type::to_char_type(Ch);
        pbump(1);
    }
    return traits_type::not_eof(Ch);
}

int TCheckedOutput::TBuffer::sync()
{
    return Drain() ? 0 : -1;
}

TCheckedOutput::TCheckedOutput(int Descriptor, std::string Name)
    : std::ostream(nullptr), FBuffer(Descriptor), FName(std::move(Name))
{
    // The base is built before FBuffer exists, hence its null buffer; attaching the real one also
    // clears the bad state that null set.
    rdbuf(&FBuffer);
}

TCheckedOutput::~TCheckedOutput()
{
    FBuffer.pubsync();
}

void TCheckedOutput::Finish()
{
    flush();
    // Checked before fail(), as only the errno gives the system's reason.
    if (FBuffer.Errno() != 0) throw Exception("Cannot write to " + FName + ": " + SystemErrorText(FBuffer.Errno()));
    if (fail()) throw Exception("Cannot write to " + FName + ": the stream failed");
}

int FinishedExitCode(TCheckedOutput& Out, const char* ToolName, int ExitCode)
{
    try {
        Out.Finish();
    } catch (const Exception& Error) {
        std::cerr << ToolName << ": " << Error.Message() << '\n';
        // A 2, for instance, is kept, though the message is still printed.
        if (ExitCode == 0 || ExitCode == 1) return 3;
    }
    return ExitCode;
}
