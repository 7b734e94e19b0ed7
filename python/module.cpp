// import math_lib: the library's values, records and operations, under their C++ names.

#include "casters.hpp"
#include "docs.hpp"
#include "math_lib/constants.hpp"
#include "module_parts.hpp"

PYBIND11_MODULE(math_lib, m) {
    m.doc() = math_lib_python::docs::module;
    m.attr("__version__") = MATH_LIB_VERSION;  // the project's, from CMake
    m.attr("max_whole_bits") = math_lib::max_whole_bits;
    // The library's constants, the bits a C++ program takes (the module's doc names them).
    m.attr("pi") = math_lib::pi;
    m.attr("e") = math_lib::e;
    // The records first: the operations' signatures name them.
    math_lib_python::add_records(m);
    math_lib_python::add_notation_error(m);
    math_lib_python::add_operations(m);
    math_lib_python::add_fast_calls(m);
    math_lib_python::add_format(m);
    math_lib_python::add_reasons(m);
    math_lib_python::add_operators(m);
    math_lib_python::name_functions(m);
}
