// SPDX-License-Identifier: MIT
#pragma once
// A fuzz input read front to back as little-endian values; zeros once it runs out.

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <cstring>

class TFuzzInput {
public:
    TFuzzInput(const std::uint8_t* Data, std::size_t Size) : FData(Data), FSize(Size) {}

    bool AtEnd() const { return FPos >= FSize; }
    std::uint8_t Byte() { return FPos < FSize ? FData[FPos++] : 0; }
    template <class T>
    T Value()
    {
        // Copied whole rather than byte by byte: GCC's -O3 loop analysis takes the byte loop for
        // an overflow of the array.
        std::array<std::uint8_t, sizeof(T)> Bytes{};
        const std::size_t Taken = std::min(sizeof(T), FSize - std::min(FPos, FSize));
        if (Taken > 0) std::memcpy(Bytes.data(), FData + FPos, Taken);
        FPos += Taken;
        T Result;
        std::memcpy(&Result, Bytes.data(), sizeof(T));
        return Result;
    }

private:
    const std::uint8_t* FData;
    std::size_t FSize;
    std::size_t FPos = 0;
};
