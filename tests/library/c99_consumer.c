/* SPDX-License-Identifier: MIT */
/* A port in C99: the library's C interface, compiled with every warning an error. Prints nothing
 * when all is well; names each wrong result and exits with 1. */
#include <pixland/pixland.h>

#include <math.h>
#include <stdio.h>
#include <string.h>

/* Counts wrong results over the whole run; main turns any count above zero into exit status 1. */
static int Failures = 0;

/* Notes a failure and carries on, so one run names all the wrong results instead of stopping at
   the first. */
static void Expect(int Holds, const char* What)
{
    if (!Holds) {
        fprintf(stderr, "FAIL: %s\n", What);
        ++Failures;
    }
}

int main(void)
{
    pixland_mapping Mapping = {0};
    pixland_mapping Copy;
    int32_t Column = -1, Row = -1;
    double Xs[3];
    int32_t Columns[3];
    int Errors[3];
    unsigned char Bytes[6];
    static const unsigned char TwoHundred[6] = {0x88, 0, 0, 0, 0, 0x48};
    double Value = 0;
    char Version[32];

    Expect(pixland_screen_x(&Mapping, 1e9, &Column) == PIXLAND_OK && Column == 0, "the zero mapping");
    Expect(pixland_mapping_set(&Mapping, 269, 274, -40, 70, -30, 80) == PIXLAND_OK, "the figure's window");
    /* Plain assignment must carry the whole state, as the mapping holds no pointer back to itself;
       the next two conversions use only the copy. */
    Copy = Mapping;
    Expect(pixland_screen_x(&Copy, 50, &Column) == PIXLAND_OK && Column == 220, "column of 50 at 269 x 274");
    /* Exactly, (80 - 25) * 274 / 110 is 137, but the program's arithmetic lands just below it and
       truncates to 136. */
    Expect(pixland_screen_y(&Copy, 25, &Row) == PIXLAND_OK && Row == 136, "row of 25 at 269 x 274");

    Xs[0] = -20;
    Xs[1] = nan("");
    Xs[2] = 1e300;
    /* The batch returns how many elements failed, here NaN and 1e300, and still converts the
       others. */
    Expect(pixland_screen_xs(&Mapping, 3, Xs, Columns, Errors) == 2, "two of three fail");
    Expect(Columns[0] == 48 && Errors[0] == PIXLAND_OK, "column of -20");
    Expect(Columns[1] == 0 && Errors[1] == PIXLAND_INVALID_OP, "column of NaN");
    Expect(strcmp(pixland_error_text(Errors[2]), "Invalid floating point operation") == 0, "the error's text");

    /* Equal bounds make the divisor 5 - 5 = 0. */
    Expect(pixland_mapping_set(&Mapping, 270, 275, 5, 5, -30, 80) == PIXLAND_ZERO_DIVIDE, "equal bounds");
    Expect(pixland_real6_to_bytes(200, Bytes) == PIXLAND_OK && memcmp(Bytes, TwoHundred, 6) == 0, "200's bytes");
    Expect(pixland_real6_from_bytes(TwoHundred, &Value) == PIXLAND_OK && Value == 200, "200 from its bytes");
    /* Six-byte reals end below 2^127, about 1.7e38, so 1e39 cannot be stored. */
    Expect(pixland_user_coordinate(1e39, &Value) == PIXLAND_OVERFLOW, "1e39 as a six-byte real");

    sprintf(Version, "%d.%d.%d", PIXLAND_VERSION_MAJOR, PIXLAND_VERSION_MINOR, PIXLAND_VERSION_PATCH);
    Expect(strcmp(pixland_version(), Version) == 0, "the version");
    /* Either name passes, since this program cannot tell which arithmetic the library was built
       with. */
    Expect(strcmp(pixland_arithmetic(), "x87") == 0 || strcmp(pixland_arithmetic(), "software") == 0,
           "the arithmetic's name");
    return Failures == 0 ? 0 : 1;
}
