// SPDX-License-Identifier: MIT
#include "system/quoted_name.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// What a message line shows of a text: as it is between its quotes, or, where the terminal would
// not show it as written, as the shell's $'...' that reads back as the same bytes.
TEST(QuotedText, QuotesPlainTextAndEscapesWhatATerminalWouldNotShow)
{
    const struct {
        std::string Text;
        const char* Quote;
        const char* Shown;
    } Cases[] = {
        {"out.png", "\"", "\"out.png\""},
        {"1e5", "'", "'1e5'"},
        {"points.txt", "", "points.txt"},
        {"", "'", "''"},
        {"Zoë ⊿.png", "\"", "\"Zoë ⊿.png\""},
        {"a\nb.png", "\"", "$'a\\nb.png'"},
        {"a\nb.png", "", "$'a\\nb.png'"},
        {"tab\tcr\rescape\033[2J", "'", "$'tab\\tcr\\rescape\\E[2J'"},
        {"it's a\\b\n", "\"", "$'it\\'s a\\\\b\\n'"},
        // NUL and DEL, then bytes that are no UTF-8, then U+009B, the C1 control sequence introducer.
        {std::string("1\0x\x7F", 4), "'", "$'1\\000x\\177'"},
        {"\xFF\xFE"
         "1",
         "'", "$'\\377\\3761'"},
        {"a\xC2\x9B"
         "31m",
         "\"", "$'a\\302\\23331m'"},
        // A digit after an escape stays a digit: three octal digits always.
        {std::string("\x01"
                     "7",
                     2),
         "'", "$'\\0017'"},
    };
    for (const auto& Case : Cases)
        EXPECT_EQ(QuotedText(Case.Text, Case.Quote), Case.Shown) << Case.Shown;
    EXPECT_EQ(QuotedName("a\nb.png"), "$'a\\nb.png'");
    EXPECT_EQ(QuotedName("out.png"), "\"out.png\"");
}

} // namespace
