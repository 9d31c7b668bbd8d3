// SPDX-License-Identifier: MIT
// A C++ port with names of its own that the program's code has too, built with -ffast-math (so
// its start-up turns flush-to-zero on): none of them meets the library's, and the library's checks
// and pixels hold. Prints nothing when all is well; names each wrong result and exits with 1.

#include <cstdio>
#include <cstdlib>
#include <exception>
#include <string>

// The port's own error class, of another layout than any of the library's.
class Exception {
public:
    explicit Exception(int Code) : FCode(Code) {}
    virtual ~Exception() = default;
    virtual int Code() const { return FCode; }
    const char* Owner() const { return FOwner; }

private:
    int FCode;
    char FOwner[40] = "the port";
};

typedef double Extended;

// The port's own six-byte real, with a constructor of the same name and signature as the
// program's: linked statically, the library must still use its own.
struct Real6 {
    explicit Real6(long double Value);
    unsigned char Bytes[6];
};
Real6::Real6(long double)
{
    for (unsigned char& Byte : Bytes)
        Byte = 0xEE;
}

#include <pixland/pixland.hpp>

namespace {

int Failures = 0;

void Expect(bool Holds, const char* What)
{
    if (!Holds) {
        std::fprintf(stderr, "FAIL: %s\n", What);
        ++Failures;
    }
}

} // namespace

int main()
{
    // -ffast-math lets the compiler assume there is no NaN: one from outside it cannot fold.
    const double NaN = std::strtod("nan", nullptr);

    const pixland::TUserMapping Mapping(270, 275, -40, 70, -30, 80);
    Expect(Mapping.ScreenX(-20) == 49 && Mapping.ScreenY(-10) == 225, "the figure's vertex A");
    Expect(Mapping.OffsetY().Bytes() == pixland::Real6::TBytes{0x88, 0, 0, 0, 0, 0x48}, "the offset 200");
    try {
        (void)Mapping.ScreenX(NaN);
        Expect(false, "the column of NaN is an error");
    } catch (const Exception&) {
        Expect(false, "the port's own Exception caught the library's error");
    } catch (const pixland::EInvalidOp& Error) {
        Expect(std::string(Error.what()) == "Invalid floating point operation", "the error's text");
    }
    try {
        throw Exception(7);
    } catch (const pixland::EMathError&) {
        Expect(false, "the library's class caught the port's Exception");
    } catch (const Exception& Error) {
        Expect(Error.Code() == 7 && std::string(Error.Owner()) == "the port", "the port's Exception");
    }
    Real6 Own(1.0L);
    Expect(Own.Bytes[0] == 0xEE, "the port's own Real6");
    Expect(pixland::Real6(200).Bytes() == pixland::Real6::TBytes{0x88, 0, 0, 0, 0, 0x48}, "the library's Real6");

    // A port in doubles with a denormal coordinate: flush-to-zero would read it as 0 and say
    // column 100; in IEEE doubles, as in exact arithmetic, it is 99.96, column 99.
    const pixland::TWindowComparison Comparison(100, 100, {-1e-306, 0, 0, 1});
    const pixland::TAxisComparison Column = Comparison.CompareX(-4e-310);
    Expect(Column.DoublePixel == 99 && Column.ExactPixel == 99 && Column.Pixel == 99, "a denormal coordinate");
    const Extended Half = 0.5;
    Expect(pixland::UserCoordinate(Half) == 0.5, "a port's own Extended");
    return Failures == 0 ? 0 : 1;
}
