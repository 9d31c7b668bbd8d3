#pragma once
// Reading UTF-8 text one code point at a time, tolerant of malformed bytes.

#include <cstddef>
#include <string_view>

inline constexpr char32_t ReplacementCharacter = U'\uFFFD';

// The code point that starts at Pos, with Pos moved past it. A malformed sequence gives
// ReplacementCharacter and skips only its longest prefix that could still have begun a valid
// sequence (at least one byte), so one bad byte never swallows the good text after it.
// Pos must be less than Text.size().
char32_t NextCodePoint(std::string_view Text, std::size_t& Pos);
