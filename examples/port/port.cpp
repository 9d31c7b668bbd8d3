// SPDX-License-Identifier: MIT
// A porter's check: the pixels of a few points of the old drawing code, through the Triangle
// library, as the old program put them. Draws nothing; prints the image size and the user window
// on a comment line, then one line a point: x,y,column,row,error.

#include "arithmetic/float_env.h"
#include "system/exceptions.h"
#include "usercoords/user_mapping.h"

#include <cstdio>

int main()
{
    // 1. The arithmetic environment of the old program: 64-bit significands, rounding to nearest.
    SetFloatEnvironment();

    // 2. One mapping per SetUserWindow call: the image's size and the user window; the scales are
    // stored as doubles and the offsets as six-byte reals, as the old program stored them.
    const int Width = 269;
    const int Height = 274;
    const usercoords::TUserMapping Mapping(Width, Height, -40, 70, -30, 80);
    std::printf("# %dx%d -40,70,-30,80\n", Width, Height);

    // 3. Each point through the mapping: an extended sum, truncated toward zero.
    const double Points[][2] = {{25, 25}, {-20, -10}, {10, 50}, {0.1, 0.7}, {65.5, -25.25}, {1e300, 0}};
    for (const auto& Point : Points) {
        try {
            std::printf("%.17g,%.17g,%d,%d,\n", Point[0], Point[1], Mapping.ScreenX(Point[0]),
                        Mapping.ScreenY(Point[1]));
        } catch (const Exception& Error) {
            // The old program's message; its environment is set again for the next point.
            SetFloatEnvironment();
            std::printf("%.17g,%.17g,,,%s\n", Point[0], Point[1], Error.Message().c_str());
        }
    }
    return 0;
}
