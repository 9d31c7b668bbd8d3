// SPDX-License-Identifier: MIT
// Fuzzes libpixland's batches against its one-point calls: for arbitrary images, windows and
// coordinates, pixland_screen_xs and pixland_screen_ys (which settle most coordinates in plain
// doubles and leave the rest to the program's arithmetic) give every element the pixel and the
// error that pixland_screen_x and pixland_screen_y give it alone. Any difference is a fault.
//
// Input: Width and Height (int32 each), XMin, XMax, YMin, YMax (doubles), then coordinates, each
// one byte that says how it is made and what follows it:
//   even: a double as it is (8 bytes);
//   odd:  near a pixel edge: a pixel (int32) of the axis the byte's bit 1 picks (rows where set),
//         the coordinate that lands on it in exact arithmetic, moved by the next byte's ulps (int8).
// Multi-byte values are little-endian; the input reads as zeros past its end.

#include "fuzz/fuzz_input.h"
#include "fuzz/fuzz_target.h"

#include <pixland/pixland.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>
#include <limits>
#include <sstream>
#include <string>
#include <vector>

namespace {

double Moved(double Value, int Ulps)
{
    const double Toward = Ulps < 0 ? -std::numeric_limits<double>::infinity() : std::numeric_limits<double>::infinity();
    for (int Step = 0; Step < std::abs(Ulps); ++Step)
        Value = std::nextafter(Value, Toward);
    return Value;
}

void Compare(const pixland_mapping& Mapping, const std::vector<double>& Values, bool Rows, const std::string& Case)
{
    std::vector<std::int32_t> Pixels(Values.size(), -1);
    std::vector<int> Errors(Values.size(), -1);
    const std::size_t Failed = (Rows ? pixland_screen_ys : pixland_screen_xs)(&Mapping, Values.size(), Values.data(),
                                                                              Pixels.data(), Errors.data());
    std::size_t Counted = 0;
    for (std::size_t I = 0; I < Values.size(); ++I) {
        std::int32_t Pixel = 0;
        const int Error = (Rows ? pixland_screen_y : pixland_screen_x)(&Mapping, Values[I], &Pixel);
        Counted += Error != PIXLAND_OK;
        if (Error != Errors[I] || Pixel != Pixels[I]) {
            std::ostringstream What;
            What.precision(17);
            What << Case << (Rows ? " row of " : " column of ") << Values[I] << ": batch " << Pixels[I] << " ("
                 << Errors[I] << "), alone " << Pixel << " (" << Error << ")";
            FuzzFailure(What.str());
        }
    }
    if (Counted != Failed) FuzzFailure(Case + ": the batch counts " + std::to_string(Failed) + " failures");
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* Data, std::size_t Size)
{
    TFuzzInput Input(Data, Size);
    const auto Width = Input.Value<std::int32_t>();
    const auto Height = Input.Value<std::int32_t>();
    const auto XMin = Input.Value<double>(), XMax = Input.Value<double>();
    const auto YMin = Input.Value<double>(), YMax = Input.Value<double>();
    pixland_mapping Mapping;
    if (pixland_mapping_set(&Mapping, Width, Height, XMin, XMax, YMin, YMax) != PIXLAND_OK) return 0;
    std::ostringstream Case;
    Case.precision(17);
    Case << Width << "x" << Height << " " << XMin << "," << XMax << "," << YMin << "," << YMax;

    std::vector<double> Values;
    for (int Count = 0; Count < 4096 && !Input.AtEnd(); ++Count) {
        const auto How = Input.Value<std::uint8_t>();
        if (How % 2 == 0) {
            Values.push_back(Input.Value<double>());
            continue;
        }
        const bool Row = (How & 2) != 0;
        const auto Pixel = Input.Value<std::int32_t>();
        const auto Ulps = Input.Value<std::int8_t>();
        // The pixel's edge in exact terms, Min + (Max - Min) x Pixel / Size, near enough in doubles.
        const double Low = Row ? YMax : XMin;
        const double High = Row ? YMin : XMax;
        const int Cells = Row ? Height : Width;
        if (Cells == 0) continue;
        Values.push_back(Moved(Low + (High - Low) * Pixel / Cells, Ulps % 16));
    }
    Compare(Mapping, Values, false, Case.str());
    Compare(Mapping, Values, true, Case.str());
    return 0;
}
