// SPDX-License-Identifier: MIT
#include "graphics/png_encoder.h"

#include "system/exceptions.h"

#include <zlib.h>

#include <algorithm>
#include <cstddef>
#include <new>
#include <string>

namespace {

constexpr std::size_t BytesPerPixel = 3;
// A strip's filtered bytes at the least (unless one row is longer): enough for deflate to find
// what it finds in a whole picture, few enough that a picture of a few hundred rows has strips for
// every core.
constexpr std::size_t StripBytes = 256 * 1024;

constexpr std::uint8_t FilterNone = 0;
constexpr std::uint8_t FilterUp = 2;

std::size_t RowBytes(const TBitmap& Bitmap)
{
    return 1 + static_cast<std::size_t>(Bitmap.Width()) * BytesPerPixel;
}

// Row Y of the image data: its filter byte, then each pixel's red, green and blue, less the byte
// above it (modulo 256) below the first row.
void FilterRow(const TBitmap& Bitmap, int Y, std::uint8_t* Out)
{
    const TPixel* const Row = Bitmap.ScanLine(Y);
    const int Width = Bitmap.Width();
    if (Y == 0) {
        *Out++ = FilterNone;
        for (int X = 0; X < Width; ++X) {
            *Out++ = static_cast<std::uint8_t>(Row[X] >> 16);
            *Out++ = static_cast<std::uint8_t>(Row[X] >> 8);
            *Out++ = static_cast<std::uint8_t>(Row[X]);
        }
        return;
    }
    const TPixel* const Above = Bitmap.ScanLine(Y - 1);
    *Out++ = FilterUp;
    for (int X = 0; X < Width; ++X) {
        *Out++ = static_cast<std::uint8_t>((Row[X] >> 16) - (Above[X] >> 16));
        *Out++ = static_cast<std::uint8_t>((Row[X] >> 8) - (Above[X] >> 8));
        *Out++ = static_cast<std::uint8_t>(Row[X] - Above[X]);
    }
}

// The filtered bytes of rows Begin ... End - 1.
std::vector<std::uint8_t> FilteredRows(const TBitmap& Bitmap, int Begin, int End)
{
    const std::size_t Length = RowBytes(Bitmap);
    std::vector<std::uint8_t> Bytes(Length * static_cast<std::size_t>(End - Begin));
    for (int Y = Begin; Y < End; ++Y)
        FilterRow(Bitmap, Y, Bytes.data() + Length * static_cast<std::size_t>(Y - Begin));
    return Bytes;
}

// A raw deflate stream that frees itself.
class TDeflater {
public:
    TDeflater()
    {
        Check(deflateInit2(&FStream, Z_DEFAULT_COMPRESSION, Z_DEFLATED, -15, 8, Z_DEFAULT_STRATEGY));
        FOpen = true;
    }
    ~TDeflater()
    {
        if (FOpen) deflateEnd(&FStream);
    }
    TDeflater(const TDeflater&) = delete;
    TDeflater& operator=(const TDeflater&) = delete;

    // Input deflated: ended by the final block when Last, else flushed to a byte boundary.
    std::vector<std::uint8_t> Deflate(const std::vector<std::uint8_t>& Input, bool Last)
    {
        // deflateBound allows for the final block; a flush adds an empty stored block of 5 bytes.
        std::vector<std::uint8_t> Output(deflateBound(&FStream, static_cast<uLong>(Input.size())) + 16);
        FStream.next_in = const_cast<Bytef*>(Input.data());
        FStream.avail_in = static_cast<uInt>(Input.size());
        for (;;) {
            FStream.next_out = Output.data() + FStream.total_out;
            FStream.avail_out = static_cast<uInt>(Output.size() - FStream.total_out);
            const int Result = deflate(&FStream, Last ? Z_FINISH : Z_SYNC_FLUSH);
            if (Result == Z_STREAM_END) break;
            // Z_BUF_ERROR: nothing more to do with this room, which a flush that had just filled
            // the output before says too.
            if (Result != Z_OK && Result != Z_BUF_ERROR) Check(Result);
            // A flush is complete once it leaves room unused.
            if (!Last && FStream.avail_in == 0 && FStream.avail_out > 0) break;
            Output.resize(Output.size() * 2);
        }
        // Only what was written stays: a picture's strips together hold no more than its file.
        Output.resize(FStream.total_out);
        Output.shrink_to_fit();
        return Output;
    }

private:
    void Check(int Result)
    {
        if (Result == Z_OK) return;
        if (Result == Z_MEM_ERROR) throw EOutOfMemory();
        throw Exception(std::string("zlib: ") + (FStream.msg ? FStream.msg : zError(Result)));
    }

    z_stream FStream{};
    bool FOpen = false;
};

// One strip of rows, deflated, and the Adler-32 checksum of its filtered bytes.
struct TStrip {
    std::vector<std::uint8_t> Deflated;
    uLong Checksum = 0;
    std::size_t Length = 0; // filtered bytes
};

TStrip DeflateStrip(const TBitmap& Bitmap, int Begin, int End)
{
    TStrip Strip;
    TDeflater Deflater;
    const std::vector<std::uint8_t> Filtered = FilteredRows(Bitmap, Begin, End);
    Strip.Checksum = adler32_z(adler32_z(0, nullptr, 0), Filtered.data(), Filtered.size());
    Strip.Length = Filtered.size();
    Strip.Deflated = Deflater.Deflate(Filtered, End == Bitmap.Height());
    return Strip;
}

void AppendBigEndian(std::vector<std::uint8_t>& Out, std::uint32_t Value)
{
    for (int Shift = 24; Shift >= 0; Shift -= 8)
        Out.push_back(static_cast<std::uint8_t>(Value >> Shift));
}

// A chunk: its length, type, data and the CRC-32 of type and data.
void AppendChunk(std::vector<std::uint8_t>& Out, const char (&Type)[5], const std::uint8_t* Data, std::size_t Length)
{
    AppendBigEndian(Out, static_cast<std::uint32_t>(Length));
    const std::size_t TypeAt = Out.size();
    Out.insert(Out.end(), Type, Type + 4);
    Out.insert(Out.end(), Data, Data + Length);
    AppendBigEndian(Out, static_cast<std::uint32_t>(crc32_z(0, Out.data() + TypeAt, 4 + Length)));
}

std::vector<std::uint8_t> Encode(const TBitmap& Bitmap, const TWorkSharer& Share)
{
    const int Height = Bitmap.Height();
    const int RowsPerStrip = static_cast<int>(std::max<std::size_t>(1, StripBytes / RowBytes(Bitmap)));
    const int StripCount = (Height - 1) / RowsPerStrip + 1;
    std::vector<TStrip> Strips(static_cast<std::size_t>(StripCount));
    Share(StripCount, [&](int Index) {
        const int Begin = Index * RowsPerStrip;
        Strips[static_cast<std::size_t>(Index)] = DeflateStrip(Bitmap, Begin, std::min(Height, Begin + RowsPerStrip));
    });

    std::size_t Size = 8 + 25 + 12 + 2 + 4;
    for (const TStrip& Strip : Strips)
        Size += 12 + Strip.Deflated.size();
    std::vector<std::uint8_t> Out = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    Out.reserve(Size);
    std::vector<std::uint8_t> Header;
    AppendBigEndian(Header, static_cast<std::uint32_t>(Bitmap.Width()));
    AppendBigEndian(Header, static_cast<std::uint32_t>(Height));
    // 8 bits a sample, RGB, deflate, adaptive filtering, no interlacing.
    Header.insert(Header.end(), {8, 2, 0, 0, 0});
    AppendChunk(Out, "IHDR", Header.data(), Header.size());
    // The zlib stream's header (deflate, a 32 KiB window, the default level) opens the first
    // strip's chunk, the checksum of every filtered byte closes the last one's.
    uLong Checksum = adler32_z(0, nullptr, 0);
    for (std::size_t I = 0; I < Strips.size(); ++I) {
        TStrip& Strip = Strips[I];
        Checksum = adler32_combine(Checksum, Strip.Checksum, static_cast<z_off_t>(Strip.Length));
        if (I == 0) Strip.Deflated.insert(Strip.Deflated.begin(), {0x78, 0x9C});
        if (I + 1 == Strips.size()) AppendBigEndian(Strip.Deflated, static_cast<std::uint32_t>(Checksum));
        AppendChunk(Out, "IDAT", Strip.Deflated.data(), Strip.Deflated.size());
        Strip.Deflated = {};
    }
    AppendChunk(Out, "IEND", nullptr, 0);
    return Out;
}

} // namespace

void ShareNothing(int Count, const std::function<void(int Index)>& Item)
{
    for (int Index = 0; Index < Count; ++Index)
        Item(Index);
}

std::vector<std::uint8_t> EncodePng(const TBitmap& Bitmap, const TWorkSharer& Share)
{
    try {
        return Encode(Bitmap, Share);
    } catch (const std::bad_alloc&) {
        throw EOutOfMemory();
    }
}
