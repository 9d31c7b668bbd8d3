// SPDX-License-Identifier: MIT
#pragma once
// The module's exceptions: pixland.Error, a subclass of ArithmeticError, and below it
// pixland.ZeroDivide, pixland.InvalidOp and pixland.Overflow, each raised with the program's
// text.

#include <pybind11/pybind11.h>

namespace pixland_python {

// Adds the four classes to the module; once, when it is imported.
void AddErrors(pybind11::module_& Module);

// Raises the class of a result of the C interface other than PIXLAND_OK; returns for PIXLAND_OK.
void Check(int Code);

} // namespace pixland_python
