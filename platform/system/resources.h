// SPDX-License-Identifier: MIT
#pragma once
// The program's named resources: data such as its icon, embedded at build time and registered by
// name when the program starts, so that the platform can find them without knowing the program.

#include <optional>
#include <string>
#include <string_view>

// The name of the program's main icon, an XPM image; every window shows it.
inline constexpr std::string_view MainIconName = "MAINICON";

// Makes Data (which must live as long as the program) known under Name, replacing an earlier
// resource of that name.
void RegisterResource(std::string Name, std::string_view Data);

// The data registered under Name, or nothing.
std::optional<std::string_view> FindResource(std::string_view Name);
