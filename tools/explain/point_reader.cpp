// SPDX-License-Identifier: MIT
#include "tools/explain/point_reader.h"

#include "system/exceptions.h"

#include <unistd.h>

#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <stdexcept>

namespace {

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

// [+-] digits [. digits] [(e|E) [+-] digits], with digits on at least one side of the point.
bool IsDecimal(std::string_view Text)
{
    std::size_t I = 0;
    if (I < Text.size() && (Text[I] == '+' || Text[I] == '-')) ++I;
    std::size_t Digits = 0;
    while (I < Text.size() && IsDigit(Text[I]))
        ++I, ++Digits;
    if (I < Text.size() && Text[I] == '.') {
        ++I;
        while (I < Text.size() && IsDigit(Text[I]))
            ++I, ++Digits;
    }
    if (Digits == 0) return false;
    if (I < Text.size() && (Text[I] == 'e' || Text[I] == 'E')) {
        ++I;
        if (I < Text.size() && (Text[I] == '+' || Text[I] == '-')) ++I;
        std::size_t ExponentDigits = 0;
        while (I < Text.size() && IsDigit(Text[I]))
            ++I, ++ExponentDigits;
        if (ExponentDigits == 0) return false;
    }
    return I == Text.size();
}

} // namespace

std::optional<double> ParseUserNumber(std::string_view Text)
{
    if (!IsDecimal(Text)) return std::nullopt;
    // from_chars takes no plus sign.
    const std::string_view Unsigned = Text.front() == '+' ? Text.substr(1) : Text;
    double Value = 0;
    const auto [End, Error] = std::from_chars(Unsigned.data(), Unsigned.data() + Unsigned.size(), Value);
    if (Error == std::errc() && End == Unsigned.data() + Unsigned.size()) return Value;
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
        Split = Text.find_first_of(" \t");
        if (Split == std::string_view::npos) throw std::invalid_argument("expected two numbers X Y or X,Y");
        First = Text.substr(0, Split);
        Second = Trimmed(Text.substr(Split));
    }
    const auto X = ParseUserNumber(First);
    const auto Y = ParseUserNumber(Second);
    if (!X) throw std::invalid_argument("bad number '" + std::string(First) + "'");
    if (!Y) throw std::invalid_argument("bad number '" + std::string(Second) + "'");
    return TUserPair{*X, *Y};
}

TPointReader::TPointReader(int Descriptor, std::string Name) : FDescriptor(Descriptor), FName(std::move(Name)) {}

bool TPointReader::NextLine()
{
    FLine.clear();
    for (;;) {
        const char* const Begin = FBuffer + FStart;
        const auto* const NewLine = static_cast<const char*>(std::memchr(Begin, '\n', FEnd - FStart));
        const std::size_t Length = NewLine ? static_cast<std::size_t>(NewLine - Begin) : FEnd - FStart;
        if (FLine.size() + Length > LongestLine)
            throw std::invalid_argument(FName + ":" + std::to_string(FLineNumber + 1) + ": a line longer than " +
                                        std::to_string(LongestLine) + " characters");
        FLine.append(Begin, Length);
        if (NewLine) {
            FStart += Length + 1;
            ++FLineNumber;
            return true;
        }
        FStart = FEnd = 0;
        if (FAtEnd) {
            // A last line without its end counts as a line.
            if (FLine.empty()) return false;
            ++FLineNumber;
            return true;
        }
        ssize_t Count;
        do
            Count = ::read(FDescriptor, FBuffer, sizeof FBuffer);
        while (Count < 0 && errno == EINTR);
        if (Count < 0) throw Exception("Cannot read " + FName + ": " + std::strerror(errno));
        if (Count == 0)
            FAtEnd = true;
        else
            FEnd = static_cast<std::size_t>(Count);
    }
}

bool TPointReader::Next(TUserPair& Point)
{
    while (NextLine()) {
        try {
            if (const auto Parsed = ParsePointLine(FLine)) {
                Point = *Parsed;
                return true;
            }
        } catch (const std::invalid_argument& Error) {
            throw std::invalid_argument(FName + ":" + std::to_string(FLineNumber) + ": " + Error.what());
        }
    }
    return false;
}
