// SPDX-License-Identifier: MIT
#pragma once
// The module's exceptions: triangle.Error, a subclass of ArithmeticError, and below it
// triangle.ZeroDivide, triangle.InvalidOp and triangle.Overflow, each raised with the program's
// text.

#include <pybind11/pybind11.h>

namespace triangle_python {

// Adds the four classes to the module; once, when it is imported.
void AddErrors(pybind11::module_& Module);

// Raises the class of a result of the C interface other than TRIANGLE_OK; returns for TRIANGLE_OK.
void Check(int Code);

} // namespace triangle_python
