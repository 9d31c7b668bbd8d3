// SPDX-License-Identifier: MIT
#pragma once
// A file name, or any text the user gave (a number, an argument), as a message line shows it.

#include <string>
#include <string_view>

// Text between Quote marks ("out.png" for Quote "\"", '1e5' for "'", bare for ""), as the
// messages show what they name. A text the terminal would not show as it is written (a control
// character: a line break, a tab, an escape, NUL, or one of Unicode's C1 controls; or bytes that
// are no part of valid UTF-8) is quoted as a shell would quote it instead, whatever Quote is, so
// that it can neither split nor garble the one line of its message: $'a\nb.png', each control
// character, backslash and single quote written as its escape, and every other byte that needs
// one as three octal digits ($'\000', $'\377').
std::string QuotedText(std::string_view Text, std::string_view Quote);

// A file name, between double quotes: QuotedText(Name, "\"").
std::string QuotedName(std::string_view Name);
