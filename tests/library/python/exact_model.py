# SPDX-License-Identifier: MIT
"""The program's arithmetic on exact fractions, independent of the module: every extended
operation rounded once to a 64-bit significand (nearest, ties to even), the scales stored to
doubles, the offsets to six-byte reals (40 bits, ties away from zero), pixels truncated toward
zero. Only what ordinary windows need: no denormals, no overflow of the extended range."""

from fractions import Fraction
import math

ZERO_DIVIDE, INVALID_OP, OVERFLOW = 1, 2, 3


class Fault(Exception):
    def __init__(self, code):
        super().__init__(code)
        self.code = code


def _round(value, bits, ties_away=False):
    """value rounded to a significand of bits bits, to nearest."""
    if value == 0:
        return Fraction(0)
    sign = -1 if value < 0 else 1
    magnitude = abs(value)
    exponent = math.floor(math.log2(magnitude.numerator) - math.log2(magnitude.denominator))
    # Correct the estimate so that 2**exponent <= magnitude < 2**(exponent + 1).
    while Fraction(2) ** exponent > magnitude:
        exponent -= 1
    while Fraction(2) ** (exponent + 1) <= magnitude:
        exponent += 1
    unit = Fraction(2) ** (exponent - bits + 1)
    units = magnitude / unit
    whole = math.floor(units)
    rest = units - whole
    if rest > Fraction(1, 2) or (rest == Fraction(1, 2) and (ties_away or whole % 2 == 1)):
        whole += 1
    return sign * whole * unit


def extended(value):
    return _round(value, 64)


def double(value):
    rounded = _round(value, 53)
    if abs(rounded) >= Fraction(2) ** 1024:
        raise Fault(OVERFLOW)
    return rounded


def real6(value):
    rounded = _round(value, 40, ties_away=True)
    if rounded != 0 and abs(rounded) >= Fraction(2) ** 127:
        raise Fault(OVERFLOW)
    if abs(rounded) < Fraction(2) ** -128:
        return Fraction(0)
    return rounded


def scale(size, low, high):
    difference = extended(Fraction(high) - Fraction(low))
    if difference == 0:
        raise Fault(INVALID_OP if size == 0 else ZERO_DIVIDE)
    return double(extended(Fraction(size) / difference))


def mapping(width, height, xmin, xmax, ymin, ymax):
    """(scale_x, scale_y, offset_x, offset_y) as the program stores them, or Fault."""
    scale_x = scale(width, xmin, xmax)
    scale_y = scale(height, ymin, ymax)
    offset_x = real6(extended(-Fraction(xmin) * scale_x))
    offset_y = real6(extended(Fraction(ymax) * scale_y))
    return scale_x, scale_y, offset_x, offset_y


def truncate(value):
    if not (-Fraction(2) ** 31 - 1 < value < Fraction(2) ** 31):
        raise Fault(INVALID_OP)
    return math.trunc(value)


def column(state, x):
    """The pixel column of a finite x, or Fault."""
    scale_x, _, offset_x, _ = state
    return truncate(extended(offset_x + extended(scale_x * Fraction(x))))


def row(state, y):
    _, scale_y, _, offset_y = state
    return truncate(extended(offset_y - extended(scale_y * Fraction(y))))


def outcome(convert, state, value):
    """(pixel, error) as a batch reports it."""
    if not math.isfinite(value):
        return 0, INVALID_OP
    try:
        return convert(state, value), 0
    except Fault as fault:
        return 0, fault.code
