// Values shown as text: records in the calculator's written notation wherever that notation reads
// back to the same record, and as a constructor call everywhere else.

#include <charconv>
#include <ostream>
#include <string>
#include <system_error>

#include "math_lib/detail/quote.hpp"
#include "math_lib/detail/real_text.hpp"
#include "math_lib/detail/whole_text.hpp"
#include "math_lib/operations.hpp"

namespace math_lib {

namespace {

// A field of a record as written, and whether a notation reader takes that text back to the same
// field: only whole numbers are written in a notation, and the readers refuse long numerals.
struct Field {
    std::string text;
    bool readable;
};

Field field(const Number& n) {
    if (const Whole* w = std::get_if<Whole>(&n)) {
        std::string text = w->to_string();
        const std::size_t digits = text.size() - (w->sign() < 0 ? 1 : 0);
        return {std::move(text), digits <= detail::max_whole_text_digits};
    }
    return {detail::format_real(std::get<double>(n)), false};
}

std::string call_form(const char* record, const Field& first, const Field& second) {
    return std::string(record) + "(" + first.text + ", " + second.text + ")";
}

// Whether `text` is also how a real is written: "1e-10" is the real 1e-10 and NatExp(1, -10) alike.
bool is_real_text(const std::string& text) {
    double x = 0;
    const char* end = text.data() + text.size();
    const auto [stop, error] = std::from_chars(text.data(), end, x);
    return error == std::errc() && stop == end && detail::format_real(x) == text;
}

std::string to_text(const NatExp& e) {
    const Field val = field(e.val);
    const Field pwr = field(e.pwr);
    if (val.readable && pwr.readable) {
        // The real keeps the text, which is the stddev tool's output form too; so that the two
        // stay apart, such a NatExp is written as a call.
        std::string notation = val.text + "e" + pwr.text;
        if (!is_real_text(notation)) return notation;
    }
    return call_form("NatExp", val, pwr);
}

std::string to_text(const Root& r) {
    const Field val = field(r.val);
    const Field pwr = field(r.pwr);
    if (val.readable && pwr.readable) return pwr.text + "_/" + val.text;  // the degree comes first
    return call_form("Root", val, pwr);
}

std::string to_text(const Logarithm& l) {
    const Field val = field(l.val);
    const Field base = field(l.base);
    const Field pwr = field(l.pwr);
    if (val.readable && base.readable) {
        // Without a written power the reader gives the real 1.0, so that power is left out.
        const double* p = std::get_if<double>(&l.pwr);
        if (p != nullptr && *p == 1.0) return "log" + base.text + "(" + val.text + ")";
        if (pwr.readable) return pwr.text + "log" + base.text + "(" + val.text + ")";
    }
    return "Logarithm(" + val.text + ", " + base.text + ", " + pwr.text + ")";
}

}  // namespace

namespace {

// Every kind but the real. Out of line, so that a real goes straight to format_real, with nothing
// to save or restore on the way.
[[gnu::noinline]] std::string to_text_of_any(const Value& val) {
    if (const Whole* w = std::get_if<Whole>(&val)) return w->to_string();
    if (const Text* t = std::get_if<Text>(&val)) return detail::quoted_text(t->text);
    if (const NatExp* e = std::get_if<NatExp>(&val)) return to_text(*e);
    if (const Root* r = std::get_if<Root>(&val)) return to_text(*r);
    return to_text(std::get<Logarithm>(val));
}

}  // namespace

std::string to_string(const Value& val) {
    if (const double* d = std::get_if<double>(&val)) return detail::format_real(*d);
    return to_text_of_any(val);
}

std::ostream& operator<<(std::ostream& out, const Value& val) { return out << to_string(val); }

}  // namespace math_lib
