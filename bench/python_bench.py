#!/usr/bin/env python3
# SPDX-License-Identifier: MIT
"""The module pixland's batch against numpy's own: Mapping.screen_xs on a million float64
coordinates (pixels and error codes, the program's arithmetic) against
np.trunc(offset + scale * xs).astype(np.int32), the two timed in turn in the same run, 21 times each,
each time the mean of 5 calls; the table holds the medians. The batch runs on the widest units the
processor has, then on each kind limited by PIXLAND_BATCH_UNITS (a process of its own each, since
the library reads it once). Prints a table; a ratio above the target is marked, never an error.

    PYTHONPATH=build/library/python /usr/bin/python3 bench/python_bench.py"""

import os
import statistics
import subprocess
import sys
import timeit

import numpy as np

import pixland

TARGET = 2.0
UNITS = ["portable", "sse2", "avx2", "avx512"]


def medians():
    """The medians of the batch and of its floor, timed in turn."""
    mapping = pixland.Mapping(270, 275, -40, 70, -30, 80)
    xs = np.random.default_rng(12345).uniform(-40, 70, 10**6)
    scale = 270 / 110
    offset = 40 * scale
    ours, floor = [], []
    for _ in range(21):
        ours.append(timeit.timeit(lambda: mapping.screen_xs(xs), number=5) / 5)
        floor.append(timeit.timeit(lambda: np.trunc(offset + scale * xs).astype(np.int32), number=5) / 5)
    return statistics.median(ours), statistics.median(floor)


def row(label, ours, floor, target):
    ratio = ours / floor
    verdict = "-" if target is None else (f"<= {target:.2f}" if ratio <= target else f"MISSED {target:.2f}")
    return f"| {label:<40} | {ours * 1e3:5.2f} ms | {floor * 1e3:5.2f} ms | {ratio:5.2f} | {verdict:>6} |"


def main():
    if len(sys.argv) == 3 and sys.argv[1] == "--units":
        ours, floor = medians()
        target = None if sys.argv[2] == "portable" else TARGET
        print(row(f"  at most {sys.argv[2]}", ours, floor, target))
        return
    label = f"figure ({pixland.arithmetic})"
    print(f"| {label:<40} |   median |    numpy | ratio | target |")
    print("|------------------------------------------|----------|----------|-------|--------|")
    environment = dict(os.environ)
    environment.pop("PIXLAND_BATCH_UNITS", None)
    ours, floor = medians()
    print(row("Mapping.screen_xs, 10^6 float64", ours, floor, TARGET), flush=True)
    for units in UNITS:
        subprocess.run([sys.executable, __file__, "--units", units], check=True,
                       env=dict(environment, PIXLAND_BATCH_UNITS=units))


if __name__ == "__main__":
    main()
