// math_lib.format and format() of the records: a value under a format specification, and
// math_lib.FormatSpecError, a ValueError, for a specification the value's kind does not take.

#include <string>

#include "casters.hpp"
#include "module_parts.hpp"

namespace math_lib_python {

namespace {

constexpr const char* format_doc =
    R"doc(A value as a person asks to see it: spec in Python's format specification mini-language.

The text is character for character what format(x, spec) writes for the int, float or str of the
same value: format(1234567.891, ",.2f") is "1,234,567.89", format(255, "#x") "0xff",
format(255, "#_b") "0b1111_1111", format(0.1, ".20f") "0.10000000000000000555" (the exact value
correctly rounded, the same on every machine), format(1234, "010,") "00,001,234". Whole numbers
are exact at any size in b, o, x, X and d; under e, E, f, F, g, G and % they write the nearest
float (FormatSpecError beyond the largest). A str is formatted as to_string quotes it:
format("ab", "^6") is " 'ab' ". A NatExp, Root or Logarithm writes to_string under a spec of
fill, alignment and width alone, format(NatExp(25, -3), ">7") is "  25e-3", and its numerical
value as a float under any other, format(Root(2, 2), ".3f") is "1.414" ("nan" without one). The types n and c are not
taken. Raises FormatSpecError, with Python's reason, for a spec that Python refuses for that
kind of value, and for a width or precision beyond 1,000,000.)doc";

constexpr const char* error_doc =
    "A format specification that the value's kind does not take: the reason Python gives for it.";

// Whole numbers of more bits than this take long enough to write that other threads should run.
constexpr std::size_t long_bits = 4096;

// Only a Whole can count as long: a float, a text or a record gives false whatever it holds. The
// bound itself is excluded, so 4096 bits is false and 4097 is true.
bool is_long(const math_lib::Value& v) {
    const auto* w = std::get_if<math_lib::Whole>(&v);
    return w != nullptr && w->bit_length() > long_bits;
}

// Both math_lib.format and the records' __format__ end here, so the two give the same text and
// raise the same errors for a value.
py::str format_value(const math_lib::Value& v, py::str spec) {
    // Copied out of the Python str while the GIL is held, since the formatting below may run
    // without it and must touch no Python object.
    const std::string s = text_from_str(spec.ptr());
    std::string text;
    if (is_long(v)) {
        // Lives only to the end of this block: the GIL is back, even when format throws, before
        // the str is built or the exception is translated.
        const py::gil_scoped_release unlocked;
        text = math_lib::format(v, s);
    } else {
        text = math_lib::format(v, s);
    }
    return str_from_text(text);
}

template <class Record>
void add_format_method(py::module_& m, const char* name) {
    // The record type must already be on the module, so add_records has to run first; otherwise
    // this lookup raises and the import fails.
    const py::object type = m.attr(name);
    // With is_method the record arrives as self, so Python's own format(x, spec) and f-strings
    // reach format_value.
    type.attr("__format__") =
        py::cpp_function([](const Record& r, py::str spec) { return format_value(math_lib::Value(r), spec); },
                         py::name("__format__"), py::is_method(type),
                         py::sibling(py::getattr(type, "__format__", py::none())), py::arg("spec"));
}

}  // namespace

void add_format(py::module_& m) {
    // The ValueError base lets callers catch a refused specification without knowing this type.
    py::register_exception<math_lib::format_spec_error>(m, "FormatSpecError", PyExc_ValueError)
        .attr("__doc__") = error_doc;
    m.def("format", &format_value, py::arg("val"), py::arg("spec") = "", format_doc);
    add_format_method<math_lib::NatExp>(m, "NatExp");
    add_format_method<math_lib::Root>(m, "Root");
    add_format_method<math_lib::Logarithm>(m, "Logarithm");
}

}  // namespace math_lib_python
