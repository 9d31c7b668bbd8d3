// SPDX-License-Identifier: MIT
#pragma once
// What the tools print for --version: the tool, its version and the arithmetic that decides the
// pixels ("x87" or "software"), so that a report names the build that made it.

#include <string>
#include <string_view>

// Whole lines, each ending in a newline.
std::string ToolVersion(std::string_view ToolName);
