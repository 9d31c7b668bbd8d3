#!/usr/bin/env python3
# SPDX-License-Identifier: MIT
"""The module triangle's batch against numpy's own: Mapping.screen_xs on a million float64
coordinates (pixels and error codes, the program's arithmetic) against
np.trunc(offset + scale * xs).astype(np.int32) in the same run, each the best of 7 runs of 5.
Prints a table; a ratio above the target is marked, never an error.

    PYTHONPATH=build/library/python /usr/bin/python3 bench/python_bench.py"""

import timeit

import numpy as np

import triangle

TARGETS = {"x87": 3.0}


def best(function):
    return min(timeit.repeat(function, number=5, repeat=7)) / 5


def main():
    mapping = triangle.Mapping(270, 275, -40, 70, -30, 80)
    xs = np.random.default_rng(12345).uniform(-40, 70, 10**6)
    scale = 270 / 110
    offset = 40 * scale
    ours = best(lambda: mapping.screen_xs(xs))
    floor = best(lambda: np.trunc(offset + scale * xs).astype(np.int32))
    ratio = ours / floor
    target = TARGETS.get(triangle.arithmetic)
    verdict = "-" if target is None else (f"<= {target:.2f}" if ratio <= target else f"MISSED {target:.2f}")
    print(f"| figure ({triangle.arithmetic})                    |   median |  numpy   | ratio | target |")
    print("|------------------------------------------|----------|----------|-------|--------|")
    print(f"| Mapping.screen_xs, 10^6 float64          | {ours * 1e3:6.2f} ms | {floor * 1e3:6.2f} ms | {ratio:5.2f} | {verdict} |")


if __name__ == "__main__":
    main()
