#pragma once
// The parts of the module, each added by its own file.

#include <pybind11/pybind11.h>

namespace math_lib_python {

void add_records(pybind11::module_& m);
void add_notation_error(pybind11::module_& m);
void add_operations(pybind11::module_& m);
void add_format(pybind11::module_& m);
void add_reasons(pybind11::module_& m);
void add_operators(pybind11::module_& m);
// After add_operations, whose functions it puts a faster entry before.
void add_fast_calls(pybind11::module_& m);
// Last: the functions that pybind11 made, bound to the module.
void name_functions(pybind11::module_& m);

}  // namespace math_lib_python
