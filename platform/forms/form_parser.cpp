// SPDX-License-Identifier: MIT
#include "forms/form_parser.h"

#include "system/utf8.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <limits>

// Turns a form description into a tree of TFormObject values by recursive descent, one line at a
// time. ParseFormDescription checks the size and hands the text to a TParser, whose NextLine loads
// each significant line into FLine. The other parsing methods consume FLine from left to right, so
// each relies on the cursor position its caller left. ParseObject calls itself for child objects
// and returns at the matching brace. The first error ends the parse with an EReadError that
// carries the source, line number and place, so no partial tree is returned.
EReadError FormReadError(const TFormLocation& Location, std::string_view What)
{
    std::string Message(Location.Source);
    Message += ':';
    Message += std::to_string(Location.Line);
    Message += ": ";
    if (!Location.Where.empty()) {
        Message += Location.Where;
        Message += ": ";
    }
    Message += What;
    return EReadError(Message);
}

std::string ShortenForMessage(std::string_view Text)
{
    constexpr std::size_t MaxBytes = 40;
    if (Text.size() <= MaxBytes) return std::string(Text);
    // Leaves room for the three dots. Text[Cut] is the first byte dropped: with a two-byte
    // character at bytes 36 and 37, Cut falls from 37 to 36 and the result has 39 bytes.
    std::size_t Cut = MaxBytes - 3;
    // Back off over UTF-8 continuation bytes so the message stays valid UTF-8.
    while (Cut > 0 && (static_cast<unsigned char>(Text[Cut]) & 0xC0u) == 0x80u)
        --Cut;
    return std::string(Text.substr(0, Cut)) + "...";
}

namespace {

bool IsSpace(char C)
{
    return C == ' ' || C == '\t';
}
bool IsDigit(char C)
{
    return C >= '0' && C <= '9';
}
bool IsNameStart(char C)
{
    return (C >= 'A' && C <= 'Z') || (C >= 'a' && C <= 'z') || C == '_';
}
bool IsNameChar(char C)
{
    return IsNameStart(C) || IsDigit(C);
}

// A byte as a message shows it: printable ASCII in quotes, anything else by its value.
std::string Describe(char C)
{
    // Where char is signed, byte 0xC3 is negative and would print as 0xFFFFFFC3 without this cast.
    const auto Byte = static_cast<unsigned char>(C);
    if (Byte >= 0x20 && Byte < 0x7F) return std::string("\"") + C + '"';
    char Buffer[16];
    std::snprintf(Buffer, sizeof Buffer, "byte 0x%02X", static_cast<unsigned>(Byte));
    return Buffer;
}

// One line of the description, scanned left to right.
class TLine {
public:
    TLine() = default;
    explicit TLine(std::string_view Text) : FText(Text) {}

    bool AtEnd() const { return FPos == FText.size(); }
    // The next byte; only meaningful when not at the end.
    char Peek() const { return AtEnd() ? '\0' : FText[FPos]; }
    // Does not check for the end: callers test AtEnd or peek at the byte first.
    char Next() { return FText[FPos++]; }
    // Moves only on a match, so after a failed Take the unexpected byte is still there for
    // DescribeNext to report.
    bool Take(char C)
    {
        if (AtEnd() || FText[FPos] != C) return false;
        ++FPos;
        return true;
    }
    void SkipSpaces()
    {
        while (!AtEnd() && IsSpace(FText[FPos]))
            ++FPos;
    }
    std::size_t Pos() const { return FPos; }
    std::string_view Since(std::size_t Start) const { return FText.substr(Start, FPos - Start); }

private:
    std::string_view FText;
    std::size_t FPos = 0;
};

class TParser {
public:
    TParser(std::string_view Description, std::string_view Source) : FRest(Description), FSource(Source) {}

    TFormObject ParseDescription();

private:
    // Moves to the next line that is neither blank nor a comment, past its indentation.
    bool NextLine();
    [[noreturn]] void Fail(std::string Where, std::string_view What) const
    {
        throw FormReadError({FSource, FLineNumber, std::move(Where)}, What);
    }
    std::string DescribeNext() const { return FLine.AtEnd() ? "the end of the line" : Describe(FLine.Peek()); }
    void ExpectLineEnd(const std::string& Where, std::string_view After);
    bool AtObjectHeader() const;

    // The current line is past the object's name.
    TFormObject ParseObject(const std::string& Name, int Depth);
    std::string ParseName(const std::string& Where, bool AllowPath);
    TFormValue ParseValue(const std::string& Where);
    int ParseInteger(const std::string& Where);
    std::string ParseString(const std::string& Where);
    std::vector<std::string> ParseSet(const std::string& Where);

    // FRest, FSource and FLine are views into the caller's text, which must stay alive while the
    // parser runs.
    std::string_view FRest; // the text after the current line
    std::string_view FSource;
    int FLineNumber = 0;
    TLine FLine;
    // Counts objects over the whole description, not per parent.
    int FObjectCount = 0;
};

bool TParser::NextLine()
{
    while (!FRest.empty()) {
        const std::size_t End = FRest.find('\n');
        // On a last line without a newline End is npos, and substr then takes all that is left.
        std::string_view Text = FRest.substr(0, End);
        FRest = End == std::string_view::npos ? std::string_view() : FRest.substr(End + 1);
        // Blank and comment lines count too, so messages give the line number an editor shows.
        ++FLineNumber;
        if (!Text.empty() && Text.back() == '\r') Text.remove_suffix(1);
        FLine = TLine(Text);
        FLine.SkipSpaces();
        // A "#" starts a comment only as the first byte after the indentation; behind a value or
        // brace it is an error from ExpectLineEnd.
        if (!FLine.AtEnd() && FLine.Peek() != '#') return true;
    }
    return false;
}

void TParser::ExpectLineEnd(const std::string& Where, std::string_view After)
{
    FLine.SkipSpaces();
    if (!FLine.AtEnd()) Fail(Where, "unexpected " + DescribeNext() + " after " + std::string(After));
}

bool TParser::AtObjectHeader() const
{
    // Scans a copy, so the cursor of FLine stays where it is.
    TLine Ahead = FLine;
    if (Ahead.AtEnd() || !IsNameStart(Ahead.Peek())) return false;
    while (!Ahead.AtEnd() && IsNameChar(Ahead.Peek()))
        Ahead.Next();
    Ahead.SkipSpaces();
    return Ahead.Peek() == ':';
}

TFormObject TParser::ParseDescription()
{
    if (!NextLine()) {
        FLineNumber = std::max(FLineNumber, 1);
        Fail({}, "empty description: no form object");
    }
    if (FLine.Peek() == '}') Fail({}, "\"}\" without an open object");
    // Allowing a path lets a stray "Font.Size = 8" reach the property message below instead of
    // failing at the dot.
    const std::string Name = ParseName({}, true);
    FLine.SkipSpaces();
    if (FLine.Peek() == '=') Fail(Name, "property outside any object");
    TFormObject Root = ParseObject(Name, 1);
    if (NextLine()) {
        if (AtObjectHeader()) Fail({}, "second top-level object: a description holds only the form");
        Fail({}, "text after the last \"}\"");
    }
    return Root;
}

TFormObject TParser::ParseObject(const std::string& Name, int Depth)
{
    TFormObject Object;
    Object.Name = Name;
    // Kept from the header because FLineNumber moves on with the body; the message for a missing
    // brace needs the opening line.
    Object.Line = FLineNumber;
    if (!FLine.Take(':')) Fail(Name, "expected \"=\" or \":\" after the name, found " + DescribeNext());
    // ParseName accepted dots because a member may turn out to be a property; only the colon shows
    // that it is an object.
    if (Name.find('.') != std::string::npos) Fail(Name, "an object name cannot contain \".\"");
    FLine.SkipSpaces();
    Object.ClassName = ParseName(Name, false);
    const std::string Header = Name + " : " + Object.ClassName;
    FLine.SkipSpaces();
    if (!FLine.Take('{')) Fail(Header, "expected \"{\" after the class name, found " + DescribeNext());
    ExpectLineEnd(Header, "\"{\"");
    // Tested before the body is read, which bounds the recursion: an object at exactly MaxDepth
    // passes, and its child fails here.
    if (Depth > FormLimits::MaxDepth)
        Fail(Header, "objects nested deeper than " + std::to_string(FormLimits::MaxDepth) + " levels");
    if (++FObjectCount > FormLimits::MaxObjects)
        Fail(Header, "more than " + std::to_string(FormLimits::MaxObjects) + " objects");

    for (;;) {
        if (!NextLine()) Fail(Name, "missing \"}\" closing the object opened on line " + std::to_string(Object.Line));
        // A closing brace needs its own line: "{" must end the header line, so "A : B { }" is
        // rejected.
        if (FLine.Take('}')) {
            ExpectLineEnd(Name, "\"}\"");
            return Object;
        }
        const std::string Member = ParseName(Name, true);
        FLine.SkipSpaces();
        if (FLine.Peek() == ':') {
            // The call starts with the cursor on the colon and returns with FLine on the child's
            // closing line, so the loop goes straight on to NextLine.
            Object.Children.push_back(ParseObject(Member, Depth + 1));
            continue;
        }
        const std::string Where = Name + "." + Member;
        if (!FLine.Take('=')) Fail(Where, "expected \"=\" or \":\" after the name, found " + DescribeNext());
        if (!Object.Children.empty()) Fail(Where, "property after a child object: properties come first");
        FLine.SkipSpaces();
        TFormValue Value = ParseValue(Where);
        // A value cannot span lines, so FLineNumber is still the line of the property's name.
        Object.Properties.push_back({Member, std::move(Value), FLineNumber});
    }
}

std::string TParser::ParseName(const std::string& Where, bool AllowPath)
{
    const std::size_t Start = FLine.Pos();
    // Each dot taken demands another name, so "Font." fails. Without AllowPath the dot stays
    // unread for the caller to reject.
    do {
        if (FLine.AtEnd() || !IsNameStart(FLine.Peek())) Fail(Where, "expected a name, found " + DescribeNext());
        while (!FLine.AtEnd() && IsNameChar(FLine.Peek()))
            FLine.Next();
    } while (AllowPath && FLine.Take('.'));
    const std::string_view Name = FLine.Since(Start);
    // The limit applies to the whole dotted path, not to each part.
    if (Name.size() > FormLimits::MaxNameLength)
        Fail(Where, "name \"" + ShortenForMessage(Name) + "\" longer than " +
                        std::to_string(FormLimits::MaxNameLength) + " characters");
    return std::string(Name);
}

TFormValue TParser::ParseValue(const std::string& Where)
{
    using TKind = TFormValue::TKind;
    if (FLine.AtEnd()) Fail(Where, "missing value after \"=\"");
    TFormValue Value;
    const std::size_t Start = FLine.Pos();
    const char First = FLine.Peek();
    if (First == '"') {
        Value.Kind = TKind::String;
        Value.Text = ParseString(Where);
    } else if (First == '-' || IsDigit(First)) {
        Value.Kind = TKind::Integer;
        Value.Integer = ParseInteger(Where);
    } else if (IsNameStart(First)) {
        Value.Kind = TKind::Identifier;
        Value.Text = ParseName(Where, false);
    } else if (First == '[') {
        Value.Kind = TKind::Set;
        Value.Elements = ParseSet(Where);
    } else {
        Fail(Where, "expected a value, found " + Describe(First));
    }
    // Source keeps the value as written, with quotes and escapes. It is taken before ExpectLineEnd
    // skips trailing spaces, which would otherwise be included.
    Value.Source = std::string(FLine.Since(Start));
    ExpectLineEnd(Where, "the value");
    return Value;
}

int TParser::ParseInteger(const std::string& Where)
{
    const std::size_t Start = FLine.Pos();
    const bool Negative = FLine.Take('-');
    if (FLine.AtEnd() || !IsDigit(FLine.Peek())) Fail(Where, "expected digits after \"-\"");
    // Any magnitude above 2^31 is out of range either way; capping keeps the sum from overflowing.
    constexpr std::int64_t Cap = std::int64_t{1} << 32;
    // Gathered without the sign in 64 bits, so -2147483648 is accepted although its magnitude does
    // not fit an int. For 99999999999 the tenth digit reaches the cap of 4294967296; the eleventh
    // gives 42949672969, which is capped again and then fails the range check.
    std::int64_t Magnitude = 0;
    while (!FLine.AtEnd() && IsDigit(FLine.Peek()))
        Magnitude = std::min(Magnitude * 10 + (FLine.Next() - '0'), Cap);
    const std::int64_t Value = Negative ? -Magnitude : Magnitude;
    if (Value < std::numeric_limits<int>::min() || Value > std::numeric_limits<int>::max())
        Fail(Where, ShortenForMessage(FLine.Since(Start)) + " is outside the 32-bit integer range");
    return static_cast<int>(Value);
}

std::string TParser::ParseString(const std::string& Where)
{
    FLine.Next(); // the opening quote
    std::string Text;
    for (;;) {
        if (FLine.AtEnd()) Fail(Where, "unterminated string: the line ends before the closing quote");
        char C = FLine.Next();
        // Only an unescaped quote gets here: one after a backslash is read by the second Next
        // below and becomes text.
        if (C == '"') break;
        if (C == '\\') {
            if (FLine.AtEnd()) Fail(Where, "unterminated string: the line ends before the closing quote");
            C = FLine.Next();
            if (C != '"' && C != '\\')
                Fail(Where, "unknown escape in string: a backslash may only precede \" or \\, not " + Describe(C));
        } else if (static_cast<unsigned char>(C) < 0x20 || C == 0x7F) {
            Fail(Where, "control character (" + Describe(C) + ") in string");
        }
        // Counts decoded bytes, so an escaped quote counts as one. Text grows by one byte per
        // round, so testing for equality is enough, and a string of exactly the limit passes.
        if (Text.size() == FormLimits::MaxStringBytes)
            Fail(Where, "string longer than " + std::to_string(FormLimits::MaxStringBytes) + " bytes");
        Text += C;
    }
    // Checked on the finished string, since a character may span several bytes that the loop adds
    // one by one.
    if (!IsValidUtf8(Text)) Fail(Where, "string is not valid UTF-8");
    return Text;
}

std::vector<std::string> TParser::ParseSet(const std::string& Where)
{
    FLine.Next(); // '['
    std::vector<std::string> Elements;
    FLine.SkipSpaces();
    // This is the only way to an empty set. After a comma a name must follow, so "[a, ]" fails in
    // ParseName. Duplicate names are kept, in the order written.
    if (FLine.Take(']')) return Elements;
    for (;;) {
        FLine.SkipSpaces();
        Elements.push_back(ParseName(Where, false));
        FLine.SkipSpaces();
        if (FLine.Take(']')) return Elements;
        if (!FLine.Take(',')) Fail(Where, "expected \",\" or \"]\" in the set, found " + DescribeNext());
    }
}

} // namespace

TFormObject ParseFormDescription(std::string_view Description, std::string_view SourceName)
{
    // A description of exactly the limit is still parsed.
    if (Description.size() > FormLimits::MaxDescriptionBytes) {
        // The line that holds the first byte past the limit.
        const std::string_view Head = Description.substr(0, FormLimits::MaxDescriptionBytes);
        const int Line = 1 + static_cast<int>(std::count(Head.begin(), Head.end(), '\n'));
        throw FormReadError({SourceName, Line, {}},
                            "description longer than " + std::to_string(FormLimits::MaxDescriptionBytes) + " bytes");
    }
    return TParser(Description, SourceName).ParseDescription();
}
