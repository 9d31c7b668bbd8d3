// SPDX-License-Identifier: MIT
#include "system/quoted_name.h"

#include <algorithm>
#include <cstdio>

namespace {

bool IsControl(unsigned char Byte)
{
    return Byte < 0x20 || Byte == 0x7F;
}

} // namespace

std::string QuotedName(std::string_view Name)
{
    if (std::none_of(Name.begin(), Name.end(), [](char Byte) { return IsControl(static_cast<unsigned char>(Byte)); }))
        return '"' + std::string(Name) + '"';
    std::string Result = "$'";
    for (const char Character : Name) {
        const auto Byte = static_cast<unsigned char>(Character);
        switch (Character) {
        case '\n':
            Result += "\\n";
            break;
        case '\t':
            Result += "\\t";
            break;
        case '\r':
            Result += "\\r";
            break;
        case '\033':
            Result += "\\E";
            break;
        case '\\':
            Result += "\\\\";
            break;
        case '\'':
            Result += "\\'";
            break;
        default:
            if (IsControl(Byte)) {
                // Three octal digits, as the shell reads them back whatever follows.
                char Escape[5];
                std::snprintf(Escape, sizeof Escape, "\\%03o", Byte);
                Result += Escape;
            } else {
                Result += Character;
            }
        }
    }
    return Result + "'";
}
