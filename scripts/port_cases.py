#!/usr/bin/env python3
# SPDX-License-Identifier: MIT
"""Writes the cases that scripts/ports.sh gives pixland-explain on every architecture, whose
output must be the same byte for byte: the figure's window and five others (reversed, narrow,
huge, tiny) with points at pixel edges and a few units in the last place either side of them,
magnitudes where the conversion fails, subnormals and doubles from anywhere in the range by their
bits; then random windows from tiny to huge bounds at sizes up to 2147483647, each with points of
its own. The same seed gives the same files everywhere.

    python3 scripts/port_cases.py FOLDER

FOLDER/cases.txt has a line per run, pixland-explain's arguments separated by tabs; FOLDER/NNN.txt
are the points files they name (relative to FOLDER)."""

import math
import os
import random
import struct
import sys

folder = sys.argv[1]
os.makedirs(folder, exist_ok=True)
rng = random.Random(26)
INT_MAX = 2147483647


def from_bits(bits):
    return struct.unpack("<d", struct.pack("<Q", bits))[0]


def any_finite():
    while True:
        value = from_bits(rng.getrandbits(64))
        if math.isfinite(value):
            return value


def near(value, units):
    """value moved by units in its last place (math.nextafter one step at a time)."""
    step = math.inf if units > 0 else -math.inf
    for _ in range(abs(units)):
        value = math.nextafter(value, step)
    return value


def edges(low, high, size, count):
    """Coordinates at pixel edges of a side of size pixels between low and high, and up to three
    units in the last place either side."""
    result = []
    for _ in range(count):
        k = rng.choice([0, 1, 2, size // 2, size - 1, size, rng.randrange(0, size + 1)])
        t = k / size if size else 0.0
        value = low * (1 - t) + high * t
        if math.isfinite(value):
            result.append(near(value, rng.randint(-3, 3)))
    return result


def points(window, width, height, count):
    x1, x2, y1, y2 = window
    xs = edges(x1, x2, width, count // 2)
    ys = edges(y1, y2, height, count // 2)
    rows = list(zip(xs, ys))
    extras = [1e300, -1e300, 1e20, -1e20, 2.0**63, 5e-324, -5e-324, 2.2250738585072014e-308, 0.0, -0.0]
    for _ in range(count // 4):
        kind = rng.randrange(3)
        if kind == 0:
            rows.append((rng.choice(extras), rng.choice(xs + ys + extras)))
        elif kind == 1:
            rows.append((from_bits(rng.getrandbits(52)), from_bits(rng.getrandbits(52) | (1 << 63))))
        else:
            rows.append((any_finite(), any_finite()))
    return rows


cases = []


def add(arguments, rows=None):
    if rows is not None:
        name = "%03d.txt" % len(cases)
        with open(os.path.join(folder, name), "w") as out:
            for x, y in rows:
                out.write("%r %r\n" % (x, y))
        arguments = ["--points", name] + arguments
    cases.append(arguments)


def window_text(window):
    return ",".join(repr(bound) for bound in window)


fixed = [
    ((-40.0, 70.0, -30.0, 80.0), 270, 275),
    ((70.0, -40.0, 80.0, -30.0), 1920, 1080),
    ((0.1, 0.2, -0.3, 0.7), 1000, 999),
    ((-1e300, 1e300, -1e-300, 1e-300), 65535, 2),
    ((1e-30, 3e-30, -1.5, 1.5), 111, 110),
    ((-123456.789, 987654.321, 5.5, 5.500000001), INT_MAX, 4096),
]
for window, width, height in fixed:
    size = "%dx%d" % (width, height)
    rows = points(window, width, height, 2000)
    add(["--format", "csv", "--window", window_text(window), size], rows)
    add(["--format", "text", "--user-point", "--window", window_text(window), size], rows[:60])
    add(["--format", "json", "--window", window_text(window), size], rows[:60])


def random_bound():
    kind = rng.randrange(4)
    if kind == 0:
        return rng.uniform(-1000, 1000)
    if kind == 1:
        return rng.choice([-1, 1]) * rng.random() * 10.0 ** rng.randint(-300, 300)
    if kind == 2:
        return float(rng.randint(-100000, 100000)) / rng.choice([1, 4, 16, 100])
    return any_finite()


def random_size():
    return min(INT_MAX, int(10 ** rng.uniform(0, math.log10(INT_MAX))))


for _ in range(300):
    window = tuple(random_bound() for _ in range(4))
    width = random_size()
    height = random_size()
    if window[0] == window[1] or window[2] == window[3]:
        continue
    rows = points(window, width, height, 50)
    add(["--format", rng.choice(["csv", "text"]), "--window", window_text(window), "%dx%d" % (width, height)], rows)

# The figure's own explanation at sizes of every kind, errors among them.
for size in ["270x275", "269x274", "0x0", "1x1", "111x110", "1920x1080", "65535x2", "2147483647x2147483647"]:
    add([size])

with open(os.path.join(folder, "cases.txt"), "w") as out:
    for arguments in cases:
        out.write("\t".join(arguments) + "\n")
