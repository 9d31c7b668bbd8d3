// SPDX-License-Identifier: MIT
#pragma once
// The program's main icon, an XPM image embedded into the program at build time.

#include <string_view>

extern const std::string_view MainIconResource;
