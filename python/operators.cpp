// Python's operators on the records, by the library's rules: + - * / ** // % with numbers and
// records on either side, unary - and abs(), and float(). Where the library gives no result they
// raise math_lib.NoResultError with the reason; the functions give None instead.

#include <optional>
#include <string>

#include "casters.hpp"
#include "long_running.hpp"
#include "module_parts.hpp"
#include "no_result.hpp"
#include "numeric_tower.hpp"

namespace math_lib_python {

namespace {

using math_lib::Operation;
using math_lib::Value;

// The other operand of an operator as a value, or none where the operator is not the record's to
// give: text and bool, which are no numbers (TypeError then, as for 1 + "a"), and kinds the module
// does not know, which may know the record. A kind refused with a reason (a Fraction, an array)
// raises that TypeError.
std::optional<Value> operand(py::handle other) {
    if (PyUnicode_Check(other.ptr()) || PyBool_Check(other.ptr())) return std::nullopt;
    if (const std::optional<std::string> why = refusal_reason(other)) throw py::type_error(*why);
    py::detail::make_caster<Value> caster;
    try {
        caster.load(other, true);
    } catch (const py::type_error&) {
        return std::nullopt;
    }
    return py::detail::cast_op<Value&&>(std::move(caster));
}

template <class Record, Operation op, bool reflected>
py::object binary(const Record& self, py::handle other) {
    const std::optional<Value> o = operand(other);
    if (!o) return py::reinterpret_borrow<py::object>(Py_NotImplemented);
    const Value s(self);
    const Value& a = reflected ? *o : s;
    const Value& b = reflected ? s : *o;
    // A power of a record can build a large whole from small fields.
    const bool long_running = is_long(a) || is_long(b) || (op == Operation::exact_power && is_record(a));
    const std::optional<Value> result = run(long_running, [&] { return math_lib::apply(op, a, b); });
    if (!result) raise_no_result(op, a, b);
    return to_python(*result);
}

template <class Record, Operation op>
py::object unary(const Record& self) {
    const Value s(self);
    const std::optional<Value> result = math_lib::apply(op, s);
    if (!result) raise_no_result(op, s);
    return to_python(*result);
}

// ** with a third operand is modular, which no record is.
template <class Record, bool reflected>
py::object power(const Record& self, py::handle other, py::handle modulo) {
    if (!modulo.is_none()) return py::reinterpret_borrow<py::object>(Py_NotImplemented);
    return binary<Record, Operation::exact_power, reflected>(self, other);
}

template <class Record>
void add_operators_of(py::module_& m, const char* name) {
    py::class_<Record> c = m.attr(name);
    const auto op = py::is_operator();
    c.def("__add__", &binary<Record, Operation::summ, false>, op);
    c.def("__radd__", &binary<Record, Operation::summ, true>, op);
    c.def("__sub__", &binary<Record, Operation::difference, false>, op);
    c.def("__rsub__", &binary<Record, Operation::difference, true>, op);
    c.def("__mul__", &binary<Record, Operation::multiply, false>, op);
    c.def("__rmul__", &binary<Record, Operation::multiply, true>, op);
    c.def("__truediv__", &binary<Record, Operation::divide, false>, op);
    c.def("__rtruediv__", &binary<Record, Operation::divide, true>, op);
    c.def("__floordiv__", &binary<Record, Operation::quotient, false>, op);
    c.def("__rfloordiv__", &binary<Record, Operation::quotient, true>, op);
    c.def("__mod__", &binary<Record, Operation::remainder, false>, op);
    c.def("__rmod__", &binary<Record, Operation::remainder, true>, op);
    // exact_power, as Python's own ** keeps ints exact: NatExp(2, 3) ** 2 is NatExp(4, 6).
    c.def("__pow__", &power<Record, false>, py::arg("other"), py::arg("modulo") = py::none(), op);
    c.def("__rpow__", &power<Record, true>, py::arg("other"), py::arg("modulo") = py::none(), op);
    c.def("__neg__", &unary<Record, Operation::negate>, op);
    c.def("__abs__", &unary<Record, Operation::abs>, op);
    c.def("__float__", [](const Record& r) {
        if (const std::optional<double> v = r.numerical()) return *v;
        // atan takes every real, so its only refusal of a record is that it has no value.
        const std::optional<math_lib::NoResult> why = math_lib::why_no_result(Operation::atan, Value(r));
        throw py::value_error(std::string("no numerical value: ") +
                              std::string(why ? math_lib::describe(*why) : "no result"));
    });
    // numpy defers to these operators instead of making an array of the record.
    c.attr("__array_ufunc__") = py::none();
}

}  // namespace

void add_operators(py::module_& m) {
    add_operators_of<math_lib::NatExp>(m, "NatExp");
    add_operators_of<math_lib::Root>(m, "Root");
    add_operators_of<math_lib::Logarithm>(m, "Logarithm");
}

}  // namespace math_lib_python
