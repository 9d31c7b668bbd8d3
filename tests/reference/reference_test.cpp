// SPDX-License-Identifier: MIT
// The production arithmetic against the independent reference: six-byte narrowing and widening
// on a million extended values and on every boundary of the format, and the mapping of the
// figure's points at every image size up to 400 x 400 pixels.

#include "reference/binary_formats.h"
#include "reference/production_bytes.h"
#include "reference/production_error.h"
#include "reference/reference_mapping.h"

#include "components/control.h"
#include "components/form.h"
#include "components/image.h"
#include "figure/triangle_figure.h"
#include "support/recording_tracer.h"
#include "system/exceptions.h"
#include "usercoords/program_mapping.h"
#include "usercoords/real6.h"

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <iomanip>
#include <limits>
#include <map>
#include <random>
#include <sstream>
#include <string>
#include <vector>

namespace {

using reference::ProductionError;
using reference::TError;
using reference::TExtendedBytes;
using reference::TReal6Bytes;

// Keeps the first few disagreements of a long run for the failure message.
class TMismatches {
public:
    void Add(const std::string& What)
    {
        if (++FCount <= MaxShown) FShown += What + "\n";
    }
    int Count() const { return FCount; }
    const std::string& Shown() const { return FShown; }

private:
    static constexpr int MaxShown = 10;
    int FCount = 0;
    std::string FShown;
};

template <std::size_t N>
std::string Hex(const std::array<std::uint8_t, N>& Bytes)
{
    std::ostringstream Text;
    for (std::size_t I = 0; I < N; ++I)
        Text << (I ? " " : "") << std::hex << std::setw(2) << std::setfill('0') << unsigned{Bytes[I]};
    return Text.str();
}

std::string Hex(double Value)
{
    std::ostringstream Text;
    Text << std::hex << std::bit_cast<std::uint64_t>(Value) << " (" << std::setprecision(17) << Value << ")";
    return Text.str();
}

struct TNarrowed {
    TError Error = TError::None;
    TReal6Bytes Bytes{};
    friend bool operator==(const TNarrowed&, const TNarrowed&) = default;
};

std::string Describe(const TNarrowed& Narrowed)
{
    return Narrowed.Error == TError::None ? Hex(Narrowed.Bytes) : reference::ErrorName(Narrowed.Error);
}

TNarrowed ProductionNarrowing(const TExtendedBytes& Raw)
{
    TNarrowed Result;
    Result.Error = ProductionError([&] { Result.Bytes = Real6(reference::ProductionExtended(Raw)).Bytes(); });
    return Result;
}

TNarrowed ReferenceNarrowing(const TExtendedBytes& Raw)
{
    TNarrowed Result;
    try {
        Result.Bytes = reference::NarrowToReal6(reference::DecodeExtended(Raw));
    } catch (const reference::TFault& Fault) {
        Result.Error = Fault.Error;
    }
    return Result;
}

// The bit pattern of an extended value: sign, biased exponent (0 to 0x7FFF) and the 64-bit
// significand with its explicit integer bit.
TExtendedBytes Pattern(bool Negative, unsigned Biased, std::uint64_t Significand)
{
    TExtendedBytes Raw{};
    for (int I = 0; I < 8; ++I)
        Raw[I] = static_cast<std::uint8_t>(Significand >> (8 * I));
    const unsigned SignAndExponent = (Biased & 0x7FFFu) | (Negative ? 0x8000u : 0u);
    Raw[8] = static_cast<std::uint8_t>(SignAndExponent);
    Raw[9] = static_cast<std::uint8_t>(SignAndExponent >> 8);
    return Raw;
}

constexpr unsigned ExtendedBias = 16383;
constexpr std::uint64_t IntegerBit = std::uint64_t{1} << 63;
// The 24 significand bits below the 40 a six-byte real keeps, and their tie.
constexpr std::uint64_t DroppedMask = 0xFFFFFF;
constexpr std::uint64_t Tie = 0x800000;

// Patterns around every rounding decision: ties, the bits either side of a tie, carries of an
// all-ones significand into the exponent; each over every exponent of the six-byte range and 14
// binary orders beyond it on both sides, where the underflow and overflow boundaries lie.
std::vector<TExtendedBytes> RoundingBoundaryPatterns()
{
    const std::uint64_t KeptBits[] = {
        IntegerBit,                     // 1.0
        0xFFFFFFFFFF000000,             // all-ones fraction: a round-up carries into the exponent
        0xAAAAAAAAAA000000,             // odd last kept bit
        0xD555555554000000,             // even last kept bit
        IntegerBit | (DroppedMask + 1), // 1 + one unit in the last place
    };
    const std::uint64_t DroppedBits[] = {0, Tie, Tie - 1, Tie + 1, DroppedMask, 1};
    std::vector<TExtendedBytes> Patterns;
    // Six-byte exponents run from -128 to 126; the extended exponent is Biased - 16383.
    for (int Exponent = -128 - 14; Exponent <= 126 + 14; ++Exponent)
        for (const std::uint64_t Kept : KeptBits)
            for (const std::uint64_t Dropped : DroppedBits)
                for (const bool Negative : {false, true})
                    Patterns.push_back(Pattern(
                        Negative, static_cast<unsigned>(static_cast<int>(ExtendedBias) + Exponent), Kept | Dropped));
    return Patterns;
}

// Zeros, denormals, pseudo-denormals, infinities, NaNs, the unit's unsupported patterns, and the
// ends of the extended range.
std::vector<TExtendedBytes> SpecialPatterns()
{
    struct TSpecial {
        unsigned Biased;
        std::uint64_t Significand;
    } const Specials[] = {
        {0, 0},                                   // zero
        {0, 1},                                   // smallest denormal
        {0, IntegerBit - 1},                      // largest denormal
        {0, IntegerBit},                          // pseudo-denormal 2^-16382
        {0, ~std::uint64_t{0}},                   // pseudo-denormal, all ones
        {1, IntegerBit},                          // smallest normal
        {0x7FFE, ~std::uint64_t{0}},              // largest finite
        {0x7FFF, IntegerBit},                     // infinity
        {0x7FFF, IntegerBit | 1},                 // signalling NaN
        {0x7FFF, 0xC000000000000000},             // quiet NaN (the indefinite when negative)
        {0x7FFF, 0},                              // pseudo-infinity
        {0x7FFF, 0x4000000000000000},             // pseudo-NaN
        {ExtendedBias, 0x4000000000000000},       // unnormal
        {ExtendedBias, 0},                        // unnormal zero
        {ExtendedBias - 128, 0x7FFFFFFFFFFFFFFF}, // unnormal at the underflow boundary
        {ExtendedBias + 127, IntegerBit},         // 2^127, the first overflow
        {ExtendedBias + 126, ~std::uint64_t{0}},  // just below 2^127, rounds up to it
        {ExtendedBias - 128, IntegerBit},         // 2^-128, the smallest six-byte real
        {ExtendedBias - 129, ~std::uint64_t{0}},  // just below 2^-128, rounds up to it
        {ExtendedBias - 129, 0xFFFFFFFFFF7FFFFF}, // further below, rounds down to zero
    };
    std::vector<TExtendedBytes> Patterns;
    for (const TSpecial& Special : Specials)
        for (const bool Negative : {false, true})
            Patterns.push_back(Pattern(Negative, Special.Biased, Special.Significand));
    return Patterns;
}

// A million values: most with exponents across the six-byte range and beyond it, some anywhere
// in the extended range, some denormal, some arbitrary bit patterns; a quarter of them with the
// dropped bits set to a tie or next to one.
std::vector<TExtendedBytes> RandomPatterns()
{
    constexpr int Count = 1'000'000;
    std::mt19937_64 Random(0x5EED6B17E);
    std::vector<TExtendedBytes> Patterns;
    Patterns.reserve(Count);
    const std::uint64_t TieLike[] = {Tie, Tie - 1, Tie + 1, 0, DroppedMask};
    for (int I = 0; I < Count; ++I) {
        const std::uint64_t Choice = Random() % 100;
        const bool Negative = Random() & 1u;
        std::uint64_t Significand = Random();
        unsigned Biased = 0;
        if (Choice < 70) {
            Biased = ExtendedBias - 170 + static_cast<unsigned>(Random() % 341);
            Significand |= IntegerBit;
        } else if (Choice < 90) {
            Biased = 1 + static_cast<unsigned>(Random() % 0x7FFE);
            Significand |= IntegerBit;
        } else if (Choice < 95) {
            Biased = 0;
        } else {
            Biased = static_cast<unsigned>(Random() & 0x7FFF);
        }
        if (Random() % 4 == 0) Significand = (Significand & ~DroppedMask) | TieLike[Random() % 5];
        Patterns.push_back(Pattern(Negative, Biased, Significand));
    }
    return Patterns;
}

TEST(ReferenceReal6, NarrowingAgreesByteForByte)
{
    std::vector<TExtendedBytes> Patterns = RoundingBoundaryPatterns();
    for (const auto& Source : {SpecialPatterns(), RandomPatterns()})
        Patterns.insert(Patterns.end(), Source.begin(), Source.end());

    TMismatches Mismatches;
    std::map<TError, int> Outcomes;
    int Zeros = 0;
    int Carries = 0;
    for (const TExtendedBytes& Raw : Patterns) {
        const TNarrowed Expected = ReferenceNarrowing(Raw);
        const TNarrowed Actual = ProductionNarrowing(Raw);
        if (Actual != Expected)
            Mismatches.Add("extended " + Hex(Raw) + ": production " + Describe(Actual) + ", reference " +
                           Describe(Expected));
        ++Outcomes[Expected.Error];
        if (Expected.Error == TError::None && Expected.Bytes[0] == 0) ++Zeros;
        // A carry: the six-byte exponent is one above the extended one.
        const int Biased = (Raw[8] | (Raw[9] << 8)) & 0x7FFF;
        if (Expected.Error == TError::None && Expected.Bytes[0] != 0 &&
            Expected.Bytes[0] == Biased - static_cast<int>(ExtendedBias) + 129 + 1)
            ++Carries;
    }
    EXPECT_EQ(Mismatches.Count(), 0) << Mismatches.Shown();
    // The patterns reach every outcome of narrowing.
    EXPECT_GT(Outcomes[TError::None], 500'000);
    EXPECT_GT(Outcomes[TError::Overflow], 1000);
    EXPECT_GT(Outcomes[TError::InvalidOp], 1000);
    EXPECT_GT(Zeros, 1000);
    EXPECT_GT(Carries, 1000);
}

TEST(ReferenceReal6, WideningAgreesBitForBit)
{
    std::mt19937_64 Random(0x3A1D6);
    TMismatches Mismatches;
    for (int I = 0; I < 200'000; ++I) {
        TReal6Bytes Bytes{};
        const std::uint64_t Bits = Random();
        for (int B = 0; B < 6; ++B)
            Bytes[B] = static_cast<std::uint8_t>(Bits >> (8 * B));
        // The exponent byte's ends: zero (whatever the rest), the smallest and the largest.
        if (I % 16 == 0) Bytes[0] = static_cast<std::uint8_t>(std::array{0, 1, 255}[(I / 16) % 3]);
        const Real6 Value = Real6::FromBytes(Bytes);
        const reference::TExact Exact = reference::WidenReal6(Bytes);
        const TExtendedBytes Expected = reference::EncodeExtended(Exact);
        const TExtendedBytes Actual = reference::ProductionBytes(Value.ToExtended());
        const double ExpectedDouble = reference::EncodeDouble(Exact);
        if (Actual != Expected ||
            std::bit_cast<std::uint64_t>(Value.ToDouble()) != std::bit_cast<std::uint64_t>(ExpectedDouble))
            Mismatches.Add("six-byte " + Hex(Bytes) + ": production " + Hex(Actual) + ", reference " + Hex(Expected));
        // Narrowing gives back the bytes (a zero's loose bytes and sign aside).
        const TReal6Bytes Back = reference::NarrowToReal6(Exact);
        if (Bytes[0] != 0 && Back != Bytes) Mismatches.Add("six-byte " + Hex(Bytes) + " narrows back to " + Hex(Back));
    }
    EXPECT_EQ(Mismatches.Count(), 0) << Mismatches.Shown();
}

// The figure's user window and points: the axes' ends, then the vertices A, B and C.
constexpr double FigureXMin = -40, FigureXMax = 70, FigureYMin = -30, FigureYMax = 80;

struct TFigurePoint {
    const char* Name;
    double X;
    double Y;
};

const TFigurePoint FigurePoints[] = {
    {"x axis start", -35, 0},
    {"x axis end", 65, 0},
    {"y axis start", 0, -25},
    {"y axis end", 0, 75},
    {"A", -20, -10},
    {"B", 10, 50},
    {"C", 50, 25},
};

// The figure stores its points as six-byte reals and maps their doubles; both sides get the
// coordinates that way, each through its own arithmetic.
double ProductionCoordinate(double Value)
{
    return Real6(Value).ToDouble();
}
double ReferenceCoordinate(double Value)
{
    return reference::EncodeDouble(reference::WidenReal6(reference::NarrowToReal6(reference::DecodeDouble(Value))));
}

bool SameBits(double A, double B)
{
    return std::bit_cast<std::uint64_t>(A) == std::bit_cast<std::uint64_t>(B);
}

// Compares the state production's SetUserWindow left with the reference's.
void CompareState(const reference::TMappingState& Expected, const std::string& Case, TMismatches& Mismatches)
{
    if (!SameBits(usercoords::ScaleX, Expected.ScaleX))
        Mismatches.Add(Case + ": ScaleX " + Hex(usercoords::ScaleX) + ", reference " + Hex(Expected.ScaleX));
    if (!SameBits(usercoords::ScaleY, Expected.ScaleY))
        Mismatches.Add(Case + ": ScaleY " + Hex(usercoords::ScaleY) + ", reference " + Hex(Expected.ScaleY));
    if (usercoords::OffsetX.Bytes() != Expected.OffsetX)
        Mismatches.Add(Case + ": OffsetX " + Hex(usercoords::OffsetX.Bytes()) + ", reference " + Hex(Expected.OffsetX));
    if (usercoords::OffsetY.Bytes() != Expected.OffsetY)
        Mismatches.Add(Case + ": OffsetY " + Hex(usercoords::OffsetY.Bytes()) + ", reference " + Hex(Expected.OffsetY));
}

std::string Describe(const reference::TPixelOutcome& Outcome)
{
    return Outcome.Error == TError::None ? std::to_string(Outcome.Pixel) : reference::ErrorName(Outcome.Error);
}

// Production's column (or row) of a user value against the reference's.
void ComparePixel(bool Column, const reference::TMappingState& State, double User, const std::string& Case,
                  TMismatches& Mismatches)
{
    reference::TPixelOutcome Actual;
    Actual.Error = ProductionError(
        [&] { Actual.Pixel = Column ? usercoords::UserToScreenX(User) : usercoords::UserToScreenY(User); });
    const reference::TPixelOutcome Expected =
        Column ? reference::UserToScreenX(State, User) : reference::UserToScreenY(State, User);
    if (Actual.Error != Expected.Error || (Expected.Error == TError::None && Actual.Pixel != Expected.Pixel)) {
        std::ostringstream Text;
        Text << Case << (Column ? ": column of x=" : ": row of y=") << std::setprecision(17) << User << " is "
             << Describe(Actual) << ", reference " << Describe(Expected);
        Mismatches.Add(Text.str());
    }
}

TEST(ReferenceMapping, FigurePointsAgreeAtEveryImageSizeUpTo400)
{
    constexpr int MaxSize = 400;
    std::vector<double> ProductionX, ProductionY, ReferenceX, ReferenceY;
    for (const TFigurePoint& Point : FigurePoints) {
        ProductionX.push_back(ProductionCoordinate(Point.X));
        ProductionY.push_back(ProductionCoordinate(Point.Y));
        ReferenceX.push_back(ReferenceCoordinate(Point.X));
        ReferenceY.push_back(ReferenceCoordinate(Point.Y));
    }
    ASSERT_EQ(ProductionX, ReferenceX);
    ASSERT_EQ(ProductionY, ReferenceY);

    TControl Image;
    TMismatches Mismatches;
    int Sizes = 0;
    for (int Width = 0; Width <= MaxSize; ++Width) {
        for (int Height = 0; Height <= MaxSize; ++Height) {
            ++Sizes;
            const std::string Case = std::to_string(Width) + "x" + std::to_string(Height);
            Image.SetBounds(0, 0, Width, Height);
            const TError Error = ProductionError(
                [&] { usercoords::SetUserWindow(Image, FigureXMin, FigureXMax, FigureYMin, FigureYMax); });
            const reference::TWindowOutcome Expected =
                reference::SetUserWindow(Width, Height, FigureXMin, FigureXMax, FigureYMin, FigureYMax);
            if (Error != TError::None || Expected.Error != TError::None) {
                Mismatches.Add(Case + ": SetUserWindow fails: " + reference::ErrorName(Error) + ", reference " +
                               reference::ErrorName(Expected.Error));
                continue;
            }
            CompareState(Expected.State, Case, Mismatches);
            for (std::size_t P = 0; P < std::size(FigurePoints); ++P) {
                const std::string PointCase = Case + " " + FigurePoints[P].Name;
                ComparePixel(true, Expected.State, ProductionX[P], PointCase, Mismatches);
                ComparePixel(false, Expected.State, ProductionY[P], PointCase, Mismatches);
            }
        }
    }
    EXPECT_EQ(Sizes, 401 * 401);
    EXPECT_EQ(Mismatches.Count(), 0) << Mismatches.Shown();
}

// What one click draws at a size, as the reference places it: the axes, the sides, the labels.
std::vector<std::string> ReferenceFigureCalls(int Width, int Height)
{
    const reference::TWindowOutcome Window =
        reference::SetUserWindow(Width, Height, FigureXMin, FigureXMax, FigureYMin, FigureYMax);
    std::vector<TPoint> Pixels;
    for (const TFigurePoint& Point : FigurePoints)
        Pixels.push_back({reference::UserToScreenX(Window.State, ReferenceCoordinate(Point.X)).Pixel,
                          reference::UserToScreenY(Window.State, ReferenceCoordinate(Point.Y)).Pixel});
    const std::string Blue = std::to_string(TColor(clBlue));
    const std::string Red = std::to_string(TColor(clRed));
    const auto Line = [&](TPoint From, TPoint To, const std::string& Color, int PenWidth) {
        return "line " + std::to_string(From.X) + " " + std::to_string(From.Y) + " " + std::to_string(To.X) + " " +
               std::to_string(To.Y) + " " + Color + " " + std::to_string(PenWidth);
    };
    const auto Label = [&](const char* Letter, int X, int Y) {
        return std::string("text ") + Letter + " " + std::to_string(X) + " " + std::to_string(Y) + " " + Red + " 20";
    };
    const TPoint A = Pixels[4], B = Pixels[5], C = Pixels[6];
    return {
        Line(Pixels[0], Pixels[1], Blue, 1),
        Line(Pixels[2], Pixels[3], Blue, 1),
        Line(A, B, Red, 2),
        Line(B, C, Red, 2),
        Line(A, C, Red, 2),
        // A left of and below its vertex, B above, C to the right.
        Label("A", A.X - 5, A.Y + 10),
        Label("B", B.X, B.Y - 25),
        Label("C", C.X + 5, C.Y),
    };
}

TEST(ReferenceMapping, FigureDrawsAtTheReferencePixels)
{
    // One window resized between clicks, as a user does, over a grid of sizes and its edges.
    TForm Form;
    TImage Image;
    Image.Align = alClient;
    Form.InsertControl(Image);
    TRecordingTracer Tracer;
    Image.Canvas().Tracer = &Tracer;
    std::vector<int> Sides;
    for (int Side = 0; Side <= 400; Side += 7)
        Sides.push_back(Side);
    Sides.insert(Sides.end(), {1, 269, 270, 274, 275, 400});
    for (const int Width : Sides) {
        for (const int Height : Sides) {
            Form.SetClientSize(Width, Height);
            Tracer.Calls.clear();
            figure::Triangle(Form, Image);
            ASSERT_FALSE(Tracer.Calls.empty());
            const std::vector<std::string> Drawn(Tracer.Calls.begin() + 1, Tracer.Calls.end());
            EXPECT_EQ(Drawn, ReferenceFigureCalls(Width, Height)) << Width << "x" << Height;
        }
    }
}

// Doubles of every kind the mapping may meet: small integers, window-sized reals, arbitrary
// finite bit patterns, values one unit in the last place from a neighbour, tiny values.
double RandomDouble(std::mt19937_64& Random)
{
    switch (Random() % 6) {
    case 0:
        return static_cast<double>(static_cast<int>(Random() % 2001) - 1000);
    case 1:
        return std::uniform_real_distribution<double>(-1000, 1000)(Random);
    case 2: {
        double Value = 0;
        do {
            Value = std::bit_cast<double>(Random());
        } while (!std::isfinite(Value));
        return Value;
    }
    case 3:
        return std::ldexp(std::uniform_real_distribution<double>(-1, 1)(Random),
                          static_cast<int>(Random() % 200) - 100);
    case 4:
        return std::nextafter(static_cast<double>(static_cast<int>(Random() % 201) - 100), 0.0);
    default:
        // Denormals and the smallest normals: a window this narrow overflows the scale.
        return std::bit_cast<double>(Random() & 0x803FFFFFFFFFFFFF);
    }
}

TEST(ReferenceMapping, AgreesOnRandomWindowsSizesAndPoints)
{
    std::mt19937_64 Random(0xC0FFEE);
    TControl Image;
    TMismatches Mismatches;
    std::map<TError, int> WindowOutcomes;
    for (int I = 0; I < 100'000; ++I) {
        // Empty, image-sized, or anything an int holds.
        const auto Size = [&] {
            switch (Random() % 4) {
            case 0:
                return 0;
            case 1:
                return static_cast<int>(static_cast<std::uint32_t>(Random()));
            default:
                return static_cast<int>(Random() % 5000);
            }
        };
        const int Width = Size();
        const int Height = Size();
        const double XMin = RandomDouble(Random);
        const double YMin = RandomDouble(Random);
        // Some windows are empty, some one or a few units in the last place wide.
        const auto Other = [&](double Min) {
            switch (Random() % 8) {
            case 0:
                return Min;
            case 1:
                return std::nextafter(Min, std::numeric_limits<double>::infinity());
            case 2: {
                const double Near = std::bit_cast<double>(std::bit_cast<std::uint64_t>(Min) + 2 + Random() % 1000);
                return std::isfinite(Near) ? Near : Min;
            }
            default:
                return RandomDouble(Random);
            }
        };
        const double XMax = Other(XMin);
        const double YMax = Other(YMin);
        std::ostringstream Case;
        Case << std::setprecision(17) << Width << "x" << Height << " x " << XMin << ".." << XMax << " y " << YMin
             << ".." << YMax;

        Image.SetBounds(0, 0, Width, Height);
        const TError Error = ProductionError([&] { usercoords::SetUserWindow(Image, XMin, XMax, YMin, YMax); });
        const reference::TWindowOutcome Expected = reference::SetUserWindow(Width, Height, XMin, XMax, YMin, YMax);
        ++WindowOutcomes[Expected.Error];
        if (Error != Expected.Error) {
            Mismatches.Add(Case.str() + ": SetUserWindow " + reference::ErrorName(Error) + ", reference " +
                           reference::ErrorName(Expected.Error));
            continue;
        }
        if (Error != TError::None) continue;
        CompareState(Expected.State, Case.str(), Mismatches);
        for (int P = 0; P < 4; ++P) {
            ComparePixel(true, Expected.State, RandomDouble(Random), Case.str(), Mismatches);
            ComparePixel(false, Expected.State, RandomDouble(Random), Case.str(), Mismatches);
        }
    }
    EXPECT_EQ(Mismatches.Count(), 0) << Mismatches.Shown();
    for (const TError Error : {TError::None, TError::ZeroDivide, TError::InvalidOp, TError::Overflow})
        EXPECT_GT(WindowOutcomes[Error], 50) << reference::ErrorName(Error);
}

} // namespace
