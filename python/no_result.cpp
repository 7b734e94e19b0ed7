// Why an operation gives no result: the enums Operation and NoResult (enum.IntEnum, which pickle
// by name and compare with the library's values), why_no_result, describe, apply and the
// exceptions the operators raise.

#include "no_result.hpp"

#include <pybind11/eval.h>

#include <string>

#include "casters.hpp"
#include "docs.hpp"
#include "long_running.hpp"
#include "module_parts.hpp"

namespace math_lib_python {

namespace {

using math_lib::NoResult;
using math_lib::Operation;

// The entries under their C++ names, in the order of their values.
constexpr const char* operation_names[] = {
    "summ", "difference", "multiply",    "divide",   "power",     "root", "negate", "factorial",
    "sin",  "cos",        "exact_power", "quotient", "remainder", "gcd",  "lcm",    "abs",
    "tan",  "asin",       "acos",        "atan",     "exp",       "ln"};
static_assert(std::size(operation_names) == static_cast<std::size_t>(Operation::ln) + 1,
              "every Operation named");
constexpr const char* reason_names[] = {
    "text_operand",        "division_by_zero", "zero_to_negative_power", "negative_to_fraction",
    "no_real_root",        "zero_degree",      "root_to_power_zero",     "beyond_whole_bound",
    "beyond_reals",        "factorial_domain", "no_logarithm",           "logarithms_differ",
    "roots_without_value", "not_whole",        "outside_domain"};
static_assert(std::size(reason_names) == static_cast<std::size_t>(NoResult::outside_domain) + 1,
              "every NoResult named");

// Made once, when the module is imported; the module keeps them alive.
PyObject* operation_type = nullptr;
PyObject* reason_type = nullptr;
PyObject* no_result_error = nullptr;
PyObject* zero_division_error = nullptr;

// In Python, so that they pickle and copy as exceptions do: args are (reason, operation), and
// str() is describe(reason).
constexpr const char* definition = R"(
class NoResultError(ArithmeticError):
    def __init__(self, reason, operation=None):
        super().__init__(reason, operation)
        self.reason = reason
        self.operation = operation

    def __str__(self):
        return describe(self.reason)


class ZeroDivisionNoResult(NoResultError, ZeroDivisionError):
    pass
)";

template <std::size_t n>
py::object make_enum(const char* name, const char* const (&names)[n], const char* doc) {
    py::list members;
    for (std::size_t i = 0; i < n; ++i) members.append(py::make_tuple(names[i], i));
    py::object type =
        py::module_::import("enum").attr("IntEnum")(name, members, py::arg("module") = "math_lib");
    type.attr("__doc__") = doc;
    return type;
}

// The operations whose record base can build a large whole from small fields.
bool powers(Operation op) {
    return op == Operation::power || op == Operation::root || op == Operation::exact_power;
}

}  // namespace

Operation operation_of(py::handle op) {
    if (PyBool_Check(op.ptr()) || !PyLong_Check(op.ptr())) refuse(op, "a math_lib.Operation");
    // The enum's own lookup: ValueError for a value that names no operation.
    return static_cast<Operation>(py::handle(operation_type)(op).cast<int>());
}

py::object to_python(NoResult why) { return py::handle(reason_type)(static_cast<int>(why)); }

void raise_no_result(Operation op, const math_lib::Value& val1, const math_lib::Value& val2) {
    const std::optional<NoResult> why = math_lib::why_no_result(op, val1, val2);
    // Every refusal has its reason; an operation without one never comes here.
    const py::object reason = why ? to_python(*why) : py::none();
    // 0 to a negative power divides by zero, and Python's 0 ** -1 says so.
    const bool zero_divisor = why == NoResult::division_by_zero || why == NoResult::zero_to_negative_power;
    PyObject* type = zero_divisor ? zero_division_error : no_result_error;
    const py::object error = py::handle(type)(reason, py::handle(operation_type)(static_cast<int>(op)));
    PyErr_SetObject(type, error.ptr());
    throw py::error_already_set();
}

void add_reasons(py::module_& m) {
    py::object operation = make_enum("Operation", operation_names, docs::operation);
    py::object reason = make_enum("NoResult", reason_names, docs::no_result);
    m.attr("Operation") = operation;
    m.attr("NoResult") = reason;
    operation_type = operation.ptr();
    reason_type = reason.ptr();

    m.def(
        "why_no_result",
        [](py::handle op, const math_lib::Value& val1, const math_lib::Value& val2) -> py::object {
            const std::optional<NoResult> why = math_lib::why_no_result(operation_of(op), val1, val2);
            if (!why) return py::none();
            return to_python(*why);
        },
        py::arg("op"), py::arg("val1"), py::arg("val2") = math_lib::Value(), docs::why_no_result);
    m.def(
        "describe",
        [](py::handle why) {
            if (PyBool_Check(why.ptr()) || !PyLong_Check(why.ptr())) refuse(why, "a math_lib.NoResult");
            const int value = py::handle(reason_type)(why).cast<int>();
            return std::string(math_lib::describe(static_cast<NoResult>(value)));
        },
        py::arg("why"), docs::describe);
    m.def(
        "apply",
        [](py::handle op, const math_lib::Value& val1, const math_lib::Value& val2) {
            const Operation o = operation_of(op);
            const bool long_running = is_long(val1) || is_long(val2) ||
                                      (o == Operation::factorial && long_factorial(val1)) ||
                                      (powers(o) && is_record(val1));
            return to_python(run(long_running, [&] { return math_lib::apply(o, val1, val2); }));
        },
        py::arg("op"), py::arg("val1"), py::arg("val2") = math_lib::Value(), docs::apply);

    py::dict scope;
    scope["__builtins__"] = py::module_::import("builtins");
    scope["__name__"] = "math_lib";
    scope["describe"] = m.attr("describe");
    py::exec(definition, scope);
    py::object error = scope["NoResultError"];
    py::object zero = scope["ZeroDivisionNoResult"];
    error.attr("__doc__") = docs::no_result_error;
    zero.attr("__doc__") = docs::zero_division_no_result;
    m.attr("NoResultError") = error;
    m.attr("ZeroDivisionNoResult") = zero;
    no_result_error = error.ptr();
    zero_division_error = zero.ptr();
}

}  // namespace math_lib_python
