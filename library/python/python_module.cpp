// SPDX-License-Identifier: MIT
// The Python module pixland: libpixland's C interface for numbers and numpy arrays. Every batch
// is one call of the C interface on the array's contiguous float64 data, with the interpreter's
// lock released while it runs; no Python loop anywhere.

#include "python_errors.h"

#include <pixland/pixland.h>

#include <pybind11/numpy.h>
#include <pybind11/pybind11.h>

#include <cmath>
#include <cstring>
#include <string>
#include <vector>

namespace py = pybind11;
using pixland_python::Check;

namespace {

// Any array-like of numbers as contiguous float64: lists, ints, float32 and strided views are
// converted (a copy), a contiguous float64 array is used as it is.
using TDoubles = py::array_t<double, py::array::c_style | py::array::forcecast>;
using TBytes = py::array_t<std::uint8_t, py::array::c_style | py::array::forcecast>;

// A zero-dimensional array gives an empty vector, and an array made from that is zero-dimensional
// again, so results keep the input's shape in this case too.
std::vector<py::ssize_t> ShapeOf(const py::array& Array)
{
    return std::vector<py::ssize_t>(Array.shape(), Array.shape() + Array.ndim());
}

using TBatch = size_t (*)(const pixland_mapping*, size_t, const double*, int32_t*, int*);

// Runs one of the two mapping batches over an array of any shape. TDoubles guarantees contiguous
// data in C order and the new arrays have the same order, so one flat index serves all three: for
// an input of shape (2, 3), Count is 6 and element [1, 2] is number 5 in Values, Pixels and Errors
// alike.
py::tuple Convert(const pixland_mapping& Mapping, const TDoubles& Values, TBatch Batch)
{
    py::array_t<std::int32_t> Pixels(ShapeOf(Values));
    py::array_t<int> Errors(ShapeOf(Values));
    // The size and the raw pointers are fetched before the lock is released, because the array
    // objects belong to Python and may be used only while it is held.
    const auto Count = static_cast<size_t>(Values.size());
    const double* const In = Values.data();
    std::int32_t* const Out = Pixels.mutable_data();
    int* const Codes = Errors.mutable_data();
    {
        // The braces end the release before make_tuple creates a Python object. Nothing inside
        // them may touch Python or call Check, which would build an exception without the lock.
        const py::gil_scoped_release Release;
        // The returned number of failures is dropped, as the caller gets a code for each element
        // in Errors.
        Batch(&Mapping, Count, In, Out, Codes);
    }
    return py::make_tuple(Pixels, Errors);
}

using TCompareBatch = size_t (*)(const pixland_comparison*, size_t, const double*, pixland_pixels*);

// The counterpart of Convert for comparisons: error codes and flags are fields of each
// pixland_pixels, so one structured array holds the whole result. Creating that array needs the
// dtype registered at the start of the module's initialisation.
py::array_t<pixland_pixels> CompareAll(const pixland_comparison& Comparison, const TDoubles& Values,
                                       TCompareBatch Batch)
{
    py::array_t<pixland_pixels> Result(ShapeOf(Values));
    const auto Count = static_cast<size_t>(Values.size());
    const double* const In = Values.data();
    pixland_pixels* const Out = Result.mutable_data();
    {
        const py::gil_scoped_release Release;
        Batch(&Comparison, Count, In, Out);
    }
    return Result;
}

// The dict for a single coordinate. The has_double and has_exact flags are not passed on as keys;
// they decide between a number and None.
py::dict PixelsDict(const pixland_pixels& Pixels)
{
    py::dict Result;
    Result["pixel"] = Pixels.pixel;
    Result["error"] = Pixels.error;
    // Both branches of the conditional need one common type, hence the py::object around the int.
    // Without the flag the number must not be taken for a pixel, so None stands in its place.
    Result["double_pixel"] = Pixels.has_double ? py::object(py::int_(Pixels.double_pixel)) : py::none();
    Result["exact_pixel"] = Pixels.has_exact ? py::object(py::int_(Pixels.exact_pixel)) : py::none();
    return Result;
}

// The length is given explicitly because zero bytes are ordinary content: 200 is 88 00 00 00 00 48
// and would end after one byte if it were read as a C string.
py::bytes BytesOf(const unsigned char (&Stored)[6])
{
    return py::bytes(reinterpret_cast<const char*>(Stored), 6);
}

// Six bytes from any bytes-like object (bytes, bytearray, memoryview, a 1-D uint8 array of 6).
bool SixBytes(const py::object& Object, unsigned char (&Bytes)[6])
{
    // False means only that the object is not of this kind, so the caller can try another reading.
    // The check comes before request(), which would raise for an object without a buffer.
    if (!PyObject_CheckBuffer(Object.ptr())) return false;
    const py::buffer_info Info = py::reinterpret_borrow<py::buffer>(Object).request();
    // The stride must be 1 because memcpy reads six neighbouring bytes. A view with a step, such
    // as every second byte of a longer buffer, is turned down here, and real6_from_bytes then
    // raises ValueError for it, as it is one-dimensional.
    if (Info.ndim != 1 || Info.itemsize != 1 || Info.size != 6 || Info.strides[0] != 1) return false;
    std::memcpy(Bytes, Info.ptr, 6);
    return true;
}

// A mapping's pickled state is what the program stores of a window: (scale_x, scale_y, offset_x,
// offset_y), the scales as floats and the offsets as their six bytes, so that a copy converts every
// point bit for bit as the original does.
py::tuple StateOf(const pixland_mapping& Mapping)
{
    // Pickling, __reduce__ and __hash__ all use this tuple, and MappingOfState reads it by
    // position, so the order must stay the same in both. Changing it would also make pickles
    // already written unreadable or wrong.
    return py::make_tuple(Mapping.scale_x, Mapping.scale_y, BytesOf(Mapping.offset_x), BytesOf(Mapping.offset_y));
}

// A scale the program can store: a finite double (a window whose scale is none raises Overflow).
double StoredScale(const py::handle& Value, const char* Name)
{
    // PyFloat_AS_DOUBLE does no checking of its own, so the type is tested first. Subclasses of
    // float pass, numpy.float64 among them; an int is refused.
    if (!PyFloat_Check(Value.ptr())) throw py::type_error(std::string("a Mapping's ") + Name + " must be a float");
    const double Scale = PyFloat_AS_DOUBLE(Value.ptr());
    if (!std::isfinite(Scale)) throw py::value_error(std::string("a Mapping's ") + Name + " must be finite");
    return Scale;
}

// An offset the program can store: six bytes, and zero only as six zero bytes (the one pattern of
// exponent byte 0 that the program writes).
void StoredOffset(const py::handle& Value, const char* Name, unsigned char (&Offset)[6])
{
    if (!PyBytes_Check(Value.ptr())) throw py::type_error(std::string("a Mapping's ") + Name + " must be bytes");
    // The exact length has to be known before the copy, which reads six bytes whatever the object
    // holds.
    if (PyBytes_GET_SIZE(Value.ptr()) != 6)
        throw py::value_error(std::string("a Mapping's ") + Name + " must be 6 bytes");
    std::memcpy(Offset, PyBytes_AS_STRING(Value.ptr()), 6);
    const unsigned char Zero[6] = {};
    // Bytes such as 00 00 00 00 00 80 read as zero too, but would differ from six zero bytes in
    // SameState and in the hash. Refusing them keeps one pattern for each value, which both rely
    // on.
    if (Offset[0] == 0 && std::memcmp(Offset, Zero, 6) != 0)
        throw py::value_error(std::string("a Mapping's ") + Name + " is no stored six-byte real");
}

// The inverse of StateOf, called for __setstate__. Each part is checked as it is read and a
// failure throws, so a mapping is returned only when all four parts are good.
pixland_mapping MappingOfState(const py::tuple& State)
{
    // The size comes first, since the lines below index the tuple up to 3.
    if (State.size() != 4) throw py::value_error("a Mapping's state is (scale_x, scale_y, offset_x, offset_y)");
    pixland_mapping Mapping{};
    Mapping.scale_x = StoredScale(State[0], "scale_x");
    Mapping.scale_y = StoredScale(State[1], "scale_y");
    StoredOffset(State[2], "offset_x", Mapping.offset_x);
    StoredOffset(State[3], "offset_y", Mapping.offset_y);
    return Mapping;
}

// Equal stored states: the scales as numbers (0.0 and -0.0 convert every point alike), the offsets
// byte for byte (each value has one pattern).
bool SameState(const pixland_mapping& A, const pixland_mapping& B)
{
    // This must agree with __hash__, which hashes StateOf's tuple: Python gives 0.0 and -0.0 the
    // same hash, and equal bytes hash alike, so equal mappings have equal hashes.
    return A.scale_x == B.scale_x && A.scale_y == B.scale_y && std::memcmp(A.offset_x, B.offset_x, 6) == 0 &&
           std::memcmp(A.offset_y, B.offset_y, 6) == 0;
}

// The example's columns can be followed by hand: the x scale is 269 / 110, about 2.44545, and the
// offset is 40 times that, about 97.818. User x 50 gives 97.818 + 122.273 = 220.09, so column 220;
// -20 gives 97.818 - 48.909 = 48.909, which truncates to 48.
const char* const ModuleDoc =
    R"(Land points given in user coordinates on the pixels where the program pixland lands them.

The program maps a user window (y growing upwards) onto an image of width x height pixels: the
window's left edge lands on column 0 and its right edge on column width, its top edge on row 0 and
its bottom edge on row height. The scales are stored as doubles, the offsets as six-byte reals,
and every pixel is an 80-bit extended sum truncated toward zero. This module is the program's own
code (libpixland), whatever the process's floating-point state.

    >>> import pixland, numpy as np
    >>> m = pixland.Mapping(269, 274, -40, 70, -30, 80)
    >>> m.screen_x(50), m.screen_y(25)
    (220, 136)
    >>> columns, errors = m.screen_xs(np.array([-20.0, 1e300]))
    >>> columns.tolist(), errors.tolist()
    ([48, 0], [0, 2])

Errors are pixland.Error (an ArithmeticError) and its subclasses ZeroDivide, InvalidOp and
Overflow, each with the program's text; batches never raise for one element but return its
error code (pixland.INVALID_OP, ...) beside the pixels.)";

} // namespace

// The extension of the package pixland (pixland/__init__.py takes its names).
PYBIND11_MODULE(_pixland, Module)
{
    Module.doc() = ModuleDoc;
    // Describes the C struct's fields to numpy under these names, which become the field names
    // scripts use. It has to run before CompareAll makes its first array of the struct.
    PYBIND11_NUMPY_DTYPE(pixland_pixels, pixel, error, double_pixel, exact_pixel, has_double, has_exact);
    // Check uses the class pointers that this call fills, so it comes before anything a script
    // could call.
    pixland_python::AddErrors(Module);
    Module.attr("__version__") = pixland_version();
    Module.attr("arithmetic") = pixland_arithmetic();
    // These are the same numbers that stand in a batch's error array and in .code, so a script can
    // select elements with errors == pixland.INVALID_OP.
    Module.attr("OK") = PIXLAND_OK;
    Module.attr("ZERO_DIVIDE") = PIXLAND_ZERO_DIVIDE;
    Module.attr("INVALID_OP") = PIXLAND_INVALID_OP;
    Module.attr("OVERFLOW") = PIXLAND_OVERFLOW;

    Module.def("error_text", &pixland_error_text, py::arg("code"),
               "The program's text for an error code: 'Floating point division by zero' (ZERO_DIVIDE),\n"
               "'Invalid floating point operation' (INVALID_OP), 'Floating point overflow' (OVERFLOW);\n"
               "'' for OK and 'Unknown error' for any other code.");

    // The C struct itself is the bound type, so the methods hand its address straight to the C
    // interface. Comparison's mapping property returns this type as well, and needs it registered
    // to convert the result.
    py::class_<pixland_mapping> MappingClass(Module, "Mapping",
                                             R"(One user window on an image, as the program's SetUserWindow makes it.

Mapping(width, height, xmin, xmax, ymin, ymax): the window xmin ... xmax, ymin ... ymax on an
image of width x height pixels. The scales are stored as doubles and the offsets as six-byte
reals. Raises ZeroDivide for equal bounds on an axis of non-zero size, InvalidOp for equal bounds
on an axis of size 0, Overflow for a scale beyond a double or an offset of 2**127 or more (the x
scale first, then the y scale, the x offset and the y offset). Reversed bounds are no error: that
axis runs the other way.

Mappings are values: equal (==) when their stored scales and offsets are, as the same size and
window make them, hashable, and pickled as that stored state.)");
    // With py::is_operator a comparison with a foreign type yields NotImplemented instead of a
    // TypeError, so a mapping == 5 is simply False. pybind11 makes a class that defines only
    // __eq__ unhashable, hence the explicit __hash__.
    MappingClass
        .def(py::init([](int Width, int Height, double XMin, double XMax, double YMin, double YMax) {
                 // The struct is filled by pixland_mapping_set; if that fails, Check throws before
                 // the return and no Python object gets a half-set mapping.
                 pixland_mapping Mapping;
                 Check(pixland_mapping_set(&Mapping, Width, Height, XMin, XMax, YMin, YMax));
                 return Mapping;
             }),
             py::arg("width"), py::arg("height"), py::arg("xmin"), py::arg("xmax"), py::arg("ymin"), py::arg("ymax"))
        .def(
            "screen_x",
            [](const pixland_mapping& Mapping, double X) {
                std::int32_t Column = 0;
                // Check throws on failure, so the 0 that Column starts with is never returned in
                // place of an error; only the batches report a failed coordinate as 0.
                Check(pixland_screen_x(&Mapping, X, &Column));
                return Column;
            },
            py::arg("x"),
            "The pixel column of user x: offset_x + scale_x * x in 80-bit extended precision, truncated\n"
            "toward zero, an int. Raises InvalidOp outside the 32-bit range and for a NaN.")
        .def(
            "screen_y",
            [](const pixland_mapping& Mapping, double Y) {
                std::int32_t Row = 0;
                Check(pixland_screen_y(&Mapping, Y, &Row));
                return Row;
            },
            py::arg("y"),
            "The pixel row of user y: offset_y - scale_y * y in 80-bit extended precision, truncated\n"
            "toward zero, an int. Raises InvalidOp outside the 32-bit range and for a NaN.")
        .def(
            "screen_xs",
            [](const pixland_mapping& Mapping, const TDoubles& Xs) { return Convert(Mapping, Xs, pixland_screen_xs); },
            py::arg("xs"),
            "The columns of many user x at once: (columns, errors), two numpy int32 arrays of the\n"
            "input's shape. xs is any array-like of numbers (converted to float64). A coordinate that\n"
            "fails gets column 0 and its error code (INVALID_OP), the others 0 (OK); nothing is raised.")
        .def(
            "screen_ys",
            [](const pixland_mapping& Mapping, const TDoubles& Ys) { return Convert(Mapping, Ys, pixland_screen_ys); },
            py::arg("ys"), "The rows of many user y at once: (rows, errors), as screen_xs gives columns.")
        .def_property_readonly(
            "scale_x", [](const pixland_mapping& Mapping) { return Mapping.scale_x; },
            "Pixels per user unit along x, as stored (a double).")
        .def_property_readonly(
            "scale_y", [](const pixland_mapping& Mapping) { return Mapping.scale_y; },
            "Pixels per user unit along y, as stored (a double).")
        .def_property_readonly(
            "offset_x", [](const pixland_mapping& Mapping) { return BytesOf(Mapping.offset_x); },
            "The column of user x = 0: the six bytes of its six-byte real (real6_from_bytes reads it).")
        .def_property_readonly(
            "offset_y", [](const pixland_mapping& Mapping) { return BytesOf(Mapping.offset_y); },
            "The row of user y = 0: the six bytes of its six-byte real (real6_from_bytes reads it).")
        .def("__repr__",
             [](const pixland_mapping& Mapping) {
                 // The offsets are decoded for display, as their raw bytes would tell a reader
                 // little. Python's own float repr is used for all four numbers, as it gives
                 // enough digits to restore each double exactly.
                 double OffsetX = 0, OffsetY = 0;
                 pixland_real6_from_bytes(Mapping.offset_x, &OffsetX);
                 pixland_real6_from_bytes(Mapping.offset_y, &OffsetY);
                 return "<pixland.Mapping scale_x=" + py::repr(py::float_(Mapping.scale_x)).cast<std::string>() +
                        " scale_y=" + py::repr(py::float_(Mapping.scale_y)).cast<std::string>() +
                        " offset_x=" + py::repr(py::float_(OffsetX)).cast<std::string>() +
                        " offset_y=" + py::repr(py::float_(OffsetY)).cast<std::string>() + ">";
             })
        .def(
            "__eq__", [](const pixland_mapping& A, const pixland_mapping& B) { return SameState(A, B); },
            py::is_operator())
        .def(
            "__ne__", [](const pixland_mapping& A, const pixland_mapping& B) { return !SameState(A, B); },
            py::is_operator())
        .def("__hash__", [](const pixland_mapping& Mapping) { return py::hash(StateOf(Mapping)); })
        .def(py::pickle([](const pixland_mapping& Mapping) { return StateOf(Mapping); }, &MappingOfState))
        // Every protocol through __new__ and __setstate__: protocols 0 and 1 would otherwise make
        // the instance as copyreg makes a plain object's, which a pybind11 class cannot survive.
        .def("__reduce__", [](const py::object& Self) {
            // copyreg.__newobj__ calls the class's __new__ alone, which leaves an instance without
            // its C++ value; unpickling then passes the state to __setstate__, and MappingOfState
            // supplies that value. Taking the type from Self rather than naming Mapping keeps the
            // class of a Python subclass.
            return py::make_tuple(py::module_::import("copyreg").attr("__newobj__"), py::make_tuple(py::type::of(Self)),
                                  StateOf(Self.cast<const pixland_mapping&>()));
        });

    // pybind11 tries overloads in the order they are defined, first without implicit conversions
    // and then with them. A Python float is therefore taken here, while a list, which has no
    // conversion to double, goes on to the array overload below.
    Module.def(
        "user_coordinate",
        [](double Value) {
            double Stored = 0;
            Check(pixland_user_coordinate(Value, &Stored));
            return Stored;
        },
        py::arg("value"));
    Module.def(
        "user_coordinate",
        [](const TDoubles& Values) {
            py::array_t<double> Stored(ShapeOf(Values));
            const double* const In = Values.data();
            double* const Out = Stored.mutable_data();
            int First = PIXLAND_OK;
            // Stops at the first failing element, leaving the rest of Stored unwritten. That is
            // harmless only because Check then throws and the array is dropped. For an empty input
            // the loop does not run, First stays PIXLAND_OK and an empty array is returned.
            for (py::ssize_t I = 0; I < Values.size() && First == PIXLAND_OK; ++I)
                First = pixland_user_coordinate(In[I], &Out[I]);
            Check(First);
            return Stored;
        },
        py::arg("value"),
        "The value a user coordinate holds once the program has stored it as a six-byte real: rounded\n"
        "to 40 significant bits, a tie away from zero, 0 below 2**-128. A number gives a float, an\n"
        "array-like a float64 array of its shape. Raises Overflow from 2**127 on (infinities too) and\n"
        "InvalidOp for a NaN (for an array, the first failing element's error).");

    // Takes any object and sorts it out itself instead of using overloads: six bytes in one
    // dimension give a float, and whatever converts to an (n, 6) array gives an array. So a uint8
    // array of shape (6,) returns a float, but one of shape (1, 6) an array of one value.
    Module.def(
        "real6_from_bytes",
        [](const py::object& Bytes) -> py::object {
            unsigned char Six[6];
            if (SixBytes(Bytes, Six)) {
                // For 88 00 00 00 00 48 the exponent is 136 - 129 = 7, byte 5 gives the fraction
                // 72 / 128 = 0.5625 with the sign bit clear, and 1.5625 x 128 is 200.
                double Value = 0;
                pixland_real6_from_bytes(Six, &Value);
                return py::float_(Value);
            }
            // ensure returns an empty handle and clears Python's error when the conversion fails,
            // so !Rows must be tested before ndim and shape are asked for.
            const TBytes Rows = TBytes::ensure(Bytes);
            if (!Rows || Rows.ndim() != 2 || Rows.shape(1) != 6)
                throw py::value_error("real6_from_bytes takes 6 bytes or an (n, 6) uint8 array");
            py::array_t<double> Values(Rows.shape(0));
            const std::uint8_t* const In = Rows.data();
            double* const Out = Values.mutable_data();
            for (py::ssize_t I = 0; I < Rows.shape(0); ++I)
                pixland_real6_from_bytes(In + 6 * I, &Out[I]);
            return Values;
        },
        py::arg("data"),
        "The value of a six-byte real as old data files hold it: byte 0 the exponent biased by 129 (0\n"
        "means zero), bytes 1 to 5 a 39-bit fraction, least significant byte first, below an implicit\n"
        "leading 1, the sign the top bit of byte 5. 6 bytes (bytes, bytearray, memoryview) give a\n"
        "float, an (n, 6) uint8 array a float64 array of n values. Every pattern is a value.\n\n"
        "    >>> pixland.real6_from_bytes(bytes.fromhex('880000000048'))\n    200.0");

    // The number overload comes before the array one for the same reason as in user_coordinate.
    Module.def(
        "real6_to_bytes",
        [](double Value) {
            unsigned char Six[6];
            // Six is uninitialised until this succeeds, so the check has to come before BytesOf
            // reads it. For -20 the exponent byte is 129 + 4 = 133 (85) and byte 5 is the sign bit
            // plus 0.25 x 128 = 32 (a0), since 20 is 1.25 x 16.
            Check(pixland_real6_to_bytes(Value, Six));
            return BytesOf(Six);
        },
        py::arg("value"));
    Module.def(
        "real6_to_bytes",
        [](const TDoubles& Values) {
            std::vector<py::ssize_t> Shape = ShapeOf(Values);
            Shape.push_back(6);
            py::array_t<std::uint8_t> Rows(Shape);
            const double* const In = Values.data();
            std::uint8_t* const Out = Rows.mutable_data();
            int First = PIXLAND_OK;
            // Values.size() counts numbers, not bytes. As in user_coordinate, a failure leaves the
            // later rows unwritten, and Check throws before they can be returned.
            for (py::ssize_t I = 0; I < Values.size() && First == PIXLAND_OK; ++I)
                First = pixland_real6_to_bytes(In[I], Out + 6 * I);
            Check(First);
            return Rows;
        },
        py::arg("value"),
        "A value as the six bytes of a six-byte real, rounded as user_coordinate rounds it: a number\n"
        "gives 6 bytes, an array-like of shape S a uint8 array of shape S + (6,). Raises Overflow\n"
        "from 2**127 on and InvalidOp for a NaN (for an array, the first failing element's error).\n\n"
        "    >>> pixland.real6_to_bytes(-20).hex()\n    '8500000000a0'");

    // The example shows a point on the border between two pixels: the y scale is 274 / 110 and the
    // offset 80 times that, so y = 25 lies at 55 x 274 / 110, exactly 137. The program's sum, with
    // its rounded scale and offset, falls just short of 137 and truncates to 136, while the other
    // two reach 137.
    py::class_<pixland_comparison> ComparisonClass(
        Module, "Comparison", R"(One user window on one image in three arithmetics, as pixland-explain compares them.

Comparison(width, height, xmin, xmax, ymin, ymax): the program's mapping (as Mapping), a port's in
IEEE doubles (scales, offsets, products and sums each rounded to a double, no fused multiply-add,
no six-byte offsets) and exact rational arithmetic. Mapping's errors; InvalidOp besides for a
negative size or a bound that is not finite.

compare_xs and compare_ys return numpy structured arrays of the input's shape with the fields
pixel (int32, the program's, 0 on an error), error (its code), double_pixel and exact_pixel (int64),
has_double and has_exact (non-zero where those pixels exist: a port's sum must be finite and below
2**63, exact arithmetic's pixel below 2**53).

    >>> c = pixland.Comparison(269, 274, -40, 70, -30, 80)
    >>> r = c.compare_ys([25.0])
    >>> int(r['pixel'][0]), int(r['double_pixel'][0]), int(r['exact_pixel'][0])
    (136, 137, 137))");
    ComparisonClass
        .def(py::init([](int Width, int Height, double XMin, double XMax, double YMin, double YMax) {
                 pixland_comparison Comparison;
                 // As in Mapping's constructor, a failure throws before the struct is handed to
                 // Python.
                 Check(pixland_comparison_set(&Comparison, Width, Height, XMin, XMax, YMin, YMax));
                 return Comparison;
             }),
             py::arg("width"), py::arg("height"), py::arg("xmin"), py::arg("xmax"), py::arg("ymin"), py::arg("ymax"))
        .def(
            "compare_x",
            [](const pixland_comparison& Comparison, double X) {
                pixland_pixels Pixels;
                // There is no Check here on purpose: the program's error travels in the dict, so
                // the pixels of the other two arithmetics can still be seen when the program has
                // none.
                pixland_compare_x(&Comparison, X, &Pixels);
                return PixelsDict(Pixels);
            },
            py::arg("x"),
            "The column of user x in the three arithmetics: a dict of pixel, error, double_pixel and\n"
            "exact_pixel (None where that arithmetic has no pixel). Never raises.")
        .def(
            "compare_y",
            [](const pixland_comparison& Comparison, double Y) {
                pixland_pixels Pixels;
                pixland_compare_y(&Comparison, Y, &Pixels);
                return PixelsDict(Pixels);
            },
            py::arg("y"), "The row of user y in the three arithmetics, as compare_x gives a column.")
        .def(
            "compare_xs",
            [](const pixland_comparison& Comparison, const TDoubles& Xs) {
                // Fails no element by raising: each record carries its own error code and flags,
                // to be read before its pixels.
                return CompareAll(Comparison, Xs, pixland_compare_xs);
            },
            py::arg("xs"), "The columns of many user x in the three arithmetics: a structured array (see the class).")
        .def(
            "compare_ys",
            [](const pixland_comparison& Comparison, const TDoubles& Ys) {
                return CompareAll(Comparison, Ys, pixland_compare_ys);
            },
            py::arg("ys"), "The rows of many user y in the three arithmetics: a structured array (see the class).")
        .def_property_readonly(
            "mapping", [](const pixland_comparison& Comparison) { return Comparison.mapping; },
            "The program's mapping of the window (a Mapping).");

    // The classes are the package's: pickles and reprs name pixland.Mapping, wherever the
    // extension's own file is.
    MappingClass.attr("__module__") = "pixland";
    // Comparison defines no pickling, so for this class the name matters only where Python shows
    // the type, as in its default repr.
    ComparisonClass.attr("__module__") = "pixland";
}
