// SPDX-License-Identifier: MIT
#include "usercoords/program_mapping.h"

#include "usercoords/screen_batch.h"
#include "usercoords/user_mapping.h"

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

} // namespace

void SetUserWindow(const TControl& Image, double XMin, double XMax, double YMin, double YMax)
{
    // Each variable is stored as soon as it is made: an error leaves those before it set.
    ScaleX = TUserMapping::Scale(Image.Width(), XMin, XMax);
    ScaleY = TUserMapping::Scale(Image.Height(), YMin, YMax);
    OffsetX = TUserMapping::LeftOffset(XMin, ScaleX);
    OffsetY = TUserMapping::TopOffset(YMax, ScaleY);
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
