/* SPDX-License-Identifier: MIT */
/* A porter's check in C: the pixels of a few points of the old drawing code, through libpixland,
 * as the old program put them. Draws nothing; prints the image size and the user window on a
 * comment line, then one line a point: x,y,column,row,error. */
#include <pixland/pixland.h>

#include <stdio.h>

int main(void)
{
    /* One mapping per SetUserWindow call of the old code: the image's size and the user window.
     * The scales are stored as doubles and the offsets as six-byte reals, as the old program
     * stored them; no set-up call, whatever the thread's floating-point state. */
    const int Width = 269;
    const int Height = 274;
    static const double Points[][2] = {{25, 25}, {-20, -10}, {10, 50}, {0.1, 0.7}, {65.5, -25.25}, {1e300, 0}};
    pixland_mapping Mapping;
    size_t I;
    int Error = pixland_mapping_set(&Mapping, Width, Height, -40, 70, -30, 80);
    if (Error != PIXLAND_OK) {
        fprintf(stderr, "port: %s\n", pixland_error_text(Error));
        return 1;
    }
    printf("# %dx%d -40,70,-30,80\n", Width, Height);

    /* Each point through the mapping: an extended sum, truncated toward zero. A point the old
     * program would have failed on gets its message instead of pixels. */
    for (I = 0; I < sizeof Points / sizeof Points[0]; ++I) {
        int32_t Column = 0, Row = 0;
        Error = pixland_screen_x(&Mapping, Points[I][0], &Column);
        if (Error == PIXLAND_OK) Error = pixland_screen_y(&Mapping, Points[I][1], &Row);
        if (Error == PIXLAND_OK)
            printf("%.17g,%.17g,%d,%d,\n", Points[I][0], Points[I][1], (int)Column, (int)Row);
        else
            printf("%.17g,%.17g,,,%s\n", Points[I][0], Points[I][1], pixland_error_text(Error));
    }
    return 0;
}
