// SPDX-License-Identifier: MIT
#pragma once
// The errors of the platform. Each carries the exact text the user sees in the error box.

#include "system/quoted_name.h"

#include <cstring>
#include <stdexcept>
#include <string>

class Exception : public std::runtime_error {
public:
    explicit Exception(const std::string& Message) : std::runtime_error(Message) {}
    std::string Message() const { return what(); }
};

// Floating-point faults of the arithmetic (see float_env.h).
class EMathError : public Exception {
    using Exception::Exception;
};
class EZeroDivide : public EMathError {
public:
    EZeroDivide() : EMathError("Floating point division by zero") {}
};
class EInvalidOp : public EMathError {
public:
    EInvalidOp() : EMathError("Invalid floating point operation") {}
};
class EOverflow : public EMathError {
public:
    EOverflow() : EMathError("Floating point overflow") {}
};

// A drawing surface or another resource that could not be allocated.
class EOutOfMemory : public Exception {
public:
    EOutOfMemory() : Exception("Out of memory") {}
};

// The system's text for an errno value ("No space left on device"), in English whatever the
// locale, as every other message of the program is.
inline std::string SystemErrorText(int Errno)
{
    const char* const Text = ::strerrordesc_np(Errno);
    return Text ? Text : "error " + std::to_string(Errno);
}

// A file that cannot be written; names the file (see QuotedName) and the system's reason ("No
// space left on device").
class EWriteError : public Exception {
public:
    EWriteError(const std::string& Path, const std::string& Reason)
        : Exception("Cannot write " + QuotedName(Path) + ": " + Reason)
    {
    }
};

// No usable font face: fontconfig found nothing, or FreeType could not open what it found.
class EFontError : public Exception {
    using Exception::Exception;
};

// A form description that cannot be read: malformed, or naming an unknown class, property,
// value or handler. The message names the line, the object and the property.
class EReadError : public Exception {
    using Exception::Exception;
};
