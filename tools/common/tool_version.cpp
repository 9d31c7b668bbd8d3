// SPDX-License-Identifier: MIT
#include "tools/common/tool_version.h"

#include "arithmetic/float_env.h"

// Joins the tool's name, the TRIANGLE_VERSION literal and ArithmeticName() into two lines.
std::string ToolVersion(std::string_view ToolName)
{
    return std::string(ToolName) + " " TRIANGLE_VERSION "\narithmetic: " + ArithmeticName() + "\n";
}
