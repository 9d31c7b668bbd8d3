// SPDX-License-Identifier: MIT
#include "app/version_text.h"

#include "arithmetic/float_env.h"

// Builds two newline-terminated lines: name with version, then the arithmetic in use.
std::string VersionText(std::string_view ProgramName)
{
    return std::string(ProgramName) + " " PIXLAND_VERSION "\narithmetic: " + ArithmeticName() + "\n";
}
