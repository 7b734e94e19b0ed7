// The classes NatExp, Root and Logarithm: the library's records, read-only, compared, hashed and
// written as the library does.

#include <cmath>
#include <string>
#include <type_traits>

#include "casters.hpp"
#include "docs.hpp"
#include "module_parts.hpp"

namespace math_lib_python {

namespace {

using math_lib::Number;

// A field as Python source that evaluates to it: float('inf') and float('nan') (with its sign) for
// what repr() writes as bare words, and a whole beyond Python's limit on decimal literals in hexadecimal.
std::string field_source(const Number& n) {
    if (const double* d = std::get_if<double>(&n)) {
        if (std::isnan(*d)) return std::signbit(*d) ? "-float('nan')" : "float('nan')";
        if (std::isinf(*d)) return *d > 0 ? "float('inf')" : "float('-inf')";
        return py::repr(py::float_(*d));
    }
    const auto& w = std::get<math_lib::Whole>(n);
    // 13,000 bits are under 4,000 decimal digits, within the 4,300 that Python reads by default.
    const py::object i = int_from_whole(w);
    if (w.bit_length() <= 13'000) return py::repr(i);
    return py::str(py::module_::import("builtins").attr("hex")(i));
}

template <class Record>
void add_common(py::class_<Record>& c, const char* name, const char* numerical_doc) {
    c.def(
        "numerical",
        [](const Record& r) -> py::object {
            const std::optional<double> v = r.numerical();
            if (!v) return py::none();
            return py::float_(*v);
        },
        numerical_doc);
    c.def(
        "__eq__",
        [](const Record& a, py::handle b) -> py::object {
            if (!py::isinstance<Record>(b)) return py::reinterpret_borrow<py::object>(Py_NotImplemented);
            return py::bool_(a == b.cast<const Record&>());
        },
        py::is_operator());
    c.def("__hash__", [](const Record& r) { return math_lib::hash_value(math_lib::Value(r)); });
    c.def("__str__", [](const Record& r) { return math_lib::to_string(math_lib::Value(r)); });
    c.def("__repr__", [name](const Record& r) {
        std::string s = std::string("math_lib.") + name + "(" + field_source(r.val);
        if constexpr (std::is_same_v<Record, math_lib::Logarithm>) s += ", " + field_source(r.base);
        return s + ", " + field_source(r.pwr) + ")";
    });
    // A record crosses by value, as the library's do: a copy has nothing to share.
    c.def("__copy__", [](const Record& r) { return r; });
    c.def("__deepcopy__", [](const Record& r, py::handle) { return r; });
    // Pickled as its constructor's call: the class by name and the fields, which pickle exactly.
    c.def("__reduce__", [](py::handle self) {
        const auto& r = self.cast<const Record&>();
        py::tuple fields;
        if constexpr (std::is_same_v<Record, math_lib::Logarithm>)
            fields = py::make_tuple(r.val, r.base, r.pwr);
        else
            fields = py::make_tuple(r.val, r.pwr);
        return py::make_tuple(py::type::handle_of(self), fields);
    });
}

}  // namespace

void add_records(py::module_& m) {
    using math_lib::Whole;
    py::class_<math_lib::NatExp> nat_exp(m, "NatExp", docs::nat_exp);
    nat_exp.def(py::init<Number, Number>(), py::arg("val") = Number(Whole(1)),
                py::arg("pwr") = Number(Whole(1)));
    nat_exp.def_property_readonly("val", [](const math_lib::NatExp& r) { return r.val; });
    nat_exp.def_property_readonly("pwr", [](const math_lib::NatExp& r) { return r.pwr; });
    add_common(nat_exp, "NatExp", docs::nat_exp_numerical);

    py::class_<math_lib::Root> root(m, "Root", docs::root_record);
    root.def(py::init<Number, Number>(), py::arg("val") = Number(Whole(1)),
             py::arg("pwr") = Number(Whole(1)));
    root.def_property_readonly("val", [](const math_lib::Root& r) { return r.val; });
    root.def_property_readonly("pwr", [](const math_lib::Root& r) { return r.pwr; });
    add_common(root, "Root", docs::root_numerical);

    py::class_<math_lib::Logarithm> logarithm(m, "Logarithm", docs::logarithm);
    logarithm.def(py::init<Number, Number, Number>(), py::arg("val") = Number(Whole(1)),
                  py::arg("base") = Number(Whole(2)), py::arg("pwr") = Number(Whole(1)));
    logarithm.def_property_readonly("val", [](const math_lib::Logarithm& r) { return r.val; });
    logarithm.def_property_readonly("base", [](const math_lib::Logarithm& r) { return r.base; });
    logarithm.def_property_readonly("pwr", [](const math_lib::Logarithm& r) { return r.pwr; });
    add_common(logarithm, "Logarithm", docs::logarithm_numerical);
}

}  // namespace math_lib_python
