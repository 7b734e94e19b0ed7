// import math_lib: the library's values, records and operations, under their C++ names.

#if __has_include(<malloc.h>)
#include <malloc.h>
#endif

#include "casters.hpp"
#include "docs.hpp"
#include "math_lib/constants.hpp"
#include "module_parts.hpp"

PYBIND11_MODULE(math_lib, m) {
    m.doc() = math_lib_python::docs::module;
#ifdef M_TOP_PAD
    // A call on large ints frees the room of its operands, its result and the int made of it
    // together (500 KB at 1,000,000 bits) when its result is dropped; glibc then gives the top
    // of the heap back to the system, and the next call takes every page of it again, several
    // times the arithmetic. Keeping 1 MiB of free heap instead costs the process that much.
    mallopt(M_TOP_PAD, 1 << 20);
#endif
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
