#!/usr/bin/env python3
# SPDX-License-Identifier: MIT
"""A porter's check in Python: the same points as port.c through the module pixland, printed the
same way: the image size and the user window on a comment line, then x,y,column,row,error."""

import numpy as np

import pixland

WIDTH, HEIGHT = 269, 274
POINTS = np.array([[25, 25], [-20, -10], [10, 50], [0.1, 0.7], [65.5, -25.25], [1e300, 0]])

# One mapping per SetUserWindow call of the old code; its errors are pixland.Error's subclasses.
mapping = pixland.Mapping(WIDTH, HEIGHT, -40, 70, -30, 80)
print(f"# {WIDTH}x{HEIGHT} -40,70,-30,80")

# All the points at once: the pixels and each point's error code, never an exception.
columns, column_errors = mapping.screen_xs(POINTS[:, 0])
rows, row_errors = mapping.screen_ys(POINTS[:, 1])
for (x, y), column, row, column_error, row_error in zip(POINTS, columns, rows, column_errors, row_errors):
    # As C's %.17g writes them.
    text = f"{x:.17g},{y:.17g}"
    error = column_error or row_error
    if error:
        print(f"{text},,,{pixland.error_text(error)}")
    else:
        print(f"{text},{column},{row},")
