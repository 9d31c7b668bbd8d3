// SPDX-License-Identifier: MIT
#include "python_errors.h"

#include <pixland/pixland.h>

namespace py = pybind11;

namespace pixland_python {

namespace {

// The classes live as long as the interpreter: the module keeps a reference to each.
PyObject* Error = nullptr;
PyObject* ZeroDivide = nullptr;
PyObject* InvalidOp = nullptr;
PyObject* Overflow = nullptr;

// PyErr_NewExceptionWithDoc splits the dotted name at its last dot, so the class shows as
// pixland.ZeroDivide, not under the name of the extension module _pixland. A null result means
// Python has already set an error, which error_already_set picks up and carries on.
PyObject* NewClass(py::module_& Module, const char* Name, const char* Doc, PyObject* Base)
{
    const std::string Qualified = std::string("pixland.") + Name;
    PyObject* const Class = PyErr_NewExceptionWithDoc(Qualified.c_str(), Doc, Base, nullptr);
    if (!Class) throw py::error_already_set();
    // add_object takes a reference of its own, so the one from PyErr_NewExceptionWithDoc stays
    // with the static pointer, even if a script deletes the module's attribute.
    Module.add_object(Name, py::handle(Class));
    return Class;
}

} // namespace

// Error has to be made first, since it is passed as the base of the other three.
void AddErrors(py::module_& Module)
{
    Error = NewClass(Module, "Error",
                     "The program's floating-point errors, with its texts as str(): a subclass of "
                     "ArithmeticError. Its .code is the C interface's number of the error.",
                     PyExc_ArithmeticError);
    ZeroDivide = NewClass(Module, "ZeroDivide",
                          "\"Floating point division by zero\": a user window with equal bounds on an axis of "
                          "non-zero size.",
                          Error);
    InvalidOp = NewClass(Module, "InvalidOp",
                         "\"Invalid floating point operation\": a pixel outside the 32-bit range, a NaN, equal "
                         "bounds on an axis of size 0.",
                         Error);
    Overflow = NewClass(Module, "Overflow",
                        "\"Floating point overflow\": a scale beyond a double, an offset or a six-byte real of "
                        "2**127 or more.",
                        Error);
}

// Needs the interpreter's lock, as it builds Python objects. A code without a class of its own is
// raised as plain Error.
void Check(int Code)
{
    if (Code == PIXLAND_OK) return;
    PyObject* Class = Error;
    if (Code == PIXLAND_ZERO_DIVIDE) Class = ZeroDivide;
    if (Code == PIXLAND_INVALID_OP) Class = InvalidOp;
    if (Code == PIXLAND_OVERFLOW) Class = Overflow;
    // The instance is built by hand, rather than left to PyErr_SetString, so that .code can be set
    // on it before it is raised.
    const py::object Instance =
        py::reinterpret_steal<py::object>(PyObject_CallFunction(Class, "s", pixland_error_text(Code)));
    if (!Instance) throw py::error_already_set();
    Instance.attr("code") = Code;
    // The error must be set before the throw: error_already_set takes over whatever Python error
    // is pending when it is constructed.
    PyErr_SetObject(Class, Instance.ptr());
    throw py::error_already_set();
}

} // namespace pixland_python
