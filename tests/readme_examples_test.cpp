// The examples of the README's guide for library users, compiled and run. Each lies between
// "readme-begin: name" and "readme-end" comments; the README shows it word for word (checked below),
// and the comment that ends each line writing to std::cout is the line it must write.

#include <cstdint>
#include <fstream>
#include <iostream>
#include <map>
#include <optional>
#include <set>
#include <sstream>
#include <string>
#include <string_view>
#include <unordered_set>
#include <vector>

#include <gtest/gtest.h>

#include "math_lib/constants.hpp"
#include "math_lib/operations.hpp"

using namespace math_lib;

namespace {

const std::string source_dir = MATH_LIB_SOURCE_DIR;
const std::string this_file = "tests/readme_examples_test.cpp";

std::string read_file(const std::string& relative_path) {
    std::ifstream in(source_dir + "/" + relative_path, std::ios::binary);
    if (!in) ADD_FAILURE() << "cannot read " << relative_path;
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

std::vector<std::string> lines_of(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

std::string trimmed(const std::string& line) {
    const std::size_t first = line.find_first_not_of(" \t");
    if (first == std::string::npos) return "";
    return line.substr(first, line.find_last_not_of(" \t\r") + 1 - first);
}

// A marker is a comment line of its own, in C++ or in CMake: "// readme-begin: name".
bool is_marker(const std::string& line, const std::string& marker) {
    const std::string t = trimmed(line);
    return t == "// " + marker || t == "# " + marker;
}

// The names of all regions in a file.
std::set<std::string> region_names(const std::string& text) {
    std::set<std::string> names;
    const std::string begin = "readme-begin: ";
    for (const std::string& line : lines_of(text)) {
        const std::string t = trimmed(line);
        for (const std::string leader : {"// ", "# "})
            if (t.rfind(leader + begin, 0) == 0) names.insert(t.substr(leader.size() + begin.size()));
    }
    return names;
}

// The lines of a region, without the indentation they share; no result when there is none.
std::optional<std::string> region(const std::string& text, const std::string& name) {
    const std::vector<std::string> lines = lines_of(text);
    std::size_t i = 0;
    while (i < lines.size() && !is_marker(lines[i], "readme-begin: " + name)) ++i;
    if (i == lines.size()) return std::nullopt;
    std::vector<std::string> body;
    for (++i; i < lines.size() && !is_marker(lines[i], "readme-end"); ++i) body.push_back(lines[i]);
    if (i == lines.size()) return std::nullopt;
    std::size_t indent = std::string::npos;
    for (const std::string& line : body)
        if (!trimmed(line).empty()) indent = std::min(indent, line.find_first_not_of(' '));
    std::string out;
    for (const std::string& line : body) out += (trimmed(line).empty() ? "" : line.substr(indent)) + "\n";
    return out;
}

// What an example must write: the end-of-line comments of its lines that write to std::cout.
std::string expected_output(const std::string& name) {
    std::string expected;
    for (const std::string& line : lines_of(region(read_file(this_file), name).value_or(""))) {
        if (line.find("std::cout") == std::string::npos) continue;
        const std::size_t comment = line.rfind("  // ");
        if (comment == std::string::npos) {
            ADD_FAILURE() << name << ": no comment with the output of: " << line;
            continue;
        }
        expected += line.substr(comment + 5) + "\n";
    }
    return expected;
}

// A code block of the README marked as a copy of a region: <!-- checked: path name --> on the line
// before its opening fence.
struct Block {
    std::string path, name, code;
};

std::vector<Block> checked_blocks(const std::string& readme) {
    const std::vector<std::string> lines = lines_of(readme);
    const std::string open = "<!-- checked: ";
    const std::string close = " -->";
    std::vector<Block> blocks;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        const std::string t = trimmed(lines[i]);
        if (t.rfind(open, 0) != 0 || t.size() < open.size() + close.size()) continue;
        std::istringstream words(t.substr(open.size(), t.size() - open.size() - close.size()));
        Block block;
        words >> block.path >> block.name;
        if (i + 1 >= lines.size() || lines[i + 1].rfind("```", 0) != 0) {
            ADD_FAILURE() << "README line " << i + 1 << ": no code block after the marker";
            continue;
        }
        for (i += 2; i < lines.size() && trimmed(lines[i]) != "```"; ++i) block.code += lines[i] + "\n";
        blocks.push_back(block);
    }
    return blocks;
}

// The files whose every region the README shows: these examples, the consumer's link lines, and the
// commands that install the Debian packages with apt and remove them, which the suite runs as shown.
const std::vector<std::string> shown_files = {this_file, "tests/consumer/CMakeLists.txt",
                                              "tools/check_apt_install.sh"};

TEST(ReadmeGuide, ShowsEachExampleAsCompiled) {
    const std::vector<Block> blocks = checked_blocks(read_file("README.md"));
    std::map<std::string, std::set<std::string>> shown;
    for (const Block& b : blocks) {
        const std::optional<std::string> code = region(read_file(b.path), b.name);
        if (!code) {
            ADD_FAILURE() << "README shows " << b.path << " " << b.name << ", which has no such region";
            continue;
        }
        EXPECT_EQ(b.code, *code) << "README block " << b.path << " " << b.name << " differs from the file";
        shown[b.path].insert(b.name);
    }
    for (const std::string& path : shown_files)
        EXPECT_EQ(shown[path], region_names(read_file(path)))
            << "every region of " << path << " is shown in the README";
}

TEST(ReadmeGuide, SumOfNatExpsStaysExact) {
    testing::internal::CaptureStdout();
    // readme-begin: natexp_sum
    // 15e3 + 2e1 at the smaller power: NatExp(1502, 1), whole fields, nothing rounded.
    const NatExp price = read_nat_exp_from_txt("15e3");
    const NatExp fee = read_nat_exp_from_txt("2e1");
    const std::optional<Value> total = summ(price, fee);
    std::cout << *total << '\n';  // 1502e1

    // Whole fields have no fixed width, so no digit is lost beyond the 53 bits of a real.
    const std::optional<Value> big = summ(NatExp(Whole(12345678901234567), 20), NatExp(1, 0));
    std::cout << *big << '\n';  // 1234567890123456700000000000000000001e0
    // readme-end
    EXPECT_EQ(testing::internal::GetCapturedStdout(), expected_output("natexp_sum"));
}

TEST(ReadmeGuide, ProductOfRoots) {
    testing::internal::CaptureStdout();
    // readme-begin: root_product
    // Roots of one degree multiply under the root; Roots of different degrees give a real.
    const std::optional<Value> same = multiply(read_root_from_text("2_/2"), Root(8, 2));
    std::cout << *same << '\n';  // 2_/16
    std::cout << std::get<Root>(*same).numerical().value() << '\n';  // 4
    std::cout << *multiply(Root(2, 2), Root(8, 3)) << '\n';  // 2.8284271247461903
    // readme-end
    EXPECT_EQ(testing::internal::GetCapturedStdout(), expected_output("root_product"));
}

TEST(ReadmeGuide, QuotientOfLogarithms) {
    testing::internal::CaptureStdout();
    // readme-begin: logarithm_quotient
    // Over one base, 2 log2(8) / log2(4) is 2 log4(8): the divisor's value becomes the base. With
    // no written power "log2(4)" has the real power 1.0, so the new power 2 / 1.0 is a real.
    const Logarithm dividend = read_logarithm_from_text("2log2(8)");
    const Logarithm divisor = read_logarithm_from_text("log2(4)");
    const std::optional<Value> q = divide(dividend, divisor);
    std::cout << *q << '\n';  // Logarithm(8, 4, 2.0)
    std::cout << std::get<Logarithm>(*q).numerical().value() << '\n';  // 3
    // readme-end
    EXPECT_EQ(testing::internal::GetCapturedStdout(), expected_output("logarithm_quotient"));
}

TEST(ReadmeGuide, NoResultAndRefusedText) {
    testing::internal::CaptureStdout();
    // readme-begin: no_result
    // An operation that does not accept its operands gives an empty optional, never an exception.
    const std::optional<Value> quotient = divide(1, 0);
    if (!quotient) std::cout << "1 / 0: no result\n";  // 1 / 0: no result
    const std::optional<Value> logs = summ(Logarithm(8, 2), Logarithm(4, 2));
    if (!logs) std::cout << "log2(8) + log2(4): no result\n";  // log2(8) + log2(4): no result
    if (!multiply(Text{"abc"}, 2)) std::cout << "text: no result\n";  // text: no result
    if (!factorial(Whole(254017))) std::cout << "254017!: too large\n";  // 254017!: too large

    // Only the readers throw, and only notation_error, when a text is not their notation.
    try {
        (void)read_root_from_text("2/9");
    } catch (const notation_error& e) {
        std::cout << e.what() << '\n';  // root notation '2/9': no '_/'
    }
    // readme-end
    EXPECT_EQ(testing::internal::GetCapturedStdout(), expected_output("no_result"));
}

TEST(ReadmeGuide, OperandsOfAnExpression) {
    testing::internal::CaptureStdout();
    // readme-begin: read_operand
    // read_operand takes one operand off the front of a text and says how many bytes it took; the
    // program reads what stands between. The root ends before the "+", not at the "/" of its "_/".
    std::string_view text = "2_/9+1.5e3";
    const std::optional<OperandRead> root = read_operand(text);
    std::cout << root->value << ' ' << root->length << '\n';  // 2_/9 4
    text.remove_prefix(root->length + 1);  // past the "+"
    const std::optional<OperandRead> real = read_operand(text);
    std::cout << real->value << ' ' << real->length << '\n';  // 1500.0 5
    std::cout << *summ(root->value, real->value) << '\n';  // 1503.0
    if (!read_operand("x + 1")) std::cout << "x: no operand\n";  // x: no operand
    // readme-end
    EXPECT_EQ(testing::internal::GetCapturedStdout(), expected_output("read_operand"));
}

TEST(ReadmeGuide, WhatEveryProgramNeeds) {
    testing::internal::CaptureStdout();
    // readme-begin: everyday
    // negate is multiply by the whole -1, named once: each kind stays what multiply keeps it.
    std::cout << *negate(NatExp(2, 3)) << ' ' << *negate(5) << ' ' << *negate(0.0) << '\n';  // -2e3 -5 -0.0
    // Equal values hash alike, however they were computed; the whole 2 and the real 2.0 differ.
    const std::unordered_set<Value> seen = {*summ(1, 1), Whole(2), 2.0};
    std::cout << seen.size() << '\n';  // 2
    // Built-in integers compare exactly: 2^53 + 1 has no real of its own.
    const std::int64_t n = (std::int64_t{1} << 53) + 1;
    std::cout << (Whole(n - 1) == n) << (Whole(n) == n) << '\n';  // 01
    // A refused notation says at which byte of the text it went wrong.
    try {
        (void)read_operand("2_/x");
    } catch (const notation_error& e) {
        std::cout << e.offset() << '\n';  // 3
        std::cout << e.what() << '\n';  // root notation '2_/x': not a whole number: 'x'
    }
    // readme-end
    EXPECT_EQ(testing::internal::GetCapturedStdout(), expected_output("everyday"));
}

TEST(ReadmeGuide, ValuesReadBack) {
    testing::internal::CaptureStdout();
    // readme-begin: from_string
    // from_string reads back exactly what to_string writes, kind and bits included, for a program
    // that saves its values as text; any other text gives no result.
    const Value saved = *divide(NatExp(8, 5), NatExp(2, 3));
    std::cout << saved << '\n';  // NatExp(4.0, 2)
    const std::optional<Value> back = from_string(to_string(saved));
    std::cout << (back == saved) << '\n';  // 1
    std::cout << std::holds_alternative<double>(*from_string("2.0")) << '\n';  // 1
    if (!from_string(" 2")) std::cout << "' 2': no result\n";  // ' 2': no result
    // readme-end
    EXPECT_EQ(testing::internal::GetCapturedStdout(), expected_output("from_string"));
}

TEST(ReadmeGuide, TheEngineOfACalculator) {
    testing::internal::CaptureStdout();
    // readme-begin: engine
    // Floor division, gcd and exact powers keep wholes whole, of any size.
    std::cout << *quotient(-7, 2) << ' ' << *math_lib::remainder(-7, 2) << '\n';  // -4 1
    std::cout << *quotient(7.5, 2) << ' ' << *exact_power(2, 64) << '\n';  // 3.0 18446744073709551616
    std::cout << *gcd(-12, 18) << ' ' << *lcm(4, 6) << '\n';  // 6 12
    // The functions take degrees as sin and cos do, and refuse outside their domain.
    std::cout << *math_lib::tan(45) << '\n';  // 0.9999999999999999
    std::cout << *math_lib::asin(0.5) << '\n';  // 30.000000000000004
    std::cout << *math_lib::ln(math_lib::e) << '\n';  // 1.0
    const std::optional<NoResult> why = why_no_result(Operation::asin, 2);
    std::cout << describe(*why) << '\n';  // outside the function's domain
    // apply: any operation by its Operation, for a program that maps its own operators.
    std::cout << *apply(Operation::abs, NatExp(-2, 3)) << '\n';  // 2e3
    // readme-end
    EXPECT_EQ(testing::internal::GetCapturedStdout(), expected_output("engine"));
}

}  // namespace
