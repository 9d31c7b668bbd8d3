// SPDX-License-Identifier: MIT
#include "system/quoted_name.h"

#include "system/utf8.h"

#include <cstdio>

namespace {

// Puts text into the form a message shows: as written between the caller's marks, or in the
// shell's $'...' form. Plain checks the whole text first, and a single control character or
// malformed sequence switches all of it to the escaped form, which drops the caller's marks. Both
// passes step with DecodeCodePoint, which moves the position even when it fails, so the loops end.
bool IsControl(char32_t CodePoint)
{
    return CodePoint < 0x20 || (CodePoint >= 0x7F && CodePoint <= 0x9F);
}

// Whether every character of Text shows as it is written.
bool Plain(std::string_view Text)
{
    for (std::size_t Pos = 0; Pos < Text.size();) {
        const auto CodePoint = DecodeCodePoint(Text, Pos);
        if (!CodePoint || IsControl(*CodePoint)) return false;
    }
    return true;
}

// Three octal digits, as the shell reads them back whatever follows.
void AppendOctal(std::string& Result, std::string_view Bytes)
{
    for (const char Byte : Bytes) {
        char Escape[5];
        // Going through unsigned char keeps byte 0xFF from being sign-extended: it prints as \377,
        // which with its terminator fills the five bytes.
        std::snprintf(Escape, sizeof Escape, "\\%03o", static_cast<unsigned>(static_cast<unsigned char>(Byte)));
        Result += Escape;
    }
}

} // namespace

std::string QuotedText(std::string_view Text, std::string_view Quote)
{
    if (Plain(Text)) return std::string(Quote) + std::string(Text) + std::string(Quote);
    std::string Result = "$'";
    for (std::size_t Pos = 0; Pos < Text.size();) {
        const std::size_t Start = Pos;
        const auto CodePoint = DecodeCodePoint(Text, Pos);
        // After a failed decode this holds only the malformed prefix, so the good text behind it
        // is still decoded normally.
        const std::string_view Bytes = Text.substr(Start, Pos - Start);
        if (!CodePoint) {
            AppendOctal(Result, Bytes);
            continue;
        }
        switch (*CodePoint) {
        case U'\n':
            Result += "\\n";
            break;
        case U'\t':
            Result += "\\t";
            break;
        case U'\r':
            Result += "\\r";
            break;
        case U'\033':
            Result += "\\E";
            break;
        case U'\\':
            Result += "\\\\";
            break;
        case U'\'':
            Result += "\\'";
            break;
        default:
            // A C1 control is escaped byte by byte: U+0085, stored as C2 85, becomes \302\205.
            if (IsControl(*CodePoint))
                AppendOctal(Result, Bytes);
            else
                Result += Bytes;
        }
    }
    return Result + "'";
}

std::string QuotedName(std::string_view Name)
{
    return QuotedText(Name, "\"");
}

std::string QuotedArgument(std::string_view Text)
{
    return QuotedText(Text, "'");
}

std::string PlaceName(std::string_view Name)
{
    return QuotedText(Name, "");
}
