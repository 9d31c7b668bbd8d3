/* SPDX-License-Identifier: MIT */
/*
 * libpixland's C interface: where the program pixland lands a point given in user coordinates on
 * the pixels of an image, for ports of old drawing code in any language.
 *
 * The program maps a user window (y growing upwards) onto an image of width x height pixels: the
 * window's left edge on column 0 and its right edge on column width, its top edge on row 0 and its
 * bottom edge on row height. Its scales are stored as doubles and its offsets as six-byte reals, and
 * every sum is an 80-bit extended value (64-bit significand, rounded to nearest even) truncated
 * toward zero. Every function below computes in that arithmetic whatever the calling thread's
 * floating-point state is (precision, rounding mode, flags, flush-to-zero), needs no set-up call,
 * and leaves that state as it found it, after an error too. Every function may be called from any
 * thread; none allocates, none keeps state between calls.
 *
 * Valid C99 and C++. Link with -lpixland (pkg-config pixland, or CMake's Pixland::pixland).
 * The manual page libpixland(3) tells the same at more length.
 */
#ifndef PIXLAND_PIXLAND_H
#define PIXLAND_PIXLAND_H

#include <stddef.h>
#include <stdint.h>

#if defined(__GNUC__)
#define PIXLAND_API __attribute__((visibility("default")))
#else
#define PIXLAND_API
#endif

#ifdef __cplusplus
extern "C" {
#endif

/* The version of these headers; pixland_version() gives the library's. */
#define PIXLAND_VERSION_MAJOR 1
#define PIXLAND_VERSION_MINOR 0
#define PIXLAND_VERSION_PATCH 0

/* Results. The errors are the program's own, in the order it checks for them; each has its text
 * (pixland_error_text). */
#define PIXLAND_OK 0
#define PIXLAND_ZERO_DIVIDE 1 /* "Floating point division by zero" */
#define PIXLAND_INVALID_OP 2  /* "Invalid floating point operation" */
#define PIXLAND_OVERFLOW 3    /* "Floating point overflow" */

/*
 * One mapping of a user window onto an image, as the program keeps it: held by value, copied as
 * any struct is, never freed. All zero (pixland_mapping m = {0}) is the program's mapping before
 * its first user window: every coordinate lands on pixel 0.
 */
typedef struct pixland_mapping {
    double scale_x;            /* pixels per user unit along x */
    double scale_y;            /* pixels per user unit along y */
    unsigned char offset_x[6]; /* the column of user x = 0, a six-byte real */
    unsigned char offset_y[6]; /* the row of user y = 0, a six-byte real */
} pixland_mapping;

/*
 * Sets *m to the user window xmin ... xmax, ymin ... ymax on an image of width x height pixels.
 * Returns PIXLAND_OK, or the first error of the program's steps (the x scale, the y scale, the x
 * offset, the y offset): PIXLAND_ZERO_DIVIDE for equal bounds on an axis of non-zero size,
 * PIXLAND_INVALID_OP for equal bounds on an axis of size 0 (or a NaN bound), PIXLAND_OVERFLOW for
 * a scale beyond a double or an offset of 2^127 or more. On an error *m is left as it was.
 */
PIXLAND_API int pixland_mapping_set(pixland_mapping* m, int width, int height, double xmin, double xmax, double ymin,
                                    double ymax);

/*
 * The pixel column of user x (offset_x + scale_x * x, truncated toward zero) into *column, or the
 * pixel row of user y (offset_y - scale_y * y) into *row. Returns PIXLAND_OK, or
 * PIXLAND_INVALID_OP when the value lies outside the 32-bit range or is not a number; on an error
 * the pixel is left as it was.
 */
PIXLAND_API int pixland_screen_x(const pixland_mapping* m, double x, int32_t* column);
PIXLAND_API int pixland_screen_y(const pixland_mapping* m, double y, int32_t* row);

/*
 * n coordinates at once: columns[i] (rows[i]) is the pixel of x[i] (y[i]), and errors[i] its
 * result; a failing element gets pixel 0 and its error, and the others go on. errors may be NULL.
 * Returns how many elements failed.
 */
PIXLAND_API size_t pixland_screen_xs(const pixland_mapping* m, size_t n, const double* x, int32_t* columns,
                                     int* errors);
PIXLAND_API size_t pixland_screen_ys(const pixland_mapping* m, size_t n, const double* y, int32_t* rows, int* errors);

/*
 * The value a user coordinate holds once stored as a six-byte real, as the program keeps the
 * coordinates of its user points: rounded to 40 significant bits, a tie away from zero, and 0 for
 * magnitudes below 2^-128. PIXLAND_OVERFLOW from 2^127 on (infinities too), PIXLAND_INVALID_OP for
 * a NaN; on an error *stored is left as it was.
 */
PIXLAND_API int pixland_user_coordinate(double value, double* stored);

/*
 * The six-byte real's layout, for the data files of old programs: byte 0 the exponent biased by
 * 129 (0 means zero, whatever the other bytes hold), bytes 1 to 5 a 39-bit fraction, least
 * significant byte first, below an implicit leading 1, the sign the top bit of byte 5. 200 is
 * 88 00 00 00 00 48, -20 is 85 00 00 00 00 A0.
 *
 * pixland_real6_from_bytes: the value (always exact as a double); always PIXLAND_OK.
 * pixland_real6_to_bytes: value stored as pixland_user_coordinate stores it; its errors, and on an
 * error bytes are left as they were.
 */
PIXLAND_API int pixland_real6_from_bytes(const unsigned char bytes[6], double* value);
PIXLAND_API int pixland_real6_to_bytes(double value, unsigned char bytes[6]);

/*
 * The program's text for a result: "Floating point division by zero", "Invalid floating point
 * operation", "Floating point overflow"; "" for PIXLAND_OK, "Unknown error" for any other code.
 * A static string.
 */
PIXLAND_API const char* pixland_error_text(int code);

/* The library's version, "MAJOR.MINOR.PATCH", and the arithmetic it was built with: "x87" (the
 * processor's 80-bit unit) or "software" (GNU MPFR); both give the same pixels. Static strings. */
PIXLAND_API const char* pixland_version(void);
PIXLAND_API const char* pixland_arithmetic(void);

/*
 * The comparison pixland-explain prints: one user window on one image in the program's arithmetic,
 * in a port's IEEE doubles (scales, offsets, products and sums each rounded to a double, no fused
 * multiply-add, no six-byte offsets) and in exact rational arithmetic. Held by value as the mapping
 * is.
 */
typedef struct pixland_comparison {
    pixland_mapping mapping; /* the program's */
    int width;
    int height;
    double xmin;
    double xmax;
    double ymin;
    double ymax;
    double double_scale_x; /* a port's in doubles */
    double double_scale_y;
    double double_offset_x;
    double double_offset_y;
} pixland_comparison;

/* One coordinate's pixel in the three arithmetics. */
typedef struct pixland_pixels {
    int32_t pixel;        /* the program's, 0 on an error */
    int error;            /* the program's result for the coordinate */
    int64_t double_pixel; /* a port's in doubles, when has_double */
    int64_t exact_pixel;  /* exact arithmetic's, when has_exact */
    int has_double;       /* 0 for a sum that is not finite or lies beyond 2^63 */
    int has_exact;        /* 0 for equal bounds or a pixel beyond 2^53 */
} pixland_pixels;

/*
 * Sets *c to the user window on an image of width x height pixels, as pixland_mapping_set does
 * (its errors). The sizes must lie from 0 to 2^31 - 1 and the bounds be finite: otherwise
 * PIXLAND_INVALID_OP. On an error *c is left as it was.
 */
PIXLAND_API int pixland_comparison_set(pixland_comparison* c, int width, int height, double xmin, double xmax,
                                       double ymin, double ymax);

/*
 * The pixels of user x (a column) or user y (a row) in the three arithmetics into *pixels; returns
 * the program's result, also in pixels->error. A coordinate that is not finite has neither a port's
 * nor an exact pixel.
 */
PIXLAND_API int pixland_compare_x(const pixland_comparison* c, double x, pixland_pixels* pixels);
PIXLAND_API int pixland_compare_y(const pixland_comparison* c, double y, pixland_pixels* pixels);

/* n coordinates at once into pixels[0 .. n - 1]; returns how many the program failed on. */
PIXLAND_API size_t pixland_compare_xs(const pixland_comparison* c, size_t n, const double* x, pixland_pixels* pixels);
PIXLAND_API size_t pixland_compare_ys(const pixland_comparison* c, size_t n, const double* y, pixland_pixels* pixels);

#ifdef __cplusplus
}
#endif

#endif
