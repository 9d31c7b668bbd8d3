// SPDX-License-Identifier: MIT
#pragma once
// The device pixels of a screen whose device pixel ratio need not be whole: which logical pixel
// each device pixel shows along one axis. Logical pixel L covers the device pixels from
// round(L x Ratio) up to, not including, round((L + 1) x Ratio), halves rounded up: the edges a
// painter at that ratio gives a logical rectangle. At a whole ratio k each logical pixel is k
// device pixels wide; at 1.25 the logical pixels take 1, 2, 1, 1 device pixels in turn.

class TDeviceAxis {
public:
    // LogicalSize logical pixels (at least 1) at Ratio device pixels each (Ratio > 0).
    TDeviceAxis(int LogicalSize, double Ratio);

    // How many device pixels show the logical ones: round(LogicalSize x Ratio).
    int DeviceSize() const { return DeviceStart(FLogicalSize); }
    // The first device pixel of logical pixel Logical: round(Logical x Ratio).
    int DeviceStart(int Logical) const;
    // The logical pixel that device pixel Device (>= 0) shows; past the last one's span, the last.
    int LogicalIndex(int Device) const;

private:
    int FLogicalSize;
    double FRatio;
};
