// SPDX-License-Identifier: MIT
#pragma once
// Reading and writing UTF-8 text one code point at a time. The one decoder: drawing text,
// validating it and changing its case all read through it.

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

inline constexpr char32_t ReplacementCharacter = U'\uFFFD';

// The code point that starts at Pos, with Pos moved past it; nothing for a malformed sequence
// (an overlong form, a surrogate, a code point above U+10FFFF, a missing or stray continuation
// byte), with Pos moved past its longest prefix that could still have begun a valid sequence (at
// least one byte), so one bad byte never swallows the good text after it. Pos must be less than
// Text.size().
std::optional<char32_t> DecodeCodePoint(std::string_view Text, std::size_t& Pos);

// As DecodeCodePoint, a malformed sequence read as ReplacementCharacter.
inline char32_t NextCodePoint(std::string_view Text, std::size_t& Pos)
{
    // ASCII, a label's every letter, without a call.
    if (const auto Lead = static_cast<unsigned char>(Text[Pos]); Lead < 0x80) {
        ++Pos;
        return Lead;
    }
    return DecodeCodePoint(Text, Pos).value_or(ReplacementCharacter);
}

// Whether Text is well-formed UTF-8: shortest forms only, no surrogates, nothing above U+10FFFF.
bool IsValidUtf8(std::string_view Text);

// Appends the UTF-8 form of CodePoint (a Unicode scalar value) to Text.
void AppendUtf8(std::string& Text, char32_t CodePoint);
