// SPDX-License-Identifier: MIT
#include "qt/device_pixels.h"

#include <algorithm>
#include <cmath>

TDeviceAxis::TDeviceAxis(int LogicalSize, double Ratio) : FLogicalSize(LogicalSize), FRatio(Ratio) {}

int TDeviceAxis::DeviceStart(int Logical) const
{
    // Halves up, as Qt rounds a coordinate to its pixel grid.
    return static_cast<int>(std::floor(Logical * FRatio + 0.5));
}

int TDeviceAxis::LogicalIndex(int Device) const
{
    // The last logical pixel that starts at or before Device. The quotient lands on it or next to
    // it; the edges themselves decide.
    int Logical = std::clamp(static_cast<int>((Device + 0.5) / FRatio), 0, FLogicalSize - 1);
    while (Logical > 0 && DeviceStart(Logical) > Device)
        --Logical;
    while (Logical + 1 < FLogicalSize && DeviceStart(Logical + 1) <= Device)
        ++Logical;
    return Logical;
}
