// SPDX-License-Identifier: MIT
// The interface's texts: errors, version and arithmetic; and the error codes of the program's
// errors.
#include "guarded_call.h"

#include <string_view>

#define PIXLAND_TEXT(Value) #Value
#define PIXLAND_VERSION_TEXT(Major, Minor, Patch) PIXLAND_TEXT(Major) "." PIXLAND_TEXT(Minor) "." PIXLAND_TEXT(Patch)

// The header's version is the project's, which the build passes as PIXLAND_PROJECT_VERSION.
static_assert(std::string_view(PIXLAND_VERSION_TEXT(PIXLAND_VERSION_MAJOR, PIXLAND_VERSION_MINOR,
                                                    PIXLAND_VERSION_PATCH)) == PIXLAND_PROJECT_VERSION,
              "pixland.h's PIXLAND_VERSION_* differ from the project's version");

namespace pixland_library {

int CurrentErrorCode() noexcept
{
    try {
        throw;
    } catch (const EZeroDivide&) {
        return PIXLAND_ZERO_DIVIDE;
    } catch (const EInvalidOp&) {
        return PIXLAND_INVALID_OP;
    } catch (const EOverflow&) {
        return PIXLAND_OVERFLOW;
    }
}

} // namespace pixland_library

extern "C" {

const char* pixland_error_text(int code)
{
    switch (code) {
    case PIXLAND_OK:
        return "";
    case PIXLAND_ZERO_DIVIDE:
        return "Floating point division by zero";
    case PIXLAND_INVALID_OP:
        return "Invalid floating point operation";
    case PIXLAND_OVERFLOW:
        return "Floating point overflow";
    default:
        return "Unknown error";
    }
}

const char* pixland_version(void)
{
    return PIXLAND_PROJECT_VERSION;
}

const char* pixland_arithmetic(void)
{
    return ArithmeticName();
}

} // extern "C"
