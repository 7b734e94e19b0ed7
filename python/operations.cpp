// The library's operations under their C++ names and argument names. Values are converted before
// the call and after it, so that a long computation runs without the GIL, touching no Python object.

#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <variant>

#include "casters.hpp"
#include "docs.hpp"
#include "long_running.hpp"
#include "module_parts.hpp"
#include "notation_error.hpp"

namespace math_lib_python {

namespace {

using math_lib::Number;
using math_lib::Value;
using Result = std::optional<Value>;

// An operation fits only if its signature is exactly Result(const Value&, const Value&). As a
// template argument it needs no capture, so the lambda stores just the flag.
template <Result (*op)(const Value&, const Value&)>
void add_binary(py::module_& m, const char* name, const char* first, const char* second, const char* doc,
                bool record_base_is_long = false) {
    m.def(
        name,
        [record_base_is_long](const Value& a, const Value& b) {
            // The flag covers a record as first operand: its power can build a large whole from
            // small fields, which is_long on the operands need not foresee.
            const bool long_running = is_long(a) || is_long(b) || (record_base_is_long && is_record(a));
            return to_python(run(long_running, [&] { return op(a, b); }));
        },
        py::arg(first), py::arg(second), doc);
}

template <Result (*op)(const Value&)>
void add_unary(py::module_& m, const char* name, const char* doc) {
    m.def(
        name, [](const Value& v) { return to_python(run(is_long(v), [&] { return op(v); })); },
        py::arg("val"), doc);
}

// noexcept is part of the pointer's type, so a function not declared noexcept does not compile
// here. The predicate is called directly, without run.
template <bool (*predicate)(const Value&) noexcept>
void add_predicate(py::module_& m, const char* name, const char* doc) {
    m.def(
        name, [](const Value& v) { return predicate(v); }, py::arg("val"), doc);
}

// A reader: its NotationError counts the offset in the str's characters.
template <class Record, Record (*read)(std::string_view)>
void add_reader(py::module_& m, const char* name, const char* doc) {
    m.def(
        name,
        [](py::str text) {
            // The call and the handler share this copy: read sees it as a string_view, so it must
            // live until run returns, and the error's byte offset is counted against the same
            // bytes.
            const std::string t = text_from_str(text.ptr());
            try {
                return py::cast(run(t.size() > long_text, [&] { return read(t); }));
            } catch (const math_lib::notation_error& e) {
                // Does not return, so the lambda needs no value on this path. In a text of é, 1
                // and x, where é takes two bytes, a fault at x is byte 3 but character 2.
                raise_notation_error(e, t);
            }
        },
        py::arg("text"), doc);
}

// Named apart: with <cmath> about, math_lib::sin is one of several.
Result sin_of(const Value& v) { return math_lib::sin(v); }
Result cos_of(const Value& v) { return math_lib::cos(v); }
Result tan_of(const Value& v) { return math_lib::tan(v); }
Result asin_of(const Value& v) { return math_lib::asin(v); }
Result acos_of(const Value& v) { return math_lib::acos(v); }
Result atan_of(const Value& v) { return math_lib::atan(v); }
Result exp_of(const Value& v) { return math_lib::exp(v); }
Result ln_of(const Value& v) { return math_lib::ln(v); }
Result abs_of(const Value& v) { return math_lib::abs(v); }
Result remainder_of(const Value& a, const Value& b) { return math_lib::remainder(a, b); }

}  // namespace

void add_operations(py::module_& m) {
    add_binary<math_lib::summ>(m, "summ", "val1", "val2", docs::summ);
    add_binary<math_lib::difference>(m, "difference", "val1", "val2", docs::difference);
    add_binary<math_lib::multiply>(m, "multiply", "val1", "val2", docs::multiply);
    add_binary<math_lib::divide>(m, "divide", "val1", "val2", docs::divide);
    // With true, a record as base counts as long whatever the size of its fields; root and
    // exact_power pass it too.
    add_binary<math_lib::power>(m, "power", "base", "pwr", docs::power, true);
    add_binary<math_lib::root>(m, "root", "base", "pwr", docs::root, true);
    add_unary<math_lib::negate>(m, "negate", docs::negate);
    // Not add_unary, since a factorial's cost lies in its result and not in its operand: 254016
    // has six digits, its factorial 1,262,607. So long_factorial is asked instead of is_long.
    m.def(
        "factorial",
        [](const Value& base) {
            return to_python(run(long_factorial(base), [&] { return math_lib::factorial(base); }));
        },
        py::arg("base"), docs::factorial);
    add_unary<sin_of>(m, "sin", docs::sin);
    add_unary<cos_of>(m, "cos", docs::cos);
    add_binary<math_lib::exact_power>(m, "exact_power", "base", "pwr", docs::exact_power, true);
    add_binary<math_lib::quotient>(m, "quotient", "val1", "val2", docs::quotient);
    add_binary<remainder_of>(m, "remainder", "val1", "val2", docs::remainder);
    add_binary<math_lib::gcd>(m, "gcd", "val1", "val2", docs::gcd);
    add_binary<math_lib::lcm>(m, "lcm", "val1", "val2", docs::lcm);
    add_unary<abs_of>(m, "abs", docs::abs);
    add_unary<tan_of>(m, "tan", docs::tan);
    add_unary<asin_of>(m, "asin", docs::asin);
    add_unary<acos_of>(m, "acos", docs::acos);
    add_unary<atan_of>(m, "atan", docs::atan);
    add_unary<exp_of>(m, "exp", docs::exp);
    add_unary<ln_of>(m, "ln", docs::ln);

    add_predicate<math_lib::is_numerical>(m, "is_numerical", docs::is_numerical);
    add_predicate<math_lib::is_nat_exp>(m, "is_nat_exp", docs::is_nat_exp);
    add_predicate<math_lib::is_root>(m, "is_root", docs::is_root);
    add_predicate<math_lib::is_logarithm>(m, "is_logarithm", docs::is_logarithm);

    // The function given here returns the record itself, not a Result, so malformed text shows as
    // NotationError and not as None.
    add_reader<math_lib::NatExp, math_lib::read_nat_exp_from_txt>(m, "read_nat_exp_from_txt",
                                                                  docs::read_nat_exp_from_txt);
    add_reader<math_lib::Root, math_lib::read_root_from_text>(m, "read_root_from_text",
                                                              docs::read_root_from_text);
    add_reader<math_lib::Logarithm, math_lib::read_logarithm_from_text>(m, "read_logarithm_from_text",
                                                                        docs::read_logarithm_from_text);
    // Three outcomes: None where no operand is read, NotationError for a malformed notation,
    // otherwise a tuple of the value and the length read.
    m.def(
        "read_operand",
        [](py::str text) -> py::object {
            const std::string t = text_from_str(text.ptr());
            // Declared outside the try because it is used after it.
            std::optional<math_lib::OperandRead> read;
            try {
                read = run(t.size() > long_text, [&] { return math_lib::read_operand(t); });
            } catch (const math_lib::notation_error& e) {
                raise_notation_error(e, t);
            }
            // An empty optional must be caught before it is dereferenced below. The length there
            // goes from bytes to characters, to suit the caller's str: two Arabic-Indic digits are
            // 4 bytes but 2 characters.
            if (!read) return py::none();
            return py::make_tuple(to_python(read->value), characters_in(t, read->length));
        },
        py::arg("text"), docs::read_operand);

    // str_from_text makes a Python object, so it stays outside run.
    m.def(
        "to_string",
        [](const Value& v) { return str_from_text(run(is_long(v), [&] { return math_lib::to_string(v); })); },
        py::arg("val"), docs::to_string);
    // The kind of value is known only once the text is read, so to_python picks the Python type,
    // where add_reader fixes one record class.
    m.def(
        "from_string",
        [](py::str text) {
            const std::string t = text_from_str(text.ptr());
            return to_python(run(t.size() > long_text, [&] { return math_lib::from_string(t); }));
        },
        py::arg("text"), docs::from_string);
}

}  // namespace math_lib_python
