// SPDX-License-Identifier: MIT
#pragma once
// A file name as a message line shows it.

#include <string>
#include <string_view>

// Name between double quotes ("out.png"), as the messages show every name. A name with a control
// character (a line break, a tab, an escape) is quoted as a shell would quote it instead, so that
// it cannot split or garble the one line of its message: $'a\nb.png', each control character,
// backslash and single quote written as its escape.
std::string QuotedName(std::string_view Name);
