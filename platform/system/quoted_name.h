// SPDX-License-Identifier: MIT
#pragma once
// What a message line names, shown by one rule everywhere (the program, its tools, its build
// steps):
//   - a name in the message's text (a file, a display, a window-system platform, a setting's
//     value) between double quotes: QuotedName, cannot open "points.txt";
//   - what the user typed on the command line or in a file's line (an argument, a number) between
//     single quotes: QuotedArgument, bad number '1e'; unknown option '--frobnicate';
//   - a file named as the place a message comes from, before its colon, bare: PlaceName,
//     points.txt:3: bad number '1e'.
// Each is shell-quoted when the terminal would not show it as it is written (QuotedText).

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

// A name, between double quotes: QuotedText(Name, "\"").
std::string QuotedName(std::string_view Name);

// What the user typed, between single quotes: QuotedText(Text, "'").
std::string QuotedArgument(std::string_view Text);

// A file as the place a message comes from, bare: QuotedText(Name, "").
std::string PlaceName(std::string_view Name);
