// SPDX-License-Identifier: MIT
// Built with -ffp-contract=off (bench/CMakeLists.txt), as the port's arithmetic of pixland-explain
// is: each product rounded before the sum it feeds.

#include "bench/map_floor.h"

#include "figure/triangle_figure.h"

namespace {

int Column(double OffsetX, double ScaleX, double X)
{
    return static_cast<int>(OffsetX + ScaleX * X);
}

int Row(double OffsetY, double ScaleY, double Y)
{
    return static_cast<int>(OffsetY - ScaleY * Y);
}

} // namespace

// Out of line, so that a benchmark cannot have the work folded into its loop; the compiler is
// free to hoist and vectorise inside, as it would for a port.
std::int64_t MapFloor(int Width, int Height)
{
    using namespace figure;
    std::int64_t Sum = 0;
    for (int H = 1; H <= Height; ++H) {
        for (int W = 1; W <= Width; ++W) {
            const double ScaleX = W / (WindowXMax - WindowXMin);
            const double ScaleY = H / (WindowYMax - WindowYMin);
            const double OffsetX = -WindowXMin * ScaleX;
            const double OffsetY = WindowYMax * ScaleY;
            Sum += Column(OffsetX, ScaleX, XAxisFrom) + Column(OffsetX, ScaleX, XAxisTo) +
                   Row(OffsetY, ScaleY, XAxisAtY) + Column(OffsetX, ScaleX, YAxisAtX) +
                   Row(OffsetY, ScaleY, YAxisFrom) + Row(OffsetY, ScaleY, YAxisTo) +
                   Column(OffsetX, ScaleX, VertexA.X) + Row(OffsetY, ScaleY, VertexA.Y) +
                   Column(OffsetX, ScaleX, VertexB.X) + Row(OffsetY, ScaleY, VertexB.Y) +
                   Column(OffsetX, ScaleX, VertexC.X) + Row(OffsetY, ScaleY, VertexC.Y);
        }
    }
    return Sum;
}
