// SPDX-License-Identifier: MIT
#include "reference/reference_mapping.h"

#include "reference/x87_arith.h"

namespace reference {

// Replays the mapping one x87 operation at a time. SetUserWindow builds the scales and offsets,
// and the two pixel functions apply that state to a coordinate. Stored values are decoded again
// before use, so the rounding of each store carries into later steps. The first TFault ends a
// calculation and becomes the outcome's Error.
TWindowOutcome SetUserWindow(int Width, int Height, double XMin, double XMax, double YMin, double YMax)
{
    TWindowOutcome Outcome;
    try {
        TMappingState& State = Outcome.State;
        State.ScaleX =
            x87::StoreDouble(x87::Div(ExactInteger(Width), x87::Sub(DecodeDouble(XMax), DecodeDouble(XMin))));
        State.ScaleY =
            x87::StoreDouble(x87::Div(ExactInteger(Height), x87::Sub(DecodeDouble(YMax), DecodeDouble(YMin))));
        // Uses the stored double, not the extended quotient. Width 110 over x from -40 to 70 gives
        // ScaleX 1 and OffsetX 40, so x = -20 lands on column 20.
        State.OffsetX = NarrowToReal6(x87::Mul(Negated(DecodeDouble(XMin)), DecodeDouble(State.ScaleX)));
        State.OffsetY = NarrowToReal6(x87::Mul(DecodeDouble(YMax), DecodeDouble(State.ScaleY)));
    } catch (const TFault& Fault) {
        Outcome.Error = Fault.Error;
    }
    return Outcome;
}

TPixelOutcome UserToScreenX(const TMappingState& State, double X)
{
    TPixelOutcome Outcome;
    try {
        Outcome.Pixel =
            x87::Trunc(x87::Add(WidenReal6(State.OffsetX), x87::Mul(DecodeDouble(State.ScaleX), DecodeDouble(X))));
    } catch (const TFault& Fault) {
        Outcome.Error = Fault.Error;
    }
    return Outcome;
}

TPixelOutcome UserToScreenY(const TMappingState& State, double Y)
{
    TPixelOutcome Outcome;
    try {
        Outcome.Pixel =
            x87::Trunc(x87::Sub(WidenReal6(State.OffsetY), x87::Mul(DecodeDouble(State.ScaleY), DecodeDouble(Y))));
    } catch (const TFault& Fault) {
        Outcome.Error = Fault.Error;
    }
    return Outcome;
}

} // namespace reference
