// Values shown as text: records in the calculator's written notation wherever that notation reads
// back to the same record, and as a constructor call everywhere else.

#include <ostream>
#include <string>

#include "math_lib/detail/quote.hpp"
#include "math_lib/detail/real_text.hpp"
#include "math_lib/detail/whole_text.hpp"
#include "math_lib/operations.hpp"

namespace math_lib {

namespace {

// A field of a record as written, and whether a notation reader takes that text back to the same
// field: only whole numbers are written in a notation, and the readers refuse long numerals.
// A real as written here: the shortest form, with a point in the exponent form as well ("1.0e-10",
// "5.0e-324"), so that the text of a real never reads as a whole number or the NatExp notation
// ("1e-10" is NatExp(1, -10)).
std::string real_text(double x) {
    std::string s = detail::format_real(x);
    const std::size_t e = s.find('e');
    if (e != std::string::npos && s.find('.') == std::string::npos) s.insert(e, ".0");
    return s;
}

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
    return {real_text(std::get<double>(n)), false};
}

std::string call_form(const char* record, const Field& first, const Field& second) {
    return std::string(record) + "(" + first.text + ", " + second.text + ")";
}

std::string to_text(const NatExp& e) {
    const Field val = field(e.val);
    const Field pwr = field(e.pwr);
    if (val.readable && pwr.readable) return val.text + "e" + pwr.text;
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

std::string to_string(const Value& val) {
    if (const Whole* w = std::get_if<Whole>(&val)) return w->to_string();
    if (const double* d = std::get_if<double>(&val)) return real_text(*d);
    if (const Text* t = std::get_if<Text>(&val)) return detail::quoted_form(t->text);
    if (const NatExp* e = std::get_if<NatExp>(&val)) return to_text(*e);
    if (const Root* r = std::get_if<Root>(&val)) return to_text(*r);
    return to_text(std::get<Logarithm>(val));
}

std::ostream& operator<<(std::ostream& out, const Value& val) { return out << to_string(val); }

}  // namespace math_lib
