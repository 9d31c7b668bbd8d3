// SPDX-License-Identifier: MIT
// The C interface's mapping: pixland_mapping is usercoords::TUserMapping's stored scales and
// offsets, converted by the program's own code.
#include "batch_codes.h"
#include "guarded_call.h"
#include "mapping_value.h"
#include "usercoords/screen_batch.h"

#include <algorithm>

using pixland_library::GuardedCall;
using pixland_library::GuardedElement;
using pixland_library::MappingOf;

namespace {

// Each coordinate of a batch under one environment scope: settled in doubles where that is
// certain (usercoords::TScreenBatch, on the processor's widest units), by the program's own
// conversion elsewhere; a failing one gets pixel 0.
template <class TConvert>
std::size_t ConvertAll(const usercoords::TScreenBatch& Batch, std::size_t Count, const double* Values,
                       std::int32_t* Pixels, int* Errors, TConvert&& Convert) noexcept
{
    std::size_t Failed = 0;
    const TFloatEnvironmentScope Scope;
    // A chunk at a time, so that the codes are written while their cache lines are at hand.
    constexpr std::size_t Chunk = usercoords::TScreenBatch::ChunkLength;
    const bool Streamed = Count >= pixland_library::StreamedCodes;
    for (std::size_t Start = 0; Start < Count; Start += Chunk) {
        const std::size_t Length = std::min(Chunk, Count - Start);
        if (Errors) pixland_library::ClearCodes(Errors + Start, Length, Streamed);
        Batch.ConvertAll(
            Length, Values + Start, Pixels + Start,
            [&](std::size_t I) {
                std::int32_t Pixel = 0;
                const int Error = GuardedElement([&] { Pixel = Convert(Values[Start + I]); });
                Pixels[Start + I] = Pixel;
                if (Errors) Errors[Start + I] = Error;
                if (Error != PIXLAND_OK) ++Failed;
            },
            usercoords::WidestBatchUnits());
    }
    return Failed;
}

} // namespace

extern "C" {

int pixland_mapping_set(pixland_mapping* m, int width, int height, double xmin, double xmax, double ymin, double ymax)
{
    return GuardedCall([&] {
        const usercoords::TUserMapping Mapping(width, height, xmin, xmax, ymin, ymax);
        *m = pixland_library::ValueOf(Mapping);
    });
}

int pixland_screen_x(const pixland_mapping* m, double x, int32_t* column)
{
    return GuardedCall([&] { *column = MappingOf(*m).ScreenX(x); });
}

int pixland_screen_y(const pixland_mapping* m, double y, int32_t* row)
{
    return GuardedCall([&] { *row = MappingOf(*m).ScreenY(y); });
}

size_t pixland_screen_xs(const pixland_mapping* m, size_t n, const double* x, int32_t* columns, int* errors)
{
    const usercoords::TUserMapping Mapping = MappingOf(*m);
    return ConvertAll(usercoords::TScreenBatch::Columns(Mapping), n, x, columns, errors,
                      [&](double X) { return Mapping.ScreenX(X); });
}

size_t pixland_screen_ys(const pixland_mapping* m, size_t n, const double* y, int32_t* rows, int* errors)
{
    const usercoords::TUserMapping Mapping = MappingOf(*m);
    return ConvertAll(usercoords::TScreenBatch::Rows(Mapping), n, y, rows, errors,
                      [&](double Y) { return Mapping.ScreenY(Y); });
}

} // extern "C"
