# SPDX-License-Identifier: MIT
"""The module pixland against an exact model of the program's arithmetic (exact_model.py) and
against pixland-explain --format csv: windows and points of every kind, arrays of every shape and
dtype, the errors and their texts, the six-byte layout, the comparison, and a mapping as a value:
equality, hashing and pickling."""

import copy as copy_module
import copyreg
import csv
import importlib.metadata
import io
import math
import os
import pickle
import struct
import subprocess
import threading

import numpy as np
import pytest

import exact_model
import pixland

EXPLAIN = os.environ.get("PIXLAND_EXPLAIN")

# Windows: the figure's at the sizes whose pixels are known (at 110 x 110 every whole coordinate
# is an exact pixel edge), reversed bounds, a narrow window.
WINDOWS = [
    (270, 275, -40.0, 70.0, -30.0, 80.0),
    (110, 110, -40.0, 70.0, -30.0, 80.0),
    (269, 274, -40.0, 70.0, -30.0, 80.0),
    (300, 200, -40.0, 70.0, -30.0, 80.0),
    (640, 480, 70.0, -40.0, 80.0, -30.0),
    (1000, 777, -0.1, 0.7, -1.0 / 3, 2.0 / 3),
]
# Points: the figure's vertices, whole coordinates, one ulp either side of one, and coordinates that fail (beyond 32 bits, not finite).
POINTS = [-20.0, 10.0, 50.0, 25.0, -10.0, 0.0, -0.0, 0.1, 65.5, -25.25,
          math.nextafter(25.0, -math.inf), math.nextafter(25.0, math.inf), 1e10, -1e300, math.nan, math.inf]


def explain_csv(window, points):
    """pixland-explain --format csv's rows for the points, each a dict by the header's names."""
    if not EXPLAIN:
        pytest.skip("PIXLAND_EXPLAIN names no pixland-explain")
    width, height, xmin, xmax, ymin, ymax = window
    arguments = [EXPLAIN, "--window", f"{xmin!r},{xmax!r},{ymin!r},{ymax!r}", "--format", "csv"]
    for x, y in points:
        arguments += ["--point", f"{x!r},{y!r}"]
    output = subprocess.run(arguments + [f"{width}x{height}"], check=True, capture_output=True, text=True).stdout
    return list(csv.DictReader(io.StringIO(output)))


@pytest.mark.parametrize("window", WINDOWS, ids=lambda w: "{}x{} {},{},{},{}".format(*w))
def test_pixels_are_the_exact_models_and_pixland_explains(window):
    state = exact_model.mapping(*window)
    mapping = pixland.Mapping(*window)
    assert mapping.scale_x == state[0] and mapping.scale_y == state[1]
    assert pixland.real6_from_bytes(mapping.offset_x) == state[2]
    assert pixland.real6_from_bytes(mapping.offset_y) == state[3]

    points = np.array(POINTS)
    columns, column_errors = mapping.screen_xs(points)
    rows, row_errors = mapping.screen_ys(points)
    for i, value in enumerate(POINTS):
        for convert, pixels, errors, single in ((exact_model.column, columns, column_errors, mapping.screen_x),
                                                (exact_model.row, rows, row_errors, mapping.screen_y)):
            pixel, error = exact_model.outcome(convert, state, value)
            assert (int(pixels[i]), int(errors[i])) == (pixel, error), (value, convert.__name__)
            if error:
                with pytest.raises(pixland.InvalidOp):
                    single(value)
            else:
                assert single(value) == pixel

    # pixland-explain reads finite coordinates only; it pairs each x with the same y.
    finite = [value for value in POINTS if math.isfinite(value)]
    for value, line in zip(finite, explain_csv(window, [(value, value) for value in finite])):
        column, column_error = exact_model.outcome(exact_model.column, state, value)
        row, row_error = exact_model.outcome(exact_model.row, state, value)
        if column_error or row_error:
            assert "Invalid floating point operation" in ",".join(str(field) for field in line.values())
        else:
            assert (int(line["column"]), int(line["row"])) == (column, row), value


def test_arrays_of_every_shape_and_dtype():
    mapping = pixland.Mapping(270, 275, -40, 70, -30, 80)
    state = exact_model.mapping(270, 275, -40, 70, -30, 80)
    generator = np.random.default_rng(7)
    many = generator.uniform(-40, 70, 2000)
    grid = generator.uniform(-40, 70, (3, 4, 5))
    cases = [
        np.array([]),
        np.array([25.0]),
        many,
        grid,
        many[::3],                                  # a strided view
        np.asfortranarray(grid),
        np.arange(-40, 71, dtype=np.int64),         # integers
        many.astype(np.float32),                    # rounded to float32 first, then widened exactly
        [-20, 10.5, 50],                            # a list
        (1e300, 25.0),                              # a tuple with a failing coordinate
    ]
    for case in cases:
        as_float64 = np.asarray(case, dtype=np.float64)
        columns, errors = mapping.screen_xs(case)
        assert columns.shape == as_float64.shape and errors.shape == as_float64.shape
        assert columns.dtype == np.int32 and errors.dtype == np.int32
        expected = [exact_model.outcome(exact_model.column, state, float(value)) for value in as_float64.flat]
        assert list(zip(columns.flat, errors.flat)) == expected


def test_batches_from_several_threads_agree():
    mapping = pixland.Mapping(269, 274, -40, 70, -30, 80)
    ys = np.random.default_rng(3).uniform(-30, 80, 200000)
    expected, _ = mapping.screen_ys(ys)
    results = [None] * 4

    def convert(index):
        results[index] = mapping.screen_ys(ys)[0]

    threads = [threading.Thread(target=convert, args=(index,)) for index in range(4)]
    for thread in threads:
        thread.start()
    for thread in threads:
        thread.join()
    assert all(np.array_equal(result, expected) for result in results)


@pytest.mark.parametrize("window, error, text", [
    ((270, 275, 5.0, 5.0, -30.0, 80.0), pixland.ZeroDivide, "Floating point division by zero"),
    ((0, 275, 5.0, 5.0, -30.0, 80.0), pixland.InvalidOp, "Invalid floating point operation"),
    ((270, 0, -40.0, 70.0, 1.0, 1.0), pixland.InvalidOp, "Invalid floating point operation"),
    ((1000, 275, 0.0, 5e-324, -30.0, 80.0), pixland.Overflow, "Floating point overflow"),
])
def test_window_errors_are_the_programs(window, error, text):
    with pytest.raises(error) as raised:
        pixland.Mapping(*window)
    assert str(raised.value) == text
    assert isinstance(raised.value, pixland.Error) and isinstance(raised.value, ArithmeticError)
    assert raised.value.code == {pixland.ZeroDivide: pixland.ZERO_DIVIDE, pixland.InvalidOp: pixland.INVALID_OP,
                                 pixland.Overflow: pixland.OVERFLOW}[error]
    with pytest.raises(exact_model.Fault) as modelled:
        exact_model.mapping(*window)
    assert modelled.value.code == raised.value.code


def test_error_texts():
    assert pixland.error_text(pixland.OK) == ""
    assert pixland.error_text(pixland.ZERO_DIVIDE) == "Floating point division by zero"
    assert pixland.error_text(pixland.INVALID_OP) == "Invalid floating point operation"
    assert pixland.error_text(pixland.OVERFLOW) == "Floating point overflow"
    assert pixland.error_text(99) == "Unknown error"


@pytest.mark.parametrize("value, data", [
    (200.0, "880000000048"),
    (-20.0, "8500000000a0"),
    (0.0, "000000000000"),
    (98.18181818176527, "87d145175d44"),
])
def test_six_byte_layout(value, data):
    assert pixland.real6_to_bytes(value).hex() == data
    assert pixland.real6_from_bytes(bytes.fromhex(data)) == value
    assert pixland.real6_from_bytes(bytearray.fromhex(data)) == value
    assert pixland.real6_from_bytes(memoryview(bytes.fromhex(data))) == value


def test_six_byte_arrays_and_errors():
    rows = pixland.real6_to_bytes(np.array([200.0, -20.0, 0.0]))
    assert rows.shape == (3, 6) and rows.dtype == np.uint8
    assert bytes(rows[1]).hex() == "8500000000a0"
    assert pixland.real6_from_bytes(rows).tolist() == [200.0, -20.0, 0.0]
    # Exponent byte 0 is zero whatever the rest holds.
    assert pixland.real6_from_bytes(bytes([0, 255, 1, 2, 3, 255])) == 0.0
    with pytest.raises(pixland.Overflow, match="^Floating point overflow$"):
        pixland.real6_to_bytes(2.0 ** 127)
    with pytest.raises(pixland.InvalidOp):
        pixland.real6_to_bytes([1.0, math.nan])
    with pytest.raises(pixland.Overflow):
        pixland.user_coordinate(math.inf)
    with pytest.raises(ValueError):
        pixland.real6_from_bytes(b"12345")
    with pytest.raises(ValueError):
        pixland.real6_from_bytes(np.zeros((2, 5), dtype=np.uint8))


def test_six_byte_rounding_moves_a_pixel():
    # 25 - 1e-11 lies within half a unit of the 40th bit of 25: stored, it is 25.
    x = 25 - 1e-11
    assert pixland.user_coordinate(x) == 25.0
    assert pixland.user_coordinate(x) == float(exact_model.real6(exact_model.Fraction(x)))
    mapping = pixland.Mapping(110, 110, -40, 70, -30, 80)
    assert mapping.screen_x(x) == 64
    assert mapping.screen_x(pixland.user_coordinate(x)) == 65
    stored = pixland.user_coordinate(np.array([x, 0.1, -20.0]))
    assert stored.tolist() == [25.0, pixland.user_coordinate(0.1), -20.0]


def test_comparison_is_pixland_explains():
    window = (269, 274, -40.0, 70.0, -30.0, 80.0)
    comparison = pixland.Comparison(*window)
    assert comparison.compare_y(25) == {"pixel": 136, "error": 0, "double_pixel": 137, "exact_pixel": 137}
    far = comparison.compare_x(1e300)
    assert far == {"pixel": 0, "error": pixland.INVALID_OP, "double_pixel": None, "exact_pixel": None}

    points = [value for value in POINTS if math.isfinite(value) and abs(value) < 1e9]
    xs = comparison.compare_xs(points)
    ys = comparison.compare_ys(np.array(points).reshape(2, -1))
    assert ys.shape == (2, len(points) // 2)
    ys = ys.reshape(-1)
    for i, line in enumerate(explain_csv(window, [(value, value) for value in points])):
        assert xs["has_double"][i] and xs["has_exact"][i]
        assert (int(xs["pixel"][i]), int(ys["pixel"][i])) == (int(line["column"]), int(line["row"]))
        assert int(xs["double_pixel"][i]) == int(line["double_column"])
        assert int(ys["double_pixel"][i]) == int(line["double_row"])
        assert int(xs["exact_pixel"][i]) == int(line["exact_column"])
        assert int(ys["exact_pixel"][i]) == int(line["exact_row"])
    with pytest.raises(pixland.InvalidOp):
        pixland.Comparison(-1, 10, 0, 1, 0, 1)


def test_version_arithmetic_and_manual():
    assert pixland.__version__ == os.environ.get("PIXLAND_EXPECTED_VERSION", pixland.__version__)
    assert pixland.arithmetic in ("x87", "software")
    # Installed by pip, the distribution is the module's version, under MIT (pyproject.toml).
    try:
        distribution = importlib.metadata.distribution("pixland")
    except importlib.metadata.PackageNotFoundError:
        distribution = None
    files = [os.path.realpath(distribution.locate_file(f)) for f in distribution.files or []] if distribution else []
    if os.path.realpath(pixland.__file__) in files:
        assert distribution.version == pixland.__version__
        assert distribution.metadata["License"] == "MIT"
    if EXPLAIN:
        version = subprocess.run([EXPLAIN, "--version"], check=True, capture_output=True, text=True).stdout
        assert f"arithmetic: {pixland.arithmetic}" in version
    # help() reads as a manual: every public name has its text.
    for name in dir(pixland):
        if not name.startswith("_") and callable(getattr(pixland, name)):
            assert getattr(pixland, name).__doc__, name
    for cls in (pixland.Mapping, pixland.Comparison):
        for name, member in vars(cls).items():
            if not name.startswith("_"):
                assert member.__doc__, f"{cls.__name__}.{name}"


def outcomes(mapping, values):
    """Each value's column and row, or the class of the error converting it raises."""
    def one(convert, value):
        try:
            return convert(value)
        except pixland.Error as error:
            return type(error)
    return [(one(mapping.screen_x, value), one(mapping.screen_y, value)) for value in values]


# Besides WINDOWS: axes of size 0, whose scale is 0.0 or -0.0 as the bounds run.
VALUE_WINDOWS = WINDOWS + [(0, 0, -40.0, 70.0, 80.0, -30.0), (0, 10, 5.0, -5.0, 0.0, 1e-300)]


@pytest.mark.parametrize("window", VALUE_WINDOWS, ids=lambda w: "{}x{} {},{},{},{}".format(*w))
def test_a_pickled_mapping_is_the_same_mapping(window):
    mapping = pixland.Mapping(*window)
    points = np.array(POINTS)
    for protocol in range(pickle.HIGHEST_PROTOCOL + 1):
        copy = pickle.loads(pickle.dumps(mapping, protocol))
        assert type(copy) is pixland.Mapping
        assert copy == mapping and not copy != mapping and hash(copy) == hash(mapping)
        # The stored state bit for bit: the scales' signs of zero, the offsets' six bytes.
        assert struct.pack("<dd", copy.scale_x, copy.scale_y) == struct.pack("<dd", mapping.scale_x, mapping.scale_y)
        assert (copy.offset_x, copy.offset_y) == (mapping.offset_x, mapping.offset_y)
        assert outcomes(copy, POINTS) == outcomes(mapping, POINTS)
        for batch in ("screen_xs", "screen_ys"):
            for mine, theirs in zip(getattr(copy, batch)(points), getattr(mapping, batch)(points)):
                assert np.array_equal(mine, theirs)
    assert copy_module.deepcopy(mapping) == mapping


@pytest.mark.parametrize("first, second, equal", [
    ((269, 274, -40.0, 70.0, -30.0, 80.0), (269, 274, -40.0, 70.0, -30.0, 80.0), True),
    ((269, 274, -40.0, 70.0, -30.0, 80.0), (270, 274, -40.0, 70.0, -30.0, 80.0), False),
    ((269, 274, -40.0, 70.0, -30.0, 80.0), (269, 275, -40.0, 70.0, -30.0, 80.0), False),
    ((269, 274, -40.0, 70.0, -30.0, 80.0), (269, 274, -40.0, 70.0, -30.0, 81.0), False),
    ((269, 274, -40.0, 70.0, -30.0, 80.0), (269, 274, 70.0, -40.0, -30.0, 80.0), False),
    # An axis of size 0 lands every point on pixel 0, whichever way its bounds run (scale 0.0 or -0.0).
    ((0, 274, -40.0, 70.0, -30.0, 80.0), (0, 274, 70.0, -40.0, -30.0, 80.0), True),
])
def test_mappings_are_equal_when_their_stored_states_are(first, second, equal):
    a, b = pixland.Mapping(*first), pixland.Mapping(*second)
    assert (a == b) is equal and (b == a) is equal and (a != b) is not equal
    assert (a.__getstate__() == b.__getstate__()) is equal
    if equal:
        assert hash(a) == hash(b) and len({a, b}) == 1
        assert outcomes(a, POINTS) == outcomes(b, POINTS)


def test_a_mapping_equals_no_other_kind_and_cannot_change():
    window = (269, 274, -40.0, 70.0, -30.0, 80.0)
    mapping = pixland.Mapping(*window)
    assert pixland.Comparison(*window).mapping == mapping
    assert mapping != window and not mapping == mapping.__getstate__() and mapping != None  # noqa: E711
    # A mapping is a dictionary key: a second __setstate__ must not change it under its hash.
    state = mapping.__getstate__()
    mapping.__setstate__(pixland.Mapping(10, 10, 0.0, 1.0, 0.0, 1.0).__getstate__())
    assert mapping.__getstate__() == state


class Forged:
    """Pickles as a Mapping whose state is whatever it is given (with protocol 1: from protocol 2
    on, pickle would check that the object is a Mapping already)."""

    def __init__(self, state):
        self.state = state

    def __reduce__(self):
        return copyreg.__newobj__, (pixland.Mapping,), self.state


GOOD = (2.4454545454545453, 2.4909090909090907, bytes.fromhex("872fbae8a243"), bytes.fromhex("885d74d14547"))


@pytest.mark.parametrize("state, error", [
    (list(GOOD), TypeError),
    (GOOD[:3], ValueError),
    (GOOD + (b"",), ValueError),
    ((2, *GOOD[1:]), TypeError),
    ((GOOD[0], "2.5", *GOOD[2:]), TypeError),
    ((math.nan, *GOOD[1:]), ValueError),
    ((GOOD[0], -math.inf, *GOOD[2:]), ValueError),
    ((*GOOD[:2], bytearray(GOOD[2]), GOOD[3]), TypeError),
    ((*GOOD[:2], GOOD[2].hex(), GOOD[3]), TypeError),
    ((*GOOD[:2], GOOD[2][:5], GOOD[3]), ValueError),
    ((*GOOD[:3], GOOD[3] + b"\0"), ValueError),
    # Exponent byte 0 is zero: the program stores it as six zero bytes and nothing else.
    ((*GOOD[:2], bytes.fromhex("000000000080"), GOOD[3]), ValueError),
    ((*GOOD[:3], bytes.fromhex("000100000000")), ValueError),
], ids=repr)
def test_unpickling_refuses_a_state_no_window_makes(state, error):
    payload = pickle.dumps(Forged(state), 1)
    with pytest.raises(error):
        pickle.loads(payload)


def test_a_forged_state_of_a_real_window_unpickles():
    mapping = pickle.loads(pickle.dumps(Forged(GOOD), 1))
    assert mapping == pixland.Mapping(269, 274, -40, 70, -30, 80)
    assert (mapping.screen_x(50), mapping.screen_y(25)) == (220, 136)
    zero = pickle.loads(pickle.dumps(Forged((0.0, -0.0, bytes(6), bytes(6))), 1))
    assert outcomes(zero, [0.0, 1e300, math.nan]) == [(0, 0), (0, 0), (pixland.InvalidOp, pixland.InvalidOp)]
