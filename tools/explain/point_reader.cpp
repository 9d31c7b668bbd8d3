// SPDX-License-Identifier: MIT
#include "tools/explain/point_reader.h"

#include "system/exit_error.h"
#include "system/quoted_name.h"

#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <stdexcept>

namespace {

// U+FEFF in UTF-8.
constexpr std::string_view ByteOrderMark = "\xEF\xBB\xBF";

bool IsDigit(char Ch)
{
    return Ch >= '0' && Ch <= '9';
}

bool IsBlank(char Ch)
{
    return Ch == ' ' || Ch == '\t' || Ch == '\r';
}

std::string_view Trimmed(std::string_view Text)
{
    while (!Text.empty() && IsBlank(Text.front()))
        Text.remove_prefix(1);
    while (!Text.empty() && IsBlank(Text.back()))
        Text.remove_suffix(1);
    return Text;
}

} // namespace

std::optional<double> ParseUserNumber(std::string_view Text)
{
    // from_chars takes no plus sign, and reads "inf" and "nan" too: the number must start with a
    // digit or a point after its sign. The rest of the syntax is from_chars' own, which must
    // take the whole text: [-] digits [. digits] [(e|E) [+-] digits].
    const std::string_view Unsigned = !Text.empty() && Text.front() == '+' ? Text.substr(1) : Text;
    const std::size_t First = !Unsigned.empty() && Unsigned.front() == '-' ? 1 : 0;
    if (First >= Unsigned.size() || !(IsDigit(Unsigned[First]) || Unsigned[First] == '.')) return std::nullopt;
    if (First == 1 && Text.front() == '+') return std::nullopt; // "+-5"
    double Value = 0;
    const auto [End, Error] = std::from_chars(Unsigned.data(), Unsigned.data() + Unsigned.size(), Value);
    if (End != Unsigned.data() + Unsigned.size()) return std::nullopt;
    if (Error == std::errc()) return Value;
    if (Error != std::errc::result_out_of_range) return std::nullopt;
    // Out of range either way: strtod gives the nearest double, which is zero or a subnormal for
    // a tiny number and infinite for a huge one. Only the C locale's decimal point reaches here
    // (the tool sets no locale).
    const std::string Copy(Unsigned);
    errno = 0;
    const double Nearest = std::strtod(Copy.c_str(), nullptr);
    if (!std::isfinite(Nearest)) return std::nullopt;
    return Nearest;
}

std::optional<TUserPair> ParseCommaPair(std::string_view Text)
{
    const std::size_t Comma = Text.find(',');
    if (Comma == std::string_view::npos) return std::nullopt;
    const auto X = ParseUserNumber(Text.substr(0, Comma));
    const auto Y = ParseUserNumber(Text.substr(Comma + 1));
    if (!X || !Y) return std::nullopt;
    return TUserPair{*X, *Y};
}

std::optional<TUserWindow> ParseUserWindow(std::string_view Text)
{
    double Bounds[4];
    for (int I = 0; I < 4; ++I) {
        const std::size_t Comma = I < 3 ? Text.find(',') : Text.size();
        if (Comma == std::string_view::npos) return std::nullopt;
        const auto Bound = ParseUserNumber(Text.substr(0, Comma));
        if (!Bound) return std::nullopt;
        Bounds[I] = *Bound;
        Text.remove_prefix(I < 3 ? Comma + 1 : Comma);
    }
    return TUserWindow{Bounds[0], Bounds[1], Bounds[2], Bounds[3]};
}

std::optional<TUserPair> ParsePointLine(std::string_view Line)
{
    const std::string_view Text = Trimmed(Line);
    if (Text.empty() || Text.front() == '#') return std::nullopt;
    std::size_t Split = Text.find(',');
    std::string_view First;
    std::string_view Second;
    if (Split != std::string_view::npos) {
        First = Trimmed(Text.substr(0, Split));
        Second = Trimmed(Text.substr(Split + 1));
    } else {
        // A loop of its own: find_first_of asks memchr about every character.
        Split = static_cast<std::size_t>(
            std::find_if(Text.begin(), Text.end(), [](char Ch) { return Ch == ' ' || Ch == '\t'; }) - Text.begin());
        if (Split == Text.size()) throw std::invalid_argument("expected two numbers X Y or X,Y");
        First = Text.substr(0, Split);
        Second = Trimmed(Text.substr(Split));
    }
    const auto X = ParseUserNumber(First);
    const auto Y = ParseUserNumber(Second);
    if (!X) throw std::invalid_argument("bad number " + QuotedArgument(First));
    if (!Y) throw std::invalid_argument("bad number " + QuotedArgument(Second));
    return TUserPair{*X, *Y};
}

TPointReader::TPointReader(int Descriptor, const std::string& Name) : FDescriptor(Descriptor), FName(PlaceName(Name)) {}

bool TPointReader::NextLine(std::string_view& Line)
{
    // A line within the buffer is read where it lies; only one that runs across a refill is
    // gathered in FLine.
    FLine.clear();
    for (;;) {
        const char* const Begin = FBuffer + FStart;
        const auto* const NewLine = static_cast<const char*>(std::memchr(Begin, '\n', FEnd - FStart));
        const std::size_t Length = NewLine ? static_cast<std::size_t>(NewLine - Begin) : FEnd - FStart;
        if (FLine.size() + Length > LongestLine)
            throw EBadInput(FName + ":" + std::to_string(FLineNumber + 1) + ": a line longer than " +
                            std::to_string(LongestLine) + " characters");
        if (NewLine) {
            FStart += Length + 1;
            ++FLineNumber;
            if (FLine.empty()) {
                Line = std::string_view(Begin, Length);
            } else {
                FLine.append(Begin, Length);
                Line = FLine;
            }
            return true;
        }
        FLine.append(Begin, Length);
        FStart = FEnd = 0;
        if (FAtEnd) {
            // A last line without its end counts as a line.
            if (FLine.empty()) return false;
            ++FLineNumber;
            Line = FLine;
            return true;
        }
        ssize_t Count;
        do
            Count = ::read(FDescriptor, FBuffer, sizeof FBuffer);
        while (Count < 0 && errno == EINTR);
        if (Count < 0) throw EBadInput("Cannot read " + FName + ": " + std::strerror(errno));
        if (Count == 0)
            FAtEnd = true;
        else
            FEnd = static_cast<std::size_t>(Count);
    }
}

bool TPointReader::Next(TUserPair& Point)
{
    std::string_view Line;
    while (NextLine(Line)) {
        // A byte-order mark that an editor put at the start of the file is no part of its text.
        if (FLineNumber == 1 && Line.starts_with(ByteOrderMark)) Line.remove_prefix(ByteOrderMark.size());
        try {
            if (const auto Parsed = ParsePointLine(Line)) {
                Point = *Parsed;
                return true;
            }
        } catch (const std::invalid_argument& Error) {
            throw EBadInput(FName + ":" + std::to_string(FLineNumber) + ": " + Error.what());
        }
    }
    return false;
}
