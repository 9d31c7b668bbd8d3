// SPDX-License-Identifier: MIT
#include "usercoords/program_mapping.h"

#include "usercoords/screen_batch.h"
#include "usercoords/user_mapping.h"

#include <array>
#include <bit>
#include <cstdint>
#include <optional>

namespace usercoords {

double ScaleX = 0;
double ScaleY = 0;
Real6 OffsetX;
Real6 OffsetY;

namespace {

// The program's one mapping, as its four variables hold it now.
TUserMapping ProgramMapping()
{
    return TUserMapping::FromStored(ScaleX, ScaleY, OffsetX, OffsetY);
}

// The last user window set without an error, on the size it was set for, and what it stored: the
// same window on the same size stores the same four values, so a click at an unchanged size
// (every click but the first after a resize) makes none of them again. The bounds are compared
// by their bits, so that 0 and -0 are told apart.
struct TWindowSet {
    int Width;
    int Height;
    std::array<std::uint64_t, 4> Bounds;
    TUserMapping Stored;
};
std::optional<TWindowSet> LastWindowSet;

} // namespace

void SetUserWindow(const TControl& Image, double XMin, double XMax, double YMin, double YMax)
{
    const int Width = Image.Width(), Height = Image.Height();
    const std::array Bounds{std::bit_cast<std::uint64_t>(XMin), std::bit_cast<std::uint64_t>(XMax),
                            std::bit_cast<std::uint64_t>(YMin), std::bit_cast<std::uint64_t>(YMax)};
    if (LastWindowSet && LastWindowSet->Width == Width && LastWindowSet->Height == Height &&
        LastWindowSet->Bounds == Bounds) {
        ScaleX = LastWindowSet->Stored.ScaleX();
        ScaleY = LastWindowSet->Stored.ScaleY();
        OffsetX = LastWindowSet->Stored.OffsetX();
        OffsetY = LastWindowSet->Stored.OffsetY();
        return;
    }
    // Each variable is stored as soon as it is made: an error leaves those before it set.
    ScaleX = TUserMapping::Scale(Width, XMin, XMax);
    ScaleY = TUserMapping::Scale(Height, YMin, YMax);
    OffsetX = TUserMapping::LeftOffset(XMin, ScaleX);
    OffsetY = TUserMapping::TopOffset(YMax, ScaleY);
    LastWindowSet = TWindowSet{Width, Height, Bounds, ProgramMapping()};
}

Extended ExtendedScreenX(double X)
{
    return ProgramMapping().ExtendedScreenX(X);
}

Extended ExtendedScreenY(double Y)
{
    return ProgramMapping().ExtendedScreenY(Y);
}

// Most pixels are certain in doubles already (the program's environment rounds them to nearest);
// the others, and every error, take the extended arithmetic: the same pixels at a fraction of
// the cost.
std::int32_t UserToScreenX(double X)
{
    const TUserMapping Mapping = ProgramMapping();
    std::int32_t Pixel = 0;
    return TScreenBatch::Columns(Mapping).SettleOne(X, Pixel) ? Pixel : Mapping.ScreenX(X);
}

std::int32_t UserToScreenY(double Y)
{
    const TUserMapping Mapping = ProgramMapping();
    std::int32_t Pixel = 0;
    return TScreenBatch::Rows(Mapping).SettleOne(Y, Pixel) ? Pixel : Mapping.ScreenY(Y);
}

} // namespace usercoords
