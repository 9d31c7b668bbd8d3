// SPDX-License-Identifier: MIT
#include "tools/explain/point_report.h"

#include "tools/explain/explanation.h"

#include <charconv>
#include <cstdint>
#include <optional>

namespace {

// Appends the shortest text that reads back as Value.
void AppendNumber(std::string& Line, double Value)
{
    char Text[32];
    Line.append(Text, std::to_chars(Text, Text + sizeof Text, Value).ptr);
}

void AppendNumber(std::string& Line, std::int64_t Value)
{
    char Text[24];
    Line.append(Text, std::to_chars(Text, Text + sizeof Text, Value).ptr);
}

class TTextReport : public TPointReport {
public:
    TTextReport(std::ostream& Out, const TWindowComparison& Window) : FOut(Out), FWindow(Window)
    {
        WriteWindowHeader(FOut, FWindow);
    }

    void Converted(double X, double Y, const TAxisComparison& Column, const TAxisComparison& Row) override
    {
        FOut << ConversionLine(FWindow, true, X, Column) << '\n' << ConversionLine(FWindow, false, Y, Row) << '\n';
        FPixels += 2;
        FFromDouble += Column.DiffersFromDouble() + Row.DiffersFromDouble();
        FFromExact += Column.DiffersFromExact() + Row.DiffersFromExact();
    }

    void Failed(double X, double Y, const std::string& Error) override
    {
        FOut << "X(" << ShortText(X) << "), Y(" << ShortText(Y) << "): " << Error << '\n';
        ++FFailed;
    }

    void Finish() override
    {
        if (FFromDouble == 0 && FFromExact == 0)
            FOut << "All " << FPixels << " pixels agree with double and with exact arithmetic";
        else
            FOut << "Pixels that differ: " << FFromDouble << " of " << FPixels << " from double, " << FFromExact
                 << " of " << FPixels << " from exact arithmetic";
        if (FFailed > 0) FOut << "; " << FFailed << (FFailed == 1 ? " point" : " points") << " failed";
        FOut << ".\n";
    }

private:
    std::ostream& FOut;
    const TWindowComparison& FWindow;
    std::uint64_t FPixels = 0;
    std::uint64_t FFromDouble = 0;
    std::uint64_t FFromExact = 0;
    std::uint64_t FFailed = 0;
};

// The CSV and JSON rows: the same fields, written into one line buffer.
class TFieldReport : public TPointReport {
public:
    TFieldReport(std::ostream& Out, bool Json) : FOut(Out), FJson(Json)
    {
        if (!FJson) FOut << "x,y,column,row,double_column,double_row,exact_column,exact_row,error\n";
    }

    void Converted(double X, double Y, const TAxisComparison& Column, const TAxisComparison& Row) override
    {
        Begin(X, Y);
        Pixel("column", Column.Pixel);
        Pixel("row", Row.Pixel);
        Pixel("double_column", Column.DoublePixel);
        Pixel("double_row", Row.DoublePixel);
        Pixel("exact_column", Column.ExactPixel);
        Pixel("exact_row", Row.ExactPixel);
        End(nullptr);
    }

    void Failed(double X, double Y, const std::string& Error) override
    {
        Begin(X, Y);
        for (const char* Name : {"column", "row", "double_column", "double_row", "exact_column", "exact_row"})
            Pixel(Name, std::nullopt);
        End(&Error);
    }

private:
    void Name(const char* Field)
    {
        if (!FJson) {
            FLine += ',';
            return;
        }
        FLine.append(",\"").append(Field).append("\":");
    }

    void Begin(double X, double Y)
    {
        FLine.clear();
        FLine += FJson ? "{\"x\":" : "";
        AppendNumber(FLine, X);
        Name("y");
        AppendNumber(FLine, Y);
    }

    void Pixel(const char* Field, std::optional<std::int64_t> Value)
    {
        Name(Field);
        if (Value)
            AppendNumber(FLine, *Value);
        else if (FJson)
            FLine += "null";
    }

    void End(const std::string* Error)
    {
        Name("error");
        if (Error) {
            FJson ? JsonString(*Error) : CsvField(*Error);
        } else if (FJson) {
            FLine += "null";
        }
        FLine += FJson ? "}\n" : "\n";
        FOut.write(FLine.data(), static_cast<std::streamsize>(FLine.size()));
    }

    void CsvField(const std::string& Text)
    {
        if (Text.find_first_of(",\"\r\n") == std::string::npos) {
            FLine += Text;
            return;
        }
        FLine += '"';
        for (const char Ch : Text) {
            if (Ch == '"') FLine += '"';
            FLine += Ch;
        }
        FLine += '"';
    }

    void JsonString(const std::string& Text)
    {
        FLine += '"';
        for (const char Ch : Text) {
            if (Ch == '"' || Ch == '\\') {
                FLine += '\\';
                FLine += Ch;
            } else if (static_cast<unsigned char>(Ch) < 0x20) {
                static constexpr char Hex[] = "0123456789abcdef";
                FLine.append("\\u00").append(1, Hex[(Ch >> 4) & 0xF]).append(1, Hex[Ch & 0xF]);
            } else {
                FLine += Ch;
            }
        }
        FLine += '"';
    }

    std::ostream& FOut;
    bool FJson;
    std::string FLine;
};

} // namespace

std::unique_ptr<TPointReport> TPointReport::Make(TExplainFormat Format, std::ostream& Out,
                                                 const TWindowComparison& Window)
{
    if (Format == TExplainFormat::Text) return std::make_unique<TTextReport>(Out, Window);
    return std::make_unique<TFieldReport>(Out, Format == TExplainFormat::Json);
}
