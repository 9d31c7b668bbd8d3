// SPDX-License-Identifier: MIT
#include "tools/explain/axis_block.h"

#include "system/exceptions.h"
#include "usercoords/real6.h"

// Converts one axis of a block of points, keeping values, pixels and outcomes in arrays that share
// the point's index. Both compare methods first pass a point through Receive, which resets its
// slot, so one object can serve block after block. Guarded turns a raised Exception into that
// slot's error, and the points after it still go through.
double ReceivedCoordinate(double Value, bool UserPoint)
{
    return UserPoint ? Real6(Value).ToDouble() : Value;
}

TAxisBlock::TAxisBlock(const TWindowComparison& Window, bool X, bool UserPoint)
    : FWindow(Window), FX(X), FUserPoint(UserPoint)
{
}

void TAxisBlock::CompareEach(std::span<const TUserPair> Points)
{
    for (std::size_t I = 0; I < Points.size(); ++I)
        if (Receive(I, Points[I])) Compare(I);
}

void TAxisBlock::CompareBatch(std::span<const TUserPair> Points)
{
    const usercoords::TScreenBatch Batch =
        FX ? usercoords::TScreenBatch::Columns(FWindow.Mapping()) : usercoords::TScreenBatch::Rows(FWindow.Mapping());
    // One that cannot be received is left open, and so not compared.
    for (std::size_t I = 0; I < Points.size(); ++I)
        FOpen[I] = !Receive(I, Points[I]);
    Batch.ConvertAll(
        Points.size(), FValues.data(), FPixels.data(),
        [&](std::size_t I) {
            // A point that was not received keeps its error: Compare would convert the unrounded
            // value.
            if (!FOpen[I]) Compare(I);
            // Compare has already written this outcome, so the loop below must skip it.
            FOpen[I] = true;
        },
        usercoords::WidestBatchUnits());
    for (std::size_t I = 0; I < Points.size(); ++I) {
        if (FOpen[I]) continue;
        FOutcomes[I].Converted =
            FX ? FWindow.CompareSettledX(FValues[I], FPixels[I]) : FWindow.CompareSettledY(FValues[I], FPixels[I]);
    }
}

bool TAxisBlock::Receive(std::size_t I, const TUserPair& Point)
{
    FOutcomes[I] = {};
    FValues[I] = FX ? Point.X : Point.Y;
    return Guarded(I, [&] { FValues[I] = ReceivedCoordinate(FValues[I], FUserPoint); });
}

void TAxisBlock::Compare(std::size_t I)
{
    // When the conversion raises, the assignment never happens, so Converted stays as Receive
    // reset it.
    Guarded(I, [&] { FOutcomes[I].Converted = FX ? FWindow.CompareX(FValues[I]) : FWindow.CompareY(FValues[I]); });
}

template <class TStep>
bool TAxisBlock::Guarded(std::size_t I, TStep&& Step)
{
    try {
        Step();
        return true;
    } catch (const Exception& Error) {
        // The environment is set again for the next conversion.
        SetFloatEnvironment();
        FOutcomes[I].Error = Error.Message();
        return false;
    }
}
