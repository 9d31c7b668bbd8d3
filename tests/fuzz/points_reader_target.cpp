// SPDX-License-Identifier: MIT
// Fuzzes pixland-explain's reader of points files: the input is a file's bytes. Read through
// TPointReader from a file descriptor, a buffer at a time, it must give the very points (or the
// very error, named by the same line) that parsing the file line by line gives, a byte-order mark
// at its start skipped; every number read
// is finite and is the double its own shortest text reads back as; and a line is read as the same
// point however its separator is written.

#include "fuzz/fuzz_target.h"

#include "system/exit_error.h"
#include "tools/explain/point_reader.h"

#include <sys/mman.h>
#include <unistd.h>

#include <bit>
#include <charconv>
#include <cmath>
#include <cstring>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace {

struct TOutcome {
    std::vector<TUserPair> Points;
    std::string Error; // empty when the whole input was read
};

bool Same(const TOutcome& A, const TOutcome& B)
{
    if (A.Error != B.Error || A.Points.size() != B.Points.size()) return false;
    for (std::size_t I = 0; I < A.Points.size(); ++I)
        if (std::bit_cast<std::uint64_t>(A.Points[I].X) != std::bit_cast<std::uint64_t>(B.Points[I].X) ||
            std::bit_cast<std::uint64_t>(A.Points[I].Y) != std::bit_cast<std::uint64_t>(B.Points[I].Y))
            return false;
    return true;
}

// The file split at its line ends and parsed line by line, as the reader should read it.
TOutcome ByLines(std::string_view Text)
{
    TOutcome Result;
    std::size_t Number = 0;
    while (!Text.empty()) {
        const std::size_t End = Text.find('\n');
        const std::string_view Line = Text.substr(0, End);
        ++Number;
        if (Line.size() > TPointReader::LongestLine) {
            Result.Error = "input:" + std::to_string(Number) + ": a line longer than " +
                           std::to_string(TPointReader::LongestLine) + " characters";
            return Result;
        }
        // A UTF-8 byte-order mark starts the file unseen (it counts to the line's length).
        constexpr std::string_view ByteOrderMark = "\xEF\xBB\xBF";
        const std::string_view Content = Number == 1 && Line.starts_with(ByteOrderMark) ? Line.substr(3) : Line;
        try {
            if (const auto Point = ParsePointLine(Content)) Result.Points.push_back(*Point);
        } catch (const std::invalid_argument& Error) {
            Result.Error = "input:" + std::to_string(Number) + ": " + Error.what();
            return Result;
        }
        Text = End == std::string_view::npos ? std::string_view() : Text.substr(End + 1);
    }
    return Result;
}

TOutcome ByReader(std::string_view Text)
{
    const int File = ::memfd_create("points", MFD_CLOEXEC);
    if (File < 0) FuzzFailure("memfd_create failed");
    if (!Text.empty() && ::write(File, Text.data(), Text.size()) != static_cast<ssize_t>(Text.size()))
        FuzzFailure("writing the memory file failed");
    ::lseek(File, 0, SEEK_SET);
    TOutcome Result;
    try {
        TPointReader Reader(File, "input");
        TUserPair Point;
        while (Reader.Next(Point))
            Result.Points.push_back(Point);
    } catch (const EBadInput& Error) {
        Result.Error = Error.what();
    }
    ::close(File);
    return Result;
}

void CheckNumber(double Value)
{
    if (!std::isfinite(Value)) FuzzFailure("a number read is not finite");
    char Text[32];
    const auto End = std::to_chars(Text, Text + sizeof Text, Value).ptr;
    const auto Again = ParseUserNumber(std::string_view(Text, static_cast<std::size_t>(End - Text)));
    if (!Again || std::bit_cast<std::uint64_t>(*Again) != std::bit_cast<std::uint64_t>(Value))
        FuzzFailure("the number " + std::string(Text, End) + " does not read back as itself");
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* Data, std::size_t Size)
{
    const std::string_view Text(reinterpret_cast<const char*>(Data), Size);
    const TOutcome Lines = ByLines(Text);
    const TOutcome Read = ByReader(Text);
    if (!Same(Lines, Read))
        FuzzFailure("the reader gives " + std::to_string(Read.Points.size()) + " points and error '" + Read.Error +
                    "', the lines " + std::to_string(Lines.Points.size()) + " points and error '" + Lines.Error + "'");
    for (const TUserPair& Point : Read.Points) {
        CheckNumber(Point.X);
        CheckNumber(Point.Y);
        // "X Y" and "X,Y" are the same point.
        char Line[80];
        auto End = std::to_chars(Line, Line + 32, Point.X).ptr;
        *End++ = ',';
        End = std::to_chars(End, Line + sizeof Line, Point.Y).ptr;
        const auto Again = ParsePointLine(std::string_view(Line, static_cast<std::size_t>(End - Line)));
        if (!Again || std::bit_cast<std::uint64_t>(Again->X) != std::bit_cast<std::uint64_t>(Point.X) ||
            std::bit_cast<std::uint64_t>(Again->Y) != std::bit_cast<std::uint64_t>(Point.Y))
            FuzzFailure("a point does not read back from X,Y");
    }
    return 0;
}
