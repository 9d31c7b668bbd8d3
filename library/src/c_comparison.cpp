// SPDX-License-Identifier: MIT
// The C interface's comparison: the program's pixel, a port's in doubles (compare/double_mapping)
// and exact arithmetic's (compare/exact_mapping), each by the code pixland-explain uses.
#include "compare/double_mapping.h"
#include "compare/exact_mapping.h"
#include "guarded_call.h"
#include "mapping_value.h"

#include <cmath>
#include <limits>

using pixland_library::GuardedCall;
using pixland_library::GuardedElement;
using pixland_library::MappingOf;

namespace {

// Passed by position, so the order must stay that of TDoubleMapping: both scales, then both
// offsets.
TDoubleMapping DoubleOf(const pixland_comparison& Comparison)
{
    return {Comparison.double_scale_x, Comparison.double_scale_y, Comparison.double_offset_x,
            Comparison.double_offset_y};
}

// An empty optional is stored as pixel 0 with its flag false, so a reader must look at the flag to
// tell it from a real pixel 0.
void Fill(pixland_pixels& Pixels, std::optional<std::int64_t> Double, std::optional<std::int64_t> Exact)
{
    Pixels.has_double = Double.has_value();
    Pixels.double_pixel = Double.value_or(0);
    Pixels.has_exact = Exact.has_value();
    Pixels.exact_pixel = Exact.value_or(0);
}

// Within the caller's environment scope.
void CompareX(const pixland_comparison& Comparison, double X, pixland_pixels& Pixels)
{
    // Set first, because an error leaves the lambda before its assignment and the pixel then stays
    // 0.
    Pixels.pixel = 0;
    Pixels.error = GuardedElement([&] { Pixels.pixel = MappingOf(Comparison.mapping).ScreenX(X); });
    // A NaN or an infinity gets neither a double nor an exact pixel; the program's own pixel and
    // error above are kept.
    if (!std::isfinite(X)) return Fill(Pixels, std::nullopt, std::nullopt);
    Fill(Pixels, CheckedDoubleScreenX(DoubleOf(Comparison), X),
         ExactScreenX(Comparison.width, Comparison.xmin, Comparison.xmax, X));
}

void CompareY(const pixland_comparison& Comparison, double Y, pixland_pixels& Pixels)
{
    Pixels.pixel = 0;
    Pixels.error = GuardedElement([&] { Pixels.pixel = MappingOf(Comparison.mapping).ScreenY(Y); });
    if (!std::isfinite(Y)) return Fill(Pixels, std::nullopt, std::nullopt);
    Fill(Pixels, CheckedDoubleScreenY(DoubleOf(Comparison), Y),
         ExactScreenY(Comparison.height, Comparison.ymin, Comparison.ymax, Y));
}

// One environment scope serves the whole batch, since GuardedElement opens none. A failing element
// does not stop the loop, and a Count of 0 returns 0.
template <class TCompare>
size_t CompareAll(const pixland_comparison& Comparison, size_t Count, const double* Values, pixland_pixels* Pixels,
                  TCompare&& Compare) noexcept
{
    const TFloatEnvironmentScope Scope;
    size_t Failed = 0;
    for (size_t I = 0; I < Count; ++I) {
        Compare(Comparison, Values[I], Pixels[I]);
        // Counts the program's errors only: an element that merely lacks a double or exact pixel
        // is not a failure.
        if (Pixels[I].error != PIXLAND_OK) ++Failed;
    }
    return Failed;
}

} // namespace

extern "C" {

int pixland_comparison_set(pixland_comparison* c, int width, int height, double xmin, double xmax, double ymin,
                           double ymax)
{
    return GuardedCall([&] {
        for (const double Bound : {xmin, xmax, ymin, ymax})
            if (!std::isfinite(Bound)) throw EInvalidOp();
        // Zero passes this check; a negative size ends the call with PIXLAND_INVALID_OP, as a
        // non-finite bound does.
        if (width < 0 || height < 0) throw EInvalidOp();
        // Filled locally and copied to *c as the last step, so an error on the way leaves the
        // caller's structure as it was.
        pixland_comparison Value;
        Value.mapping = pixland_library::ValueOf(usercoords::TUserMapping(width, height, xmin, xmax, ymin, ymax));
        // The size and bounds are kept beside the scales because ExactScreenX and ExactScreenY
        // start from them, not from the stored mapping.
        Value.width = width;
        Value.height = height;
        Value.xmin = xmin;
        Value.xmax = xmax;
        Value.ymin = ymin;
        Value.ymax = ymax;
        const TDoubleMapping Double = DoubleUserWindow(width, height, xmin, xmax, ymin, ymax);
        Value.double_scale_x = Double.ScaleX;
        Value.double_scale_y = Double.ScaleY;
        Value.double_offset_x = Double.OffsetX;
        Value.double_offset_y = Double.OffsetY;
        *c = Value;
    });
}

int pixland_compare_x(const pixland_comparison* c, double x, pixland_pixels* pixels)
{
    // CompareX relies on its caller for the scope.
    const TFloatEnvironmentScope Scope;
    CompareX(*c, x, *pixels);
    return pixels->error;
}

int pixland_compare_y(const pixland_comparison* c, double y, pixland_pixels* pixels)
{
    const TFloatEnvironmentScope Scope;
    CompareY(*c, y, *pixels);
    return pixels->error;
}

size_t pixland_compare_xs(const pixland_comparison* c, size_t n, const double* x, pixland_pixels* pixels)
{
    return CompareAll(*c, n, x, pixels, CompareX);
}

size_t pixland_compare_ys(const pixland_comparison* c, size_t n, const double* y, pixland_pixels* pixels)
{
    return CompareAll(*c, n, y, pixels, CompareY);
}

} // extern "C"
