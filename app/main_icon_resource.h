#pragma once
// The program's main icon, an XPM image embedded into the program at build time.

#include <string_view>

extern const std::string_view MainIconResource;
// The name the window system looks the icon up by.
inline constexpr std::string_view MainIconResourceName = "MAINICON";
