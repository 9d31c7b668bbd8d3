// SPDX-License-Identifier: MIT
#pragma once
// Points in user coordinates as a porter writes them down: one a line, "X Y" or "X,Y" (spaces or
// tabs around either), blank lines and lines whose first mark is '#' skipped. Each number is a
// decimal as a program's source would hold it (digits, an optional sign, point and exponent; no
// "inf", "nan" or hexadecimal) and is read as the nearest double, as strtod reads it.

#include "compare/point_comparison.h"

#include <optional>
#include <string>
#include <string_view>

struct TUserPair {
    double X = 0;
    double Y = 0;
};

// One decimal number as above, alone; absent when it is none or beyond the doubles.
std::optional<double> ParseUserNumber(std::string_view Text);

// "X,Y": two such numbers and a comma between, nothing else.
std::optional<TUserPair> ParseCommaPair(std::string_view Text);

// "X1,X2,Y1,Y2": XMin, XMax, YMin, YMax, as SetUserWindow takes them.
std::optional<TUserWindow> ParseUserWindow(std::string_view Text);

// One line without its end: the point, absent for a blank or comment line. Throws
// std::invalid_argument saying what is wrong with it (without the line's place).
std::optional<TUserPair> ParsePointLine(std::string_view Line);

// Reads points from a file descriptor a buffer at a time: constant memory whatever the length.
class TPointReader {
public:
    // Name is what messages call the input: the file's name, or "standard input" (quoted as a
    // shell would where it has a control character). A UTF-8 byte-order mark at the start of the
    // input is skipped.
    TPointReader(int Descriptor, const std::string& Name);
    TPointReader(const TPointReader&) = delete;
    TPointReader& operator=(const TPointReader&) = delete;

    // The next point; false at the end. Throws EBadInput "NAME:LINE: ..." for a bad line or a
    // line longer than LongestLine, EBadInput("Cannot read NAME: REASON") when reading fails.
    bool Next(TUserPair& Point);

    static constexpr std::size_t LongestLine = 4096;

private:
    // The next line without its end; false at the end of the input. Valid until the next call.
    bool NextLine(std::string_view& Line);

    int FDescriptor;
    std::string FName; // as the messages show it
    std::string FLine;
    char FBuffer[65536];
    std::size_t FStart = 0;
    std::size_t FEnd = 0;
    bool FAtEnd = false;
    unsigned long long FLineNumber = 0;
};
