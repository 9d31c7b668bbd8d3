// SPDX-License-Identifier: MIT
// Whatever floating-point state the calling thread has set (the x87 unit's precision at 24 or 53
// bits, a directed rounding mode, flush-to-zero, raised flags, MPFR's exponent range), every call
// lands on the program's pixels, and the thread's state is the same afterwards, after an error too.

#include "reference/reference_mapping.h"

#include <pixland/pixland.h>

#include <gtest/gtest.h>
#include <mpfr.h>

#include <cfenv>
#include <cmath>
#include <cstdint>
#include <limits>
#include <string>
#include <thread>
#include <vector>

namespace {

// The state a call must leave as it found it.
struct TThreadState {
    int Rounding = 0;
    int Flags = 0;
    std::uint64_t Control = 0; // the x87 control and status words and MXCSR, or FPCR and FPSR
    long MpfrEmin = 0;
    long MpfrEmax = 0;
    unsigned MpfrFlags = 0;

    friend bool operator==(const TThreadState&, const TThreadState&) = default;
};

TThreadState StateNow()
{
    TThreadState State;
    State.Rounding = std::fegetround();
    State.Flags = std::fetestexcept(FE_ALL_EXCEPT);
#if defined(__x86_64__) || defined(__i386__)
    std::uint16_t Control = 0, Status = 0;
    std::uint32_t Mxcsr = 0;
    asm volatile("fnstcw %0" : "=m"(Control));
    asm volatile("fnstsw %0" : "=m"(Status));
    asm volatile("stmxcsr %0" : "=m"(Mxcsr));
    State.Control = (std::uint64_t{Mxcsr} << 32) | (std::uint64_t{Status} << 16) | Control;
#elif defined(__aarch64__)
    State.Control = (std::uint64_t{__builtin_aarch64_get_fpsr()} << 32) | __builtin_aarch64_get_fpcr();
#endif
    State.MpfrEmin = mpfr_get_emin();
    State.MpfrEmax = mpfr_get_emax();
    State.MpfrFlags = mpfr_flags_save();
    return State;
}

struct TCallerState {
    const char* Name;
    int Rounding;
    int X87Precision; // significand bits, 0 to leave the unit as it is
    bool FlushToZero;
    int RaisedFlags;
    bool OwnMpfrRange;
};

void SetCallerState(const TCallerState& Caller)
{
    std::fesetround(Caller.Rounding);
#if defined(__x86_64__) || defined(__i386__)
    if (Caller.X87Precision != 0) {
        std::uint16_t Control = 0;
        asm volatile("fnstcw %0" : "=m"(Control));
        const std::uint16_t Precision = Caller.X87Precision == 24 ? 0 : Caller.X87Precision == 53 ? 2 : 3;
        Control = static_cast<std::uint16_t>((Control & ~0x0300u) | (Precision << 8));
        asm volatile("fldcw %0" : : "m"(Control));
    }
    if (Caller.FlushToZero) {
        std::uint32_t Mxcsr = 0;
        asm volatile("stmxcsr %0" : "=m"(Mxcsr));
        Mxcsr |= 0x8040; // flush-to-zero and denormals-are-zero
        asm volatile("ldmxcsr %0" : : "m"(Mxcsr));
    }
#elif defined(__aarch64__)
    if (Caller.FlushToZero) __builtin_aarch64_set_fpcr(__builtin_aarch64_get_fpcr() | (1u << 24));
#endif
    if (Caller.RaisedFlags) std::feraiseexcept(Caller.RaisedFlags);
    if (Caller.OwnMpfrRange) {
        mpfr_set_emin(-1000);
        mpfr_set_emax(1000);
        mpfr_flags_restore(MPFR_FLAGS_ERANGE, MPFR_FLAGS_ALL);
    }
}

const TCallerState CallerStates[] = {
    {"x87 at 53 bits", FE_TONEAREST, 53, false, 0, false},
    {"x87 at 24 bits", FE_TONEAREST, 24, false, 0, false},
    {"downward", FE_DOWNWARD, 0, false, 0, false},
    {"upward", FE_UPWARD, 0, false, 0, false},
    {"toward zero", FE_TOWARDZERO, 0, false, 0, false},
    {"53 bits, upward, flush-to-zero, flags raised", FE_UPWARD, 53, true, FE_INEXACT | FE_DIVBYZERO, true},
    {"flush-to-zero", FE_TONEAREST, 0, true, 0, false},
    {"MPFR's range of its own", FE_TONEAREST, 0, false, FE_OVERFLOW, true},
};

// Where doubles pass through the x87 unit (i386), a double loaded into it must stay the double it
// is at any precision, as on every processor; qemu-user rounds it to the precision control's width.
// There a caller at 24 bits cannot hand the library a coordinate intact, so that state is not tried.
bool LoadsKeepDoublesAt24Bits()
{
#if defined(__i386__)
    bool Kept = true;
    std::thread Probe([&] {
        SetCallerState({"probe", FE_TONEAREST, 24, false, 0, false});
        // 1 + 2^-40 as bits, loaded and stored by the unit alone: a double the compiler moved or
        // compared would pass through the unit again.
        const std::uint64_t Value = 0x3FF0000000001000;
        std::uint64_t Loaded = 0;
        asm volatile("fldl %1\n\tfstpl %0" : "=m"(Loaded) : "m"(Value));
        Kept = Loaded == Value;
    });
    Probe.join();
    return Kept;
#else
    return true;
#endif
}

struct TWindow {
    int Width, Height;
    double XMin, XMax, YMin, YMax;
};

const TWindow StateWindows[] = {
    {269, 274, -40, 70, -30, 80},
    {300, 200, -40, 70, -30, 80},
    {1000, 777, -0.1, 0.7, -1.0 / 3, 2.0 / 3},
    {640, 480, 70, -40, 80, -30},
};

// Coordinates whose sums lie on and a few ulps either side of every pixel edge, where a sum
// rounded otherwise is truncated to the neighbouring pixel.
std::vector<double> EdgePoints(int Size, double Min, double Max)
{
    std::vector<double> Points;
    for (int Pixel = 0; Pixel <= Size; ++Pixel) {
        double Point = Min + (Max - Min) * Pixel / Size;
        for (int Step = 0; Step < 3; ++Step)
            Point = std::nextafter(Point, -std::numeric_limits<double>::infinity());
        for (int Step = 0; Step < 7; ++Step) {
            Points.push_back(Point);
            Point = std::nextafter(Point, std::numeric_limits<double>::infinity());
        }
    }
    return Points;
}

struct TResults {
    std::vector<std::int32_t> Pixels;
    std::vector<int> Errors;
    std::vector<std::string> StateChanges;
};

// Every interface call that computes, from a worker thread in the caller's state.
TResults ConvertInThread(const TCallerState& Caller, const TWindow& Window, const std::vector<double>& Xs,
                         const std::vector<double>& Ys)
{
    TResults Results;
    std::thread Worker([&] {
        SetCallerState(Caller);
        const TThreadState Before = StateNow();
        const auto Check = [&](const char* Call) {
            if (!(StateNow() == Before)) Results.StateChanges.push_back(Call);
        };
        pixland_mapping Mapping;
        // An error first: the calls after it need nothing set again.
        Results.Errors.push_back(pixland_mapping_set(&Mapping, 1, 1, 0, 0, 0, 1));
        Check("pixland_mapping_set, failing");
        std::int32_t Pixel = 0;
        Results.Errors.push_back(pixland_mapping_set(&Mapping, 1, 1, 0, 1, 0, 1));
        Results.Errors.push_back(pixland_screen_x(&Mapping, std::numeric_limits<double>::quiet_NaN(), &Pixel));
        Check("pixland_screen_x, failing");
        Results.Errors.push_back(pixland_mapping_set(&Mapping, Window.Width, Window.Height, Window.XMin, Window.XMax,
                                                     Window.YMin, Window.YMax));
        Check("pixland_mapping_set");
        Results.Pixels.resize(Xs.size() + Ys.size());
        pixland_screen_xs(&Mapping, Xs.size(), Xs.data(), Results.Pixels.data(), nullptr);
        Check("pixland_screen_xs");
        pixland_screen_ys(&Mapping, Ys.size(), Ys.data(), Results.Pixels.data() + Xs.size(), nullptr);
        Check("pixland_screen_ys");
        // One at a time, a few of them.
        for (std::size_t I = 0; I < Xs.size(); I += 97) {
            Results.Errors.push_back(pixland_screen_x(&Mapping, Xs[I], &Pixel));
            if (Pixel != Results.Pixels[I]) Results.StateChanges.push_back("pixland_screen_x differs from the batch");
        }
        Check("pixland_screen_x");
        double Stored = 0;
        Results.Errors.push_back(pixland_user_coordinate(1e300, &Stored));
        Check("pixland_user_coordinate, failing");
        pixland_comparison Comparison;
        Results.Errors.push_back(pixland_comparison_set(&Comparison, Window.Width, Window.Height, Window.XMin,
                                                        Window.XMax, Window.YMin, Window.YMax));
        pixland_pixels Pixels;
        Results.Errors.push_back(pixland_compare_y(&Comparison, Ys[Ys.size() / 2], &Pixels));
        Check("pixland_compare_y");
    });
    Worker.join();
    return Results;
}

TEST(FloatState, CallersStateChangesNoPixelAndIsLeftAsItWas)
{
    for (const TWindow& Window : StateWindows) {
        const std::vector<double> Xs = EdgePoints(Window.Width, Window.XMin, Window.XMax);
        const std::vector<double> Ys = EdgePoints(Window.Height, Window.YMax, Window.YMin);
        const reference::TWindowOutcome Model =
            reference::SetUserWindow(Window.Width, Window.Height, Window.XMin, Window.XMax, Window.YMin, Window.YMax);
        ASSERT_EQ(Model.Error, reference::TError::None);
        std::vector<std::int32_t> Expected;
        for (const double X : Xs)
            Expected.push_back(reference::UserToScreenX(Model.State, X).Pixel);
        for (const double Y : Ys)
            Expected.push_back(reference::UserToScreenY(Model.State, Y).Pixel);

        for (const TCallerState& Caller : CallerStates) {
            if (Caller.X87Precision == 24 && !LoadsKeepDoublesAt24Bits()) continue;
            SCOPED_TRACE(::testing::Message() << Caller.Name << ", " << Window.Width << "x" << Window.Height);
            const TResults Results = ConvertInThread(Caller, Window, Xs, Ys);
            EXPECT_EQ(Results.StateChanges, std::vector<std::string>{});
            const std::vector<int> ExpectedErrors = {PIXLAND_ZERO_DIVIDE, PIXLAND_OK, PIXLAND_INVALID_OP, PIXLAND_OK};
            EXPECT_EQ(std::vector<int>(Results.Errors.begin(), Results.Errors.begin() + 4), ExpectedErrors);
            EXPECT_EQ(Results.Errors[Results.Errors.size() - 3], PIXLAND_OVERFLOW);
            int Differ = 0;
            for (std::size_t I = 0; I < Expected.size(); ++I)
                Differ += Results.Pixels[I] != Expected[I];
            EXPECT_EQ(Differ, 0) << "of " << Expected.size() << " coordinates";
        }
    }
}

} // namespace
