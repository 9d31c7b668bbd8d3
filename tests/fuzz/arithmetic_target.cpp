// SPDX-License-Identifier: MIT
// Fuzzes the production arithmetic against the reference model (tests/reference): six-byte
// narrowing and widening of arbitrary extended bit patterns, and the mapping over arbitrary
// images, windows and user values. Any disagreement in a result's bits or in the error raised
// is a fault.
//
// Input: byte 0 picks the case (modulo 3), the rest feeds it, read as zeros past the end.
//   0: ten bytes of an extended value to narrow, six bytes of a six-byte real to widen.
//   1: Width and Height (int32 each), XMin, XMax, YMin, YMax (doubles), then user x, y pairs.
//   2: Width and Height over the figure's window x -40..70, y -30..80, then user x, y pairs.
// Multi-byte values are little-endian. Non-finite doubles are skipped: the mapping is defined
// for finite user values only.

#include "fuzz/fuzz_input.h"
#include "fuzz/fuzz_target.h"

#include "reference/binary_formats.h"
#include "reference/production_bytes.h"
#include "reference/production_error.h"
#include "reference/reference_mapping.h"

#include "arithmetic/float_env.h"
#include "components/control.h"
#include "usercoords/program_mapping.h"
#include "usercoords/real6.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cmath>
#include <cstring>
#include <sstream>
#include <string>

namespace {

using reference::TError;

template <std::size_t N>
std::string Hex(const std::array<std::uint8_t, N>& Bytes)
{
    std::ostringstream Text;
    Text << std::hex;
    for (const std::uint8_t B : Bytes)
        Text << ' ' << unsigned{B};
    return Text.str();
}

std::string Show(double Value)
{
    std::ostringstream Text;
    Text.precision(17);
    Text << Value << " [" << std::hex << std::bit_cast<std::uint64_t>(Value) << "]";
    return Text.str();
}

void CheckNarrowing(const reference::TExtendedBytes& Raw)
{
    TError Expected = TError::None;
    reference::TReal6Bytes ExpectedBytes{};
    try {
        ExpectedBytes = reference::NarrowToReal6(reference::DecodeExtended(Raw));
    } catch (const reference::TFault& Fault) {
        Expected = Fault.Error;
    }
    const Extended Value = reference::ProductionExtended(Raw);
    Real6::TBytes ActualBytes{};
    const TError Actual = reference::ProductionError([&] { ActualBytes = Real6(Value).Bytes(); });
    if (Actual != Expected || (Actual == TError::None && ActualBytes != ExpectedBytes))
        FuzzFailure("narrowing extended" + Hex(Raw) + ": production " + reference::ErrorName(Actual) +
                    Hex(ActualBytes) + ", reference " + reference::ErrorName(Expected) + Hex(ExpectedBytes));
}

void CheckWidening(const reference::TReal6Bytes& Bytes)
{
    const reference::TExact Exact = reference::WidenReal6(Bytes);
    const reference::TExtendedBytes Expected = reference::EncodeExtended(Exact);
    const reference::TExtendedBytes Actual = reference::ProductionBytes(Real6::FromBytes(Bytes).ToExtended());
    if (Actual != Expected)
        FuzzFailure("widening six-byte" + Hex(Bytes) + ": production" + Hex(Actual) + ", reference" + Hex(Expected));
}

void CheckMapping(int Width, int Height, double XMin, double XMax, double YMin, double YMax, TFuzzInput& Input)
{
    for (const double Bound : {XMin, XMax, YMin, YMax})
        if (!std::isfinite(Bound)) return;
    std::ostringstream Case;
    Case << Width << "x" << Height << " x " << Show(XMin) << ".." << Show(XMax) << " y " << Show(YMin) << ".."
         << Show(YMax);

    TControl Image;
    Image.SetBounds(0, 0, Width, Height);
    const TError Actual = reference::ProductionError([&] { usercoords::SetUserWindow(Image, XMin, XMax, YMin, YMax); });
    const reference::TWindowOutcome Expected = reference::SetUserWindow(Width, Height, XMin, XMax, YMin, YMax);
    if (Actual != Expected.Error)
        FuzzFailure(Case.str() + ": SetUserWindow " + reference::ErrorName(Actual) + ", reference " +
                    reference::ErrorName(Expected.Error));
    if (Actual != TError::None) return;
    const reference::TMappingState& State = Expected.State;
    if (std::bit_cast<std::uint64_t>(usercoords::ScaleX) != std::bit_cast<std::uint64_t>(State.ScaleX) ||
        std::bit_cast<std::uint64_t>(usercoords::ScaleY) != std::bit_cast<std::uint64_t>(State.ScaleY) ||
        usercoords::OffsetX.Bytes() != State.OffsetX || usercoords::OffsetY.Bytes() != State.OffsetY)
        FuzzFailure(Case.str() + ": scales " + Show(usercoords::ScaleX) + ", " + Show(usercoords::ScaleY) + " offsets" +
                    Hex(usercoords::OffsetX.Bytes()) + "," + Hex(usercoords::OffsetY.Bytes()) + "; reference " +
                    Show(State.ScaleX) + ", " + Show(State.ScaleY) + " offsets" + Hex(State.OffsetX) + "," +
                    Hex(State.OffsetY));

    for (int Pair = 0; Pair < 16 && !Input.AtEnd(); ++Pair) {
        for (const bool Column : {true, false}) {
            const double User = Input.Value<double>();
            if (!std::isfinite(User)) continue;
            std::int32_t Pixel = 0;
            const TError PixelError = reference::ProductionError(
                [&] { Pixel = Column ? usercoords::UserToScreenX(User) : usercoords::UserToScreenY(User); });
            const reference::TPixelOutcome Reference =
                Column ? reference::UserToScreenX(State, User) : reference::UserToScreenY(State, User);
            if (PixelError != Reference.Error || (PixelError == TError::None && Pixel != Reference.Pixel))
                FuzzFailure(Case.str() + (Column ? ": column of x=" : ": row of y=") + Show(User) + " is " +
                            reference::ErrorName(PixelError) + " " + std::to_string(Pixel) + ", reference " +
                            reference::ErrorName(Reference.Error) + " " + std::to_string(Reference.Pixel));
        }
    }
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    SetFloatEnvironment();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* Data, std::size_t Size)
{
    TFuzzInput Input(Data, Size);
    switch (Input.Byte() % 3) {
    case 0: {
        CheckNarrowing(Input.Value<reference::TExtendedBytes>());
        CheckWidening(Input.Value<reference::TReal6Bytes>());
        break;
    }
    case 1: {
        const auto Width = Input.Value<std::int32_t>();
        const auto Height = Input.Value<std::int32_t>();
        const auto XMin = Input.Value<double>();
        const auto XMax = Input.Value<double>();
        const auto YMin = Input.Value<double>();
        const auto YMax = Input.Value<double>();
        CheckMapping(Width, Height, XMin, XMax, YMin, YMax, Input);
        break;
    }
    default: {
        const auto Width = Input.Value<std::int32_t>();
        const auto Height = Input.Value<std::int32_t>();
        CheckMapping(Width, Height, -40, 70, -30, 80, Input);
        break;
    }
    }
    return 0;
}
