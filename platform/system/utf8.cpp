// SPDX-License-Identifier: MIT
#include "system/utf8.h"

namespace {

// The valid range of the second byte after a lead byte: narrower than 80..BF for the leads
// whose full range would allow overlong forms, surrogates or code points above U+10FFFF.
struct TSecondByteRange {
    unsigned char Low;
    unsigned char High;
};

TSecondByteRange SecondByteRange(unsigned char Lead)
{
    switch (Lead) {
    case 0xE0:
        // E0 followed by 80..9F would spell a value below U+0800, which has a shorter form.
        return {0xA0, 0xBF};
    case 0xED:
        // ED followed by A0..BF would give the surrogates U+D800 to U+DFFF.
        return {0x80, 0x9F};
    case 0xF0:
        return {0x90, 0xBF};
    case 0xF4:
        // F4 90 would already start at U+110000.
        return {0x80, 0x8F};
    default:
        return {0x80, 0xBF};
    }
}

} // namespace

std::optional<char32_t> DecodeCodePoint(std::string_view Text, std::size_t& Pos)
{
    // The lead byte is consumed before any check, so even a failed call makes progress and
    // callers' loops end.
    const auto Lead = static_cast<unsigned char>(Text[Pos++]);
    if (Lead < 0x80) return Lead;

    int Continuations = 0;
    char32_t Value = 0;
    // The leads start at C2 because C0 and C1 could only spell values below 0x80, which take one
    // byte.
    if (Lead >= 0xC2 && Lead <= 0xDF) {
        Continuations = 1;
        Value = Lead & 0x1Fu;
    } else if (Lead >= 0xE0 && Lead <= 0xEF) {
        Continuations = 2;
        Value = Lead & 0x0Fu;
    } else if (Lead >= 0xF0 && Lead <= 0xF4) {
        Continuations = 3;
        Value = Lead & 0x07u;
    } else {
        return std::nullopt; // a stray continuation byte, C0, C1 or F5..FF
    }

    const TSecondByteRange Second = SecondByteRange(Lead);
    for (int I = 0; I < Continuations; ++I) {
        if (Pos >= Text.size()) return std::nullopt;
        const auto Byte = static_cast<unsigned char>(Text[Pos]);
        const unsigned char Low = I == 0 ? Second.Low : 0x80;
        const unsigned char High = I == 0 ? Second.High : 0xBF;
        // The offending byte is left unread: for E2 41 the call fails with Pos on 41, which the
        // next call reads as the letter A.
        if (Byte < Low || Byte > High) return std::nullopt;
        // Each continuation byte adds six bits: E2 82 AC goes from 2 to 0x82 to 0x20AC.
        Value = (Value << 6) | (Byte & 0x3Fu);
        ++Pos;
    }
    return Value;
}

bool IsValidUtf8(std::string_view Text)
{
    for (std::size_t Pos = 0; Pos < Text.size();)
        if (!DecodeCodePoint(Text, Pos)) return false;
    return true;
}

// The size of the value picks the shortest form, which DecodeCodePoint reads back. Nothing here
// rejects a surrogate or a value above U+10FFFF; the caller must pass neither.
void AppendUtf8(std::string& Text, char32_t CodePoint)
{
    const auto Byte = [](char32_t Bits) { return static_cast<char>(Bits); };
    if (CodePoint < 0x80) {
        Text += Byte(CodePoint);
    } else if (CodePoint < 0x800) {
        Text += Byte(0xC0 | CodePoint >> 6);
        Text += Byte(0x80 | (CodePoint & 0x3F));
    } else if (CodePoint < 0x10000) {
        Text += Byte(0xE0 | CodePoint >> 12);
        Text += Byte(0x80 | (CodePoint >> 6 & 0x3F));
        Text += Byte(0x80 | (CodePoint & 0x3F));
    } else {
        Text += Byte(0xF0 | CodePoint >> 18);
        Text += Byte(0x80 | (CodePoint >> 12 & 0x3F));
        Text += Byte(0x80 | (CodePoint >> 6 & 0x3F));
        Text += Byte(0x80 | (CodePoint & 0x3F));
    }
}
