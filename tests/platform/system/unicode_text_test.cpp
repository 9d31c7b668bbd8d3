// SPDX-License-Identifier: MIT
// Reading and writing UTF-8, and Unicode's simple lowercase mapping.

#include "system/unicode_case.h"
#include "system/utf8.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

namespace {

// Checks decoding, validating and writing UTF-8, then mapping single code points to lowercase. One
// table of byte strings serves three functions: DecodeCodePoint walks the whole string and gives
// Bad for a malformed sequence, IsValidUtf8 must agree on whether there was one, and NextCodePoint
// must return the replacement character where the first entry is Bad. Writing is checked by
// reading the bytes back. The lowercase mapping is tried on picked letters, then on the whole code
// space where the machine has Unicode's data file.
constexpr std::optional<char32_t> Bad = std::nullopt;

// Bytes that begin a well-formed sequence but break off count as one error: E2 82 at the end gives
// one Bad. A byte that cannot follow its lead ends the sequence at the lead, so E0 80 80 gives
// three.
TEST(Utf8, DecodesShortestFormsAndStepsOverEachMalformedSequenceAlone)
{
    const struct {
        const char* Name;
        // Built from a literal, so the text would end at a zero byte; a case holding U+0000 needs
        // an explicit length.
        std::string Text;
        std::vector<std::optional<char32_t>> Decoded;
    } Cases[] = {
        {"ASCII", "Az", {U'A', U'z'}},
        {"two to four bytes", "\xC3\xA9\xE2\x82\xAC\xF0\x9F\x98\x80", {U'\u00E9', U'\u20AC', U'\U0001F600'}},
        {"the replacement character itself", "\xEF\xBF\xBD", {U'\uFFFD'}},
        {"the ends of the ranges", "\x7F\xC2\x80\xF4\x8F\xBF\xBF", {U'\x7F', U'\x80', U'\U0010FFFF'}},
        {"overlong",
         "\xC0\x80"
         "a\xE0\x80\x80",
         {Bad, Bad, U'a', Bad, Bad, Bad}},
        {"surrogate", "\xED\xA0\x80", {Bad, Bad, Bad}},
        {"above U+10FFFF", "\xF4\x90\x80\x80", {Bad, Bad, Bad, Bad}},
        {"stray continuation",
         "\x80"
         "b",
         {Bad, U'b'}},
        {"cut short", "x\xE2\x82", {U'x', Bad}},
        {"cut short by ASCII", "\xE2\x82y", {Bad, U'y'}},
        {"never a lead byte", "\xF5\xFF", {Bad, Bad}},
        {"Latin-1 bytes", "A\xC4\xD6", {U'A', Bad, Bad}},
    };
    for (const auto& Case : Cases) {
        SCOPED_TRACE(Case.Name);
        std::vector<std::optional<char32_t>> Decoded;
        // The loop has no step of its own: DecodeCodePoint must move Pos forward even over a
        // malformed byte, or this never ends.
        for (std::size_t Pos = 0; Pos < Case.Text.size();)
            Decoded.push_back(DecodeCodePoint(Case.Text, Pos));
        EXPECT_EQ(Decoded, Case.Decoded);
        // Validity follows from the Bad entries, not from U+FFFD, which is a valid character when
        // it is really in the text.
        const bool Valid = std::find(Case.Decoded.begin(), Case.Decoded.end(), Bad) == Case.Decoded.end();
        EXPECT_EQ(IsValidUtf8(Case.Text), Valid);
        std::size_t Pos = 0;
        // front() needs at least one entry, so an empty text cannot be added to the table.
        EXPECT_EQ(NextCodePoint(Case.Text, Pos), Case.Decoded.front().value_or(ReplacementCharacter));
    }
}

TEST(Utf8, WritesEachCodePointInItsShortestForm)
{
    // The values straddle the steps in length: 7F/80 from one byte to two, 7FF/800 to three,
    // FFFF/10000 to four.
    for (const char32_t CodePoint :
         {U'\0', U'\x7F', U'\x80', U'\u07FF', U'\u0800', U'\uFFFD', U'\uFFFF', U'\U00010000', U'\U0010FFFF'}) {
        std::string Text;
        AppendUtf8(Text, CodePoint);
        EXPECT_TRUE(IsValidUtf8(Text)) << std::hex << static_cast<std::uint32_t>(CodePoint);
        std::size_t Pos = 0;
        EXPECT_EQ(DecodeCodePoint(Text, Pos), CodePoint);
        // Nothing may follow the one sequence just read.
        EXPECT_EQ(Pos, Text.size());
    }
}

TEST(SimpleLowercase, MapsOneCodePointToOneInEveryScript)
{
    const struct {
        char32_t Upper;
        char32_t Lower;
    } Cases[] = {
        {U'A', U'a'},
        {U'Z', U'z'},
        {U'I', U'i'},           // in every locale, the Turkish one too
        {U'\u0130', U'i'},      // capital I with dot: the simple mapping drops the dot
        {U'\u00C4', U'\u00E4'}, // Ä
        {U'\u00D7', U'\u00D7'}, // the multiplication sign between the Latin-1 capitals
        {U'\u0178', U'\u00FF'}, // Ÿ
        {U'\u0100', U'\u0101'}, // Latin Extended-A pairs capital and small letters
        {U'\u0101', U'\u0101'},
        {U'\u01C5', U'\u01C6'}, // the title-case digraph Dž
        {U'\u03A3', U'\u03C3'}, // Σ, never final ς
        {U'\u03C2', U'\u03C2'},
        {U'\u0410', U'\u0430'},         // Cyrillic А
        {U'\u2160', U'\u2170'},         // Roman numeral one
        {U'\U00010400', U'\U00010428'}, // Deseret
        {U'a', U'a'},
        {U'\u00DF', U'\u00DF'}, // ß has no capital to lose
        {U'7', U'7'},
        {U'\uFFFD', U'\uFFFD'},
        {U'\U0010FFFF', U'\U0010FFFF'},
    };
    for (const auto& Case : Cases)
        EXPECT_EQ(static_cast<std::uint32_t>(SimpleLowercase(Case.Upper)), static_cast<std::uint32_t>(Case.Lower))
            << std::hex << static_cast<std::uint32_t>(Case.Upper);
}

// The whole table against the database it was made from, where the machine has it (Debian's
// unicode-data; scripts/lowercase_table.py makes the table from it).
TEST(SimpleLowercase, AgreesWithTheUnicodeCharacterDatabase)
{
    std::ifstream Data("/usr/share/unicode/UnicodeData.txt");
    if (!Data) GTEST_SKIP() << "no /usr/share/unicode/UnicodeData.txt (Debian package unicode-data)";
    // One entry for each of U+0000 to U+10FFFF, first mapped to itself, because the database names
    // a lowercase only where there is one.
    std::vector<char32_t> Expected(0x110000);
    for (char32_t Code = 0; Code < Expected.size(); ++Code)
        Expected[Code] = Code;
    int Mappings = 0;
    for (std::string Line; std::getline(Data, Line);) {
        std::vector<std::string> Fields;
        std::stringstream Stream(Line);
        for (std::string Field; std::getline(Stream, Field, ';');)
            Fields.push_back(Field);
        // Field 13, counted from 0, is the simple lowercase mapping. A line ending in ";0061;"
        // still has it: getline yields no empty field after the last semicolon, which leaves 14.
        if (Fields.size() > 13 && !Fields[13].empty()) {
            Expected[std::stoul(Fields[0], nullptr, 16)] = static_cast<char32_t>(std::stoul(Fields[13], nullptr, 16));
            ++Mappings;
        }
    }
    EXPECT_GT(Mappings, 1400);
    int Wrong = 0;
    // Every mismatch is counted, but only the first ten are reported.
    for (char32_t Code = 0; Code < Expected.size(); ++Code)
        if (SimpleLowercase(Code) != Expected[Code] && ++Wrong <= 10)
            ADD_FAILURE() << "U+" << std::hex << static_cast<std::uint32_t>(Code);
    EXPECT_EQ(Wrong, 0);
}

} // namespace
