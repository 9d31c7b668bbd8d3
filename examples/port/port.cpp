// SPDX-License-Identifier: MIT
// A porter's check in C++: the same points as port.c through libpixland's C++ interface, printed
// the same way: the image size and the user window on a comment line, then x,y,column,row,error.

#include <pixland/pixland.hpp>

#include <cstdio>

int main()
{
    // One mapping per SetUserWindow call of the old code, a value held as long as it is needed; the
    // old program's errors are exceptions with its texts. No set-up call.
    const int Width = 269;
    const int Height = 274;
    const pixland::TUserMapping Mapping(Width, Height, -40, 70, -30, 80);
    std::printf("# %dx%d -40,70,-30,80\n", Width, Height);

    const double Points[][2] = {{25, 25}, {-20, -10}, {10, 50}, {0.1, 0.7}, {65.5, -25.25}, {1e300, 0}};
    for (const auto& Point : Points) {
        try {
            const int Column = Mapping.ScreenX(Point[0]);
            const int Row = Mapping.ScreenY(Point[1]);
            std::printf("%.17g,%.17g,%d,%d,\n", Point[0], Point[1], Column, Row);
        } catch (const pixland::EMathError& Error) {
            std::printf("%.17g,%.17g,,,%s\n", Point[0], Point[1], Error.what());
        }
    }
    return 0;
}
