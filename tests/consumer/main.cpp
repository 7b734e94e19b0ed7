// Uses the installed library as the calculator would, and fails on any result that is not the
// documented one. Built both through find_package and through pkg-config.

#include <cstdint>
#include <iostream>
#include <sstream>
#include <string>
#include <unordered_set>

#include "math_lib/constants.hpp"
#include "math_lib/format.hpp"
#include "math_lib/operations.hpp"

namespace {

// Runs a fixed list of calls in main and compares each result with a known answer, mostly as
// printed text through expect, otherwise with a direct comparison and its own message. A mismatch
// is reported on stderr and counted in failures, and the run goes on, so one run can show several.
// The count decides the exit status at the end.
int failures = 0;

// An empty result is turned into "no result" before the comparison, so a refused operation is
// checked like any other. Comparing text also tells a real from a whole, since 3.0 and 3 print
// differently.
void expect(const std::optional<math_lib::Value>& got, const std::string& text, const char* what) {
    const std::string shown = got ? math_lib::to_string(*got) : "no result";
    if (shown == text) return;
    std::cerr << what << ": got " << shown << ", expected " << text << '\n';
    ++failures;
}

}  // namespace

int main() {
    using namespace math_lib;
    expect(summ(0.1, 0.2), "0.30000000000000004", "summ of reals");
    // A product meeting a sum, as a sum of squares does: the bits are the library's, however this
    // program is compiled (with -march=native a compiler could fuse them into one rounding).
    volatile double opaque = 0.1;  // not folded at compile time
    const double x = opaque;
    double squares = 0.0;
    for (int i = 0; i < 10; ++i)
        squares = std::get<double>(*summ(squares, std::get<double>(*multiply(x, x))));
    expect(squares, "0.10000000000000003", "sum of ten squares of 0.1");
    // One rounded product times ten, against ten rounded additions. The two differ by one unit in
    // the last place of a real near 0.1, 2^-56 or about 1.39e-17, which a fused multiply-add could
    // change.
    const double ten_squares = std::get<double>(*multiply(Whole(10), std::get<double>(*multiply(x, x))));
    expect(difference(squares, ten_squares), "1.3877787807814457e-17",
           "sum of squares less ten times the square");
    // The sum is written at the smaller exponent: 15e3 + 2e1 = 15020 = 1502e1.
    expect(summ(NatExp(15, 3), NatExp(2, 1)), "1502e1", "summ of NatExps");
    expect(multiply(Root(2, 2), Root(8, 2)), "2_/16", "product of Roots");
    // A change of base: log2(8) / log2(4) is log4(8), and the factor 2 stays in front, so 2 * 3 /
    // 2 = 3 = 2 * 1.5.
    expect(divide(Logarithm(8, 2, 2), Logarithm(4, 2)), "Logarithm(8, 4, 2.0)", "quotient of Logarithms");
    expect(divide(1, 0), "no result", "division by zero");
    expect(factorial(Whole(25)), "15511210043330985984000000", "factorial beyond 64 bits");
    expect(root(read_root_from_text("2_/9"), 1), "3.0", "a read Root");
    try {
        (void)read_nat_exp_from_txt("1.5e3");
        std::cerr << "read_nat_exp_from_txt accepted 1.5e3\n";
        ++failures;
    } catch (const notation_error&) {
    }
    try {
        (void)read_root_from_text("2_/x");
        ++failures;
    } catch (const notation_error& e) {
        // The offset counts from zero: 2, _ and / take 0 to 2, so x is at 3.
        if (e.offset() != 3) {
            std::cerr << "notation_error::offset() gave " << e.offset() << " for the x of 2_/x\n";
            ++failures;
        }
    }
    expect(from_string("NatExp(4.0, 2)"), "NatExp(4.0, 2)", "a printed value read back");
    if (from_string("-0.0") != Value(-0.0) || from_string("-5") != Value(Whole(-5))) {
        std::cerr << "from_string did not give back the values printed\n";
        ++failures;
    }
    expect(negate(NatExp(2, 3)), "-2e3", "negate of a NatExp");
    expect(negate(-0.0), "0.0", "negate of -0.0");
    expect(quotient(-7, 2), "-4", "floor division of wholes");
    // Pairs with the floor quotient above: -4 * 2 + 1 = -7.
    expect(apply(Operation::remainder, -7, 2), "1", "a remainder by its Operation");
    expect(math_lib::exp(1), to_string(Value(math_lib::e)), "exp(1) and the constant e");
    // Equal values, however computed, are one element of a set.
    const std::unordered_set<Value> set = {*summ(1, 1), Whole(2), *summ(0.5, 0.5), 1.0, 0.0, -0.0};
    // The three are 2, 1.0 and zero. 0.0 and -0.0 differ in their bits but compare equal, so their
    // hashes must agree too.
    if (set.size() != 3) {
        std::cerr << "an unordered_set of 2, 2, 1.0, 1.0, 0.0, -0.0 holds " << set.size() << " values\n";
        ++failures;
    }
    // Built-in integers compare exactly, with no real on the way.
    const std::int64_t n = (std::int64_t{1} << 53) + 1;
    // 2^53 + 1 has no exact double and would round to 2^53, making n and n - 1 look equal.
    // UINT64_MAX would turn into -1 if it passed through a signed 64-bit integer.
    if (!(Whole(n) == n) || Whole(n - 1) == n || !(Whole(n - 1) < n) || !(Whole(UINT64_MAX) == UINT64_MAX)) {
        std::cerr << "a Whole compares with a 64-bit integer through a real\n";
        ++failures;
    }
    const std::string padded =
        fmt::format("[{:>8}|{:<6}|{:^7}]", Value(2.5), Whole(-42), Value(NatExp(25, -3)));
    if (padded != "[     2.5|-42   | 25e-3 ]") {
        std::cerr << "fmt::format wrote " << padded << '\n';
        ++failures;
    }
    // The library's format specification through {fmt}: a precision, a type, grouping.
    const std::string shown = fmt::format("{:,.2f}|{:#x}|{:_b}|{:.3}|{:>7}", Value(1234567.891), Whole(255),
                                          Whole(10), Value(123456.0), Value(NatExp(25, -3)));
    if (shown != "1,234,567.89|0xff|1010|1.23e+05|  25e-3") {
        std::cerr << "fmt::format with the library's spec wrote " << shown << '\n';
        ++failures;
    }
    // fmt::runtime leaves the format string to be parsed at run time, so the refusal arrives as an
    // exception that can be caught here.
    try {
        (void)fmt::format(fmt::runtime("{:.2}"), Whole(5));
        std::cerr << "fmt::format took a precision for a whole number\n";
        ++failures;
    } catch (const format_spec_error& e) {
        if (std::string(e.what()) != "Precision not allowed in integer format specifier") {
            std::cerr << "format_spec_error said " << e.what() << '\n';
            ++failures;
        }
    }
    if (math_lib::format(Value(0.1), ".20f") != "0.10000000000000000555") {
        std::cerr << "format wrote 0.1 as " << math_lib::format(Value(0.1), ".20f") << '\n';
        ++failures;
    }
    // The test for a result comes first, so an empty one is never dereferenced.
    if (!read_operand("0xFF_FF") || read_operand("0xFF_FF")->value != Value(Whole(65535))) {
        std::cerr << "read_operand did not read 0xFF_FF\n";
        ++failures;
    }
    std::ostringstream out;
    out << Value(read_logarithm_from_text("log2(8)"));
    if (out.str() != "log2(8)") {
        std::cerr << "operator<< wrote " << out.str() << '\n';
        ++failures;
    }
    if (failures == 0) std::cout << "math_lib consumer: all results as documented\n";
    return failures == 0 ? 0 : 1;
}
