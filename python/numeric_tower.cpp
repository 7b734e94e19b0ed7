#include "numeric_tower.hpp"

#include "casters.hpp"

namespace math_lib_python {

namespace {

// An attribute of a module the program has imported, or none: a Decimal, a Fraction or a numpy
// value exists only once its module is loaded, so none is imported here.
py::object imported(const char* module, const char* name) {
    PyObject* m = PyImport_GetModule(py::str(module).ptr());
    if (m == nullptr) {
        if (PyErr_Occurred()) throw py::error_already_set();
        return py::object();
    }
    const py::object owned = py::reinterpret_steal<py::object>(m);
    return py::getattr(owned, name, py::none());
}

bool is_instance(py::handle src, const char* module, const char* name) {
    const py::object type = imported(module, name);
    if (!type || type.is_none()) return false;
    const int is = PyObject_IsInstance(src.ptr(), type.ptr());
    if (is < 0) throw py::error_already_set();
    return is == 1;
}

bool is_numpy_float(py::handle src) { return is_instance(src, "numpy", "floating"); }

// A float of numpy of at most 64 bits, which a real holds exactly.
bool fits_real(py::handle src) { return src.attr("itemsize").cast<std::size_t>() <= sizeof(double); }

}  // namespace

std::optional<std::string> refusal_reason(py::handle src, bool as_number) {
    if (as_number && is_instance(src, "decimal", "Decimal"))
        return "a Decimal is a NatExp of its digits and exponent, not a record's field: pass int(x) or "
               "float(x)";
    if (is_instance(src, "fractions", "Fraction"))
        return "math_lib takes no Fraction, which no value holds exactly: pass float(x) for the nearest "
               "real, or its numerator and denominator (divide(x.numerator, x.denominator))";
    if (is_instance(src, "numpy", "ndarray"))
        return "math_lib takes one value, not a numpy.ndarray: pass its elements one at a time "
               "(a.tolist() gives ints and floats)";
    if (is_instance(src, "numpy", "bool_")) return "math_lib takes no bool as a number, not numpy.bool_";
    if (is_numpy_float(src) && !fits_real(src))
        return "math_lib takes no numpy." + std::string(py::str(py::type::handle_of(src).attr("__name__"))) +
               ", which has more bits than a float: pass float(x) for the nearest real";
    return std::nullopt;
}

bool load_from_tower(py::handle src, math_lib::Number& out) {
    if (!is_numpy_float(src) || !fits_real(src)) return false;
    out = PyFloat_AsDouble(src.ptr());
    if (PyErr_Occurred()) throw py::error_already_set();
    return true;
}

bool load_from_tower(py::handle src, math_lib::Value& out) {
    if (is_instance(src, "decimal", "Decimal")) {
        // An infinity or a NaN is the real float() makes of it (which refuses a signalling NaN).
        if (!src.attr("is_finite")().cast<bool>()) {
            const py::object real = py::reinterpret_steal<py::object>(PyNumber_Float(src.ptr()));
            if (!real) throw py::error_already_set();
            out = PyFloat_AS_DOUBLE(real.ptr());
            return true;
        }
        // The digits as a whole number: a Decimal built from a tuple is exact, whatever the
        // context's precision, and so is int() of an integral one.
        const py::tuple parts = src.attr("as_tuple")();
        const py::object digits = imported("decimal", "Decimal")(py::make_tuple(parts[0], parts[1], 0));
        const py::object val = py::reinterpret_steal<py::object>(PyNumber_Long(digits.ptr()));
        if (!val) throw py::error_already_set();
        out = math_lib::NatExp(whole_from_int(val.ptr()), whole_from_int(parts[2].ptr()));
        return true;
    }
    math_lib::Number n;
    if (!load_from_tower(src, n)) return false;
    out = std::get<double>(n);
    return true;
}

}  // namespace math_lib_python
