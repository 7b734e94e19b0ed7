#pragma once
// How values cross between Python and the library, exactly: an int is a Whole (without text, and
// without the heap when it fits 64 bits), a float a real with every bit, a str a Text, and the
// records their classes. bool is refused, as the library refuses it: True is no number.

#include <pybind11/pybind11.h>

#include <string>
#include <string_view>

#include "math_lib/operations.hpp"

namespace math_lib_python {

namespace py = pybind11;

// The value of a Python int (not a bool); OverflowError beyond math_lib.max_whole_bits.
[[nodiscard]] math_lib::Whole whole_from_int(PyObject* src);
// The same into `out`, reusing the heap block a large value there holds where the int is large
// too: converting ints of a similar size again and again then allocates nothing.
void assign_int(PyObject* src, math_lib::Whole& out);
[[nodiscard]] py::object int_from_whole(const math_lib::Whole& w);

// A str as the library reads text: UTF-8, with the lone surrogates U+DC80..U+DCFF that Python's
// "surrogateescape" makes of undecodable bytes (as os.fsdecode does) turned back into those bytes,
// and any other lone surrogate written as its three bytes, as "surrogatepass" writes it: no str is
// refused. A Text back as a str: its undecodable bytes as surrogateescape gives them, but the three
// bytes of a surrogate outside U+DC80..U+DCFF as that surrogate, so that every str with lone
// surrogates crosses back as itself, but for one made of the surrogateescapes of such three bytes
// ("\udced\udca0\udc80", which comes back as "\ud800").
[[nodiscard]] std::string text_from_str(PyObject* src);
[[nodiscard]] py::str str_from_text(std::string_view text);
// The number of characters of the str that `text_from_str` made `bytes` of `text` from.
[[nodiscard]] std::size_t characters_in(std::string_view text, std::size_t bytes);

[[nodiscard]] py::object to_python(const math_lib::Number& n);
[[nodiscard]] py::object to_python(const math_lib::Value& v);
// A result of the library: None for no result.
[[nodiscard]] py::object to_python(const std::optional<math_lib::Value>& v);

// What Python object a value or Number was given as, for a refusal: "a bool", "a list".
[[noreturn]] void refuse(py::handle src, const char* accepted);

}  // namespace math_lib_python

namespace pybind11::detail {

// Arguments: pybind11 calls load() for each, and a refusal raises TypeError (or OverflowError)
// naming what was given.
template <>
struct type_caster<math_lib::Number> {
    PYBIND11_TYPE_CASTER(math_lib::Number, const_name("int | float"));
    bool load(handle src, bool convert);
    static handle cast(const math_lib::Number& n, return_value_policy, handle) {
        return math_lib_python::to_python(n).release();
    }
};

template <>
struct type_caster<math_lib::Value> {
    PYBIND11_TYPE_CASTER(math_lib::Value, const_name("int | float | str | NatExp | Root | Logarithm"));
    bool load(handle src, bool convert);
    static handle cast(const math_lib::Value& v, return_value_policy, handle) {
        return math_lib_python::to_python(v).release();
    }
};

}  // namespace pybind11::detail
