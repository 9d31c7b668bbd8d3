// SPDX-License-Identifier: MIT
#include "tools/explain/point_report.h"

#include "tools/explain/explanation.h"

#include <algorithm>
#include <charconv>
#include <cstdint>
#include <cstring>
#include <optional>
#include <string_view>

namespace {

class TTextReport : public TPointReport {
public:
    TTextReport(std::ostream& Out, const TWindowComparison& Window) : FOut(Out), FWindow(Window)
    {
        WriteWindowHeader(FOut, FWindow);
    }

    void Point(double X, double Y, const TAxisOutcome& Column, const TAxisOutcome& Row) override
    {
        Axis(true, X, Column);
        Axis(false, Y, Row);
    }

    void Finish() override
    {
        if (FFromDouble == 0 && FFromExact == 0)
            FOut << "All " << FPixels << " pixels agree with double and with exact arithmetic";
        else
            FOut << "Pixels that differ: " << FFromDouble << " of " << FPixels << " from double, " << FFromExact
                 << " of " << FPixels << " from exact arithmetic";
        if (FFailed > 0) FOut << "; " << FFailed << (FFailed == 1 ? " conversion" : " conversions") << " failed";
        FOut << ".\n";
    }

private:
    // "X(25): ... -> 158 (double: 158, exact: 158)", or "X(1e+300): the program's message".
    void Axis(bool X, double User, const TAxisOutcome& Outcome)
    {
        if (!Outcome.Converted) {
            FOut << (X ? "X(" : "Y(") << ShortText(User) << "): " << Outcome.Error << '\n';
            ++FFailed;
            return;
        }
        const TAxisComparison& Converted = *Outcome.Converted;
        FOut << ConversionLine(FWindow, X, User, Converted) << '\n';
        ++FPixels;
        FFromDouble += Converted.DiffersFromDouble();
        FFromExact += Converted.DiffersFromExact();
    }

    std::ostream& FOut;
    const TWindowComparison& FWindow;
    std::uint64_t FPixels = 0;
    std::uint64_t FFromDouble = 0;
    std::uint64_t FFromExact = 0;
    std::uint64_t FFailed = 0;
};

// The CSV and JSON rows: the same fields, written into one line's buffer and handed to the
// stream's buffer whole.
class TFieldReport : public TPointReport {
public:
    TFieldReport(std::ostream& Out, bool Json) : FOut(Out), FJson(Json)
    {
        if (!FJson) FOut << "x,y,column,row,double_column,double_row,exact_column,exact_row,column_error,row_error\n";
    }

    void Point(double X, double Y, const TAxisOutcome& Column, const TAxisOutcome& Row) override
    {
        Begin(X, Y);
        Pixel("column", PixelOf(Column, &TAxisComparison::Pixel));
        Pixel("row", PixelOf(Row, &TAxisComparison::Pixel));
        Pixel("double_column", PixelOf(Column, &TAxisComparison::DoublePixel));
        Pixel("double_row", PixelOf(Row, &TAxisComparison::DoublePixel));
        Pixel("exact_column", PixelOf(Column, &TAxisComparison::ExactPixel));
        Pixel("exact_row", PixelOf(Row, &TAxisComparison::ExactPixel));
        Error("column_error", Column);
        Error("row_error", Row);
        End();
    }

private:
    // A row's fields never come near this: two doubles of at most 24 characters, six whole
    // numbers of at most 20 and the names; a message is written on its own.
    static constexpr std::size_t Room = 512;

    void Append(std::string_view Text)
    {
        std::memcpy(FNext, Text.data(), Text.size());
        FNext += Text.size();
    }

    void Name(const char* Field)
    {
        *FNext++ = ',';
        if (!FJson) return;
        *FNext++ = '"';
        Append(Field);
        *FNext++ = '"';
        *FNext++ = ':';
    }

    void Begin(double X, double Y)
    {
        FNext = FLine;
        if (FJson) Append("{\"x\":");
        Coordinate(X);
        Name("y");
        Coordinate(Y);
    }

    // The shortest text that reads back as the same double. In JSON a whole number gets ".0":
    // readers take "25" for an integer and "-0" for 0 without its sign.
    void Coordinate(double Value)
    {
        char* const Start = FNext;
        FNext = std::to_chars(FNext, FLine + Room, Value).ptr;
        if (FJson && std::find_if(Start, FNext, [](char Ch) { return Ch == '.' || Ch == 'e'; }) == FNext) Append(".0");
    }

    // One of an axis's pixels; none when the axis failed.
    template <class TField>
    static std::optional<std::int64_t> PixelOf(const TAxisOutcome& Outcome, TField TAxisComparison::* Field)
    {
        if (!Outcome.Converted) return std::nullopt;
        return (*Outcome.Converted).*Field;
    }

    // The axis's message; none when it converted.
    void Error(const char* Field, const TAxisOutcome& Outcome)
    {
        Name(Field);
        if (Outcome.Converted) {
            if (FJson) Append("null");
        } else if (FJson) {
            JsonString(Outcome.Error);
        } else {
            CsvField(Outcome.Error);
        }
    }

    void Pixel(const char* Field, std::optional<std::int64_t> Value)
    {
        Name(Field);
        if (Value)
            FNext = std::to_chars(FNext, FLine + Room, *Value).ptr;
        else if (FJson)
            Append("null");
    }

    void End()
    {
        if (FJson) *FNext++ = '}';
        *FNext++ = '\n';
        Put(FLine, static_cast<std::size_t>(FNext - FLine));
    }

    // A message: flushed from the line first, since it may be long.
    void Flush()
    {
        Put(FLine, static_cast<std::size_t>(FNext - FLine));
        FNext = FLine;
    }

    // Straight into the stream's buffer; a write it refuses marks the stream bad, as a refused <<
    // does, so that the points stop there.
    void Put(const char* Data, std::size_t Size)
    {
        const auto Count = static_cast<std::streamsize>(Size);
        if (FOut.rdbuf()->sputn(Data, Count) != Count) FOut.setstate(std::ios::badbit);
    }

    void CsvField(const std::string& Text)
    {
        Flush();
        if (Text.find_first_of(",\"\r\n") == std::string::npos) {
            Put(Text.data(), Text.size());
            return;
        }
        std::string Quoted = "\"";
        for (const char Ch : Text) {
            if (Ch == '"') Quoted += '"';
            Quoted += Ch;
        }
        Quoted += '"';
        Put(Quoted.data(), Quoted.size());
    }

    void JsonString(const std::string& Text)
    {
        Flush();
        std::string Escaped = "\"";
        for (const char Ch : Text) {
            if (Ch == '"' || Ch == '\\') {
                Escaped += '\\';
                Escaped += Ch;
            } else if (static_cast<unsigned char>(Ch) < 0x20) {
                static constexpr char Hex[] = "0123456789abcdef";
                Escaped.append("\\u00").append(1, Hex[(Ch >> 4) & 0xF]).append(1, Hex[Ch & 0xF]);
            } else {
                Escaped += Ch;
            }
        }
        Escaped += '"';
        Put(Escaped.data(), Escaped.size());
    }

    std::ostream& FOut;
    bool FJson;
    char FLine[Room];
    char* FNext = FLine;
};

} // namespace

std::unique_ptr<TPointReport> TPointReport::Make(TExplainFormat Format, std::ostream& Out,
                                                 const TWindowComparison& Window)
{
    if (Format == TExplainFormat::Text) return std::make_unique<TTextReport>(Out, Window);
    return std::make_unique<TFieldReport>(Out, Format == TExplainFormat::Json);
}
