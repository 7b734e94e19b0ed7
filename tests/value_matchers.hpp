/*
 * Turns operation results into text for failure messages and decides whether two of them match.
 * check_rows runs each row's operation, hands the result and the expectation to same, and on a
 * mismatch prints both through describe. same settles missing results and differing kinds first,
 * then sends reals, alone or as record fields, through same_number. same_bits compares a lone real
 * by its bit pattern and leaves the other kinds to same.
 */
#pragma once
// Comparing results of the library in tests: kind by kind, field by field, with NaN equal to NaN
// and -0.0 told from 0.0.

#include <bit>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "math_lib/operations.hpp"

namespace test_support {

inline std::string describe(const math_lib::Number& n) {
    if (const double* d = std::get_if<double>(&n)) {
        char buf[40];
        std::snprintf(buf, sizeof buf, "%.17g", *d);
        std::string s(buf);
        // %.17g writes 2.0 as "2", which would read like the whole 2, so ".0" is added. The
        // letters spare 1e+100, inf and nan, which already show that they are reals.
        if (s.find_first_of(".ein") == std::string::npos) s += ".0";
        return s;
    }
    return std::get<math_lib::Whole>(n).to_string();
}

inline std::string describe(const math_lib::Value& v) {
    using namespace math_lib;
    if (const Whole* w = std::get_if<Whole>(&v)) return w->to_string();
    // The explicit Number picks the overload above; a bare double converts to Number and to Value
    // equally well, and the call would be ambiguous.
    if (const double* d = std::get_if<double>(&v)) return describe(Number(*d));
    if (const Text* t = std::get_if<Text>(&v)) return "Text(\"" + t->text + "\")";
    if (const NatExp* e = std::get_if<NatExp>(&v))
        return "NatExp(" + describe(e->val) + ", " + describe(e->pwr) + ")";
    if (const Root* r = std::get_if<Root>(&v))
        return "Root(" + describe(r->val) + ", " + describe(r->pwr) + ")";
    // The one kind left. A kind added to Value without its own branch above makes this std::get
    // throw std::bad_variant_access.
    const Logarithm& l = std::get<Logarithm>(v);
    return "Logarithm(" + describe(l.val) + ", " + describe(l.base) + ", " + describe(l.pwr) + ")";
}

inline std::string describe(const std::optional<math_lib::Value>& v) {
    return v ? describe(*v) : "no result";
}

inline bool same_number(const math_lib::Number& a, const math_lib::Number& b) {
    const double* x = std::get_if<double>(&a);
    const double* y = std::get_if<double>(&b);
    if (x && y)
        return (std::isnan(*x) && std::isnan(*y)) || (*x == *y && std::signbit(*x) == std::signbit(*y));
    // A whole against a real ends here and is unequal, since the variants hold different
    // alternatives: 2 does not match 2.0.
    return a == b;
}

// Same kind, same fields; reals equal to the bit but for NaN payloads.
inline bool same(const std::optional<math_lib::Value>& a, const std::optional<math_lib::Value>& b) {
    using namespace math_lib;
    if (!a || !b) return !a && !b;
    // Past this check both hold the same kind, so the std::get calls on b below cannot throw.
    if (a->index() != b->index()) return false;
    if (const double* x = std::get_if<double>(&*a)) return same_number(*x, std::get<double>(*b));
    if (const NatExp* e = std::get_if<NatExp>(&*a)) {
        const NatExp& f = std::get<NatExp>(*b);
        return same_number(e->val, f.val) && same_number(e->pwr, f.pwr);
    }
    if (const Root* r = std::get_if<Root>(&*a)) {
        const Root& s = std::get<Root>(*b);
        return same_number(r->val, s.val) && same_number(r->pwr, s.pwr);
    }
    if (const Logarithm* l = std::get_if<Logarithm>(&*a)) {
        const Logarithm& m = std::get<Logarithm>(*b);
        return same_number(l->val, m.val) && same_number(l->base, m.base) && same_number(l->pwr, m.pwr);
    }
    // Whole and Text are left, and their own == decides.
    return *a == *b;
}

using BinaryOperation = std::optional<math_lib::Value> (*)(const math_lib::Value&, const math_lib::Value&);

// The same value, and for a real the same bits (any NaN for a NaN, as Python's NaNs vary).
inline bool same_bits(const std::optional<math_lib::Value>& a, const std::optional<math_lib::Value>& b) {
    if (!a || !b) return !a && !b;
    if (a->index() != b->index()) return false;
    if (const double* x = std::get_if<double>(&*a)) {
        const double y = std::get<double>(*b);
        // NaNs must be settled before the bits are compared, as two NaNs may differ in payload or
        // sign.
        if (std::isnan(*x) || std::isnan(y)) return std::isnan(*x) && std::isnan(y);
        return std::bit_cast<std::uint64_t>(*x) == std::bit_cast<std::uint64_t>(y);
    }
    return same(a, b);
}

inline const std::optional<math_lib::Value> none;  // no result

// One call of a binary operation and the result it must give (empty: no result).
struct OperationRow {
    const char* op_name;
    BinaryOperation op;
    math_lib::Value val1, val2;
    std::optional<math_lib::Value> expected;
};

inline void check_rows(const std::vector<OperationRow>& rows) {
    for (const OperationRow& r : rows) {
        const std::optional<math_lib::Value> got = r.op(r.val1, r.val2);
        // EXPECT rather than ASSERT, so one failing row does not keep the later rows from running.
        EXPECT_TRUE(same(got, r.expected))
            << r.op_name << "(" << describe(r.val1) << ", " << describe(r.val2) << ") gave " << describe(got)
            << ", expected " << describe(r.expected);
    }
}

}  // namespace test_support
