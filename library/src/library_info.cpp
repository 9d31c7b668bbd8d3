// SPDX-License-Identifier: MIT
// The interface's texts: errors, version and arithmetic; and the error codes of the program's
// errors.
#include "guarded_call.h"

#include <string_view>

#define TRIANGLE_TEXT(Value) #Value
#define TRIANGLE_VERSION_TEXT(Major, Minor, Patch)                                                                     \
    TRIANGLE_TEXT(Major) "." TRIANGLE_TEXT(Minor) "." TRIANGLE_TEXT(Patch)

// The header's version is the project's, which the build passes as TRIANGLE_PROJECT_VERSION.
static_assert(std::string_view(TRIANGLE_VERSION_TEXT(TRIANGLE_VERSION_MAJOR, TRIANGLE_VERSION_MINOR,
                                                     TRIANGLE_VERSION_PATCH)) == TRIANGLE_PROJECT_VERSION,
              "triangle.h's TRIANGLE_VERSION_* differ from the project's version");

namespace triangle_library {

int CurrentErrorCode() noexcept
{
    try {
        throw;
    } catch (const EZeroDivide&) {
        return TRIANGLE_ZERO_DIVIDE;
    } catch (const EInvalidOp&) {
        return TRIANGLE_INVALID_OP;
    } catch (const EOverflow&) {
        return TRIANGLE_OVERFLOW;
    }
}

} // namespace triangle_library

extern "C" {

const char* triangle_error_text(int code)
{
    switch (code) {
    case TRIANGLE_OK:
        return "";
    case TRIANGLE_ZERO_DIVIDE:
        return "Floating point division by zero";
    case TRIANGLE_INVALID_OP:
        return "Invalid floating point operation";
    case TRIANGLE_OVERFLOW:
        return "Floating point overflow";
    default:
        return "Unknown error";
    }
}

const char* triangle_version(void)
{
    return TRIANGLE_PROJECT_VERSION;
}

const char* triangle_arithmetic(void)
{
    return ArithmeticName();
}

} // extern "C"
