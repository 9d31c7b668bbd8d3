// SPDX-License-Identifier: MIT
#pragma once
// The form description of the main window, embedded into the program at build time.

#include <string_view>

extern const std::string_view Draw2DFormResource;
inline constexpr std::string_view Draw2DFormResourceName = "draw2d.form";
