#pragma once
// What triangle-explain --version prints: the one place that names the build, its version and,
// as it comes to vary, the arithmetic that decides the pixels.

#include <string>

// Whole lines, each ending in a newline.
std::string ExplainVersion();
