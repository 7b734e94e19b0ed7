// Reads an expression by recursive descent and computes it as it goes, each step one of the
// library's operations on the values so far. Precedence, from the loosest:
//
//   sum       product (("+" | "-") product)*          left to right
//   product   signed (("*" | "/") signed)*            left to right
//   signed    ("-" | "+") signed | power              -2^2 is -(2^2)
//   power     postfix (("^" | "root") signed)?        right to left: 2^3^2 is 2^(3^2)
//   postfix   primary "!"*
//   primary   operand | "inf" | "nan" | "ans" | '"' text '"' | "(" sum ")"
//             | ("sin" | "cos") ("(" sum ")" | signed)
//
// An operand is what math_lib::read_operand reads: a whole number, a real with a decimal point or a
// notation. Nested levels are counted, so that no line can exhaust the stack.

#include "calc_expression.hpp"

#include <algorithm>
#include <cstddef>
#include <iterator>
#include <limits>
#include <string>
#include <utility>

namespace calc {

namespace {

using math_lib::Value;
using Result = std::optional<Value>;
using Binary = Result (*)(const Value&, const Value&);
using Unary = Result (*)(const Value&);

// An operator written between its operands, and the library's operation.
struct Infix {
    char symbol;
    Binary apply;
};

// The words calc gives a meaning to; any other word is unknown.
constexpr std::string_view own_words[] = {"ans", "inf", "nan", "sin", "cos", "root", "help", "quit"};

// Deep enough for any expression a person writes, shallow enough for any stack.
constexpr int max_nesting = 256;

// A byte of a word or a number: ASCII letters and digits, "_", "." and every byte of a non-ASCII
// character, so that "tw0", "3x" and "1.2.3" are each one word.
bool is_word_byte(char c) {
    const auto b = static_cast<unsigned char>(c);
    return b >= 0x80 || (b >= '0' && b <= '9') || ((b | 0x20) >= 'a' && (b | 0x20) <= 'z') || b == '_' ||
           b == '.';
}

// A symbol calc knows, wherever it stands.
bool is_symbol(char c) {
    return c == '+' || c == '-' || c == '*' || c == '/' || c == '^' || c == '!' || c == '(' || c == ')' ||
           c == '"';
}

// A piece of the line as the library quotes text in its messages: 'tw0', with no control
// character or invalid byte left raw.
std::string quoted(std::string_view piece) { return math_lib::to_string(math_lib::Text{std::string(piece)}); }

// One of the library's steps on values that may be no result: none in, none out.
Result apply(Binary op, const Result& a, const Result& b) {
    if (!a || !b) return std::nullopt;
    return op(*a, *b);
}
Result apply(Unary op, const Result& a) {
    if (!a) return std::nullopt;
    return op(*a);
}

class Reader {
public:
    Reader(std::string_view line, const LastResult* last) : text_(line), last_(last) {}

    Result line() {
        Result value = sum();
        skip_space();
        if (pos_ < text_.size()) refuse_token(text_[pos_] == ')' ? "" : "an operator");
        return value;
    }

private:
    Result sum() { return level(&Reader::product, {{'+', math_lib::summ}, {'-', math_lib::difference}}); }

    Result product() {
        return level(&Reader::signed_term, {{'*', math_lib::multiply}, {'/', math_lib::divide}});
    }

    // The operands that `next` reads, joined left to right by the level's operators:
    // 10 - 4 - 3 is (10 - 4) - 3.
    Result level(Result (Reader::*next)(), const Infix (&operators)[2]) {
        Result value = (this->*next)();
        while (const Infix* op = taken(operators)) value = apply(op->apply, value, (this->*next)());
        return value;
    }

    // The one of `operators` that stands next, taken; none when another token does.
    const Infix* taken(const Infix (&operators)[2]) {
        for (const Infix& op : operators) {
            if (take(op.symbol)) return &op;
        }
        return nullptr;
    }

    Result signed_term() {
        skip_space();
        const std::size_t at = pos_;
        if (take('-')) {
            const Nest nest(*this, at);
            // -1 times the value keeps its kind: the whole -5, the real -0.0, the NatExp -15e3.
            return apply(math_lib::multiply, Value(math_lib::Whole(-1)), signed_term());
        }
        if (take('+')) {
            const Nest nest(*this, at);
            return signed_term();
        }
        return power();
    }

    Result power() {
        Result base = postfix();
        skip_space();
        const std::size_t at = pos_;
        if (take('^')) {
            const Nest nest(*this, at);
            Result exponent = signed_term();
            return apply(math_lib::power, base, exponent);
        }
        if (take_word("root")) {
            // The degree first, as in the notation 2_/9: "2 root 9" is the square root of 9.
            const Nest nest(*this, at);
            Result radicand = signed_term();
            return apply(math_lib::root, radicand, base);
        }
        return base;
    }

    Result postfix() {
        Result value = primary();
        while (take('!')) value = apply(math_lib::factorial, value);
        return value;
    }

    Result primary() {
        skip_space();
        const std::size_t start = pos_;
        if (start == text_.size()) throw Complaint("expected an operand at the end of the line");
        const char c = text_[start];
        if (c == '(') {
            ++pos_;
            return group(start);
        }
        if (c == '"') return text(start);
        // Throws the library's notation_error for a malformed notation.
        if (std::optional<math_lib::OperandRead> read = math_lib::read_operand(text_.substr(start))) {
            pos_ += read->length;
            // "3x" or "2e5.5": a number run into more of a word is a typo, not a number and a word.
            if (pos_ < text_.size() && is_word_byte(text_[pos_])) unknown_word(start, pos_);
            return std::move(read->value);
        }
        if (!is_word_byte(c)) refuse_token("an operand");
        const std::string_view word = word_at(start);
        pos_ += word.size();
        if (word == "ans") {
            if (last_ == nullptr) throw Complaint("no result yet for 'ans' at column " + column(start));
            return last_->value;
        }
        if (word == "inf") return Value(std::numeric_limits<double>::infinity());
        if (word == "nan") return Value(std::numeric_limits<double>::quiet_NaN());
        if (word == "sin") return function(math_lib::sin, start);
        if (word == "cos") return function(math_lib::cos, start);
        if (word == "help" || word == "quit")
            throw Complaint(quoted(word) + " at column " + column(start) +
                            " is a command: write it alone on its line");
        pos_ = start;
        if (word == "root") refuse_token("an operand");
        unknown_word(start, start);
    }

    // "sin(30)" is a primary, so that "sin(30)^2" squares the sine; "sin 30^2" is the sine of 900.
    Result function(Unary f, std::size_t at) {
        const Nest nest(*this, at);
        skip_space();
        if (pos_ < text_.size() && text_[pos_] == '(') {
            const std::size_t open = pos_++;
            return apply(f, group(open));
        }
        return apply(f, signed_term());
    }

    // What follows an opening parenthesis at `open`, through its closing one.
    Result group(std::size_t open) {
        const Nest nest(*this, open);
        Result value = sum();
        skip_space();
        if (pos_ == text_.size()) throw Complaint("'(' at column " + column(open) + " is not closed");
        if (text_[pos_] != ')') refuse_token("an operator or ')'");
        ++pos_;
        return value;
    }

    // Text in double quotes: a Value as any other, which every operation refuses.
    Result text(std::size_t open) {
        const std::size_t close = text_.find('"', open + 1);
        if (close == std::string_view::npos)
            throw Complaint(quoted("\"") + " at column " + column(open) + " is not closed");
        pos_ = close + 1;
        return Value(math_lib::Text{std::string(text_.substr(open + 1, close - open - 1))});
    }

    // One level deeper while alive; a complaint beyond max_nesting, naming where that level opened.
    class Nest {
    public:
        Nest(Reader& reader, std::size_t at) : reader_(reader) {
            if (++reader_.depth_ > max_nesting)
                throw Complaint("more than " + std::to_string(max_nesting) + " levels of nesting at column " +
                                reader_.column(at));
        }
        ~Nest() { --reader_.depth_; }
        Nest(const Nest&) = delete;
        Nest& operator=(const Nest&) = delete;

    private:
        Reader& reader_;
    };

    void skip_space() {
        while (pos_ < text_.size() && is_space(text_[pos_])) ++pos_;
    }

    // Takes the symbol `c` after any white space.
    bool take(char c) {
        skip_space();
        if (pos_ == text_.size() || text_[pos_] != c) return false;
        ++pos_;
        return true;
    }

    // Takes `word` after any white space, when it is a whole word.
    bool take_word(std::string_view word) {
        skip_space();
        if (word_at(pos_) != word) return false;
        pos_ += word.size();
        return true;
    }

    std::string_view word_at(std::size_t pos) const {
        std::size_t end = pos;
        while (end < text_.size() && is_word_byte(text_[end])) ++end;
        return text_.substr(pos, end - pos);
    }

    // The column of the byte at `pos`, counting characters: every byte but UTF-8's continuations.
    std::string column(std::size_t pos) const {
        std::size_t characters = 1;
        for (std::size_t i = 0; i < pos; ++i)
            characters += (static_cast<unsigned char>(text_[i]) & 0xC0) != 0x80;
        return std::to_string(characters);
    }

    // The word from `start` on, through the word bytes from `rest` on.
    [[noreturn]] void unknown_word(std::size_t start, std::size_t rest) const {
        const std::size_t end = rest + word_at(rest).size();
        throw Complaint("unknown word " + quoted(text_.substr(start, end - start)) + " at column " +
                        column(start));
    }

    // The token at pos_ stands where `expected` should: says what it is and where. An empty
    // `expected` is the end of the line, where only a ")" can stand unmatched.
    [[noreturn]] void refuse_token(const std::string& expected) const {
        const char c = text_[pos_];
        if (!is_word_byte(c) && !is_symbol(c))
            throw Complaint("unknown symbol " + quoted(text_.substr(pos_, 1)) + " at column " + column(pos_));
        if (expected.empty()) throw Complaint("unmatched ')' at column " + column(pos_));
        const std::string_view word = word_at(pos_);
        const bool known_word = std::ranges::find(own_words, word) != std::end(own_words);
        // A word that is neither a number nor one of calc's own is named as unknown first.
        if (!word.empty() && !known_word && (word[0] < '0' || word[0] > '9') && word[0] != '.')
            unknown_word(pos_, pos_);
        const std::string_view token = word.empty() ? text_.substr(pos_, 1) : word;
        throw Complaint("expected " + expected + ", found " + quoted(token) + " at column " + column(pos_));
    }

    std::string_view text_;
    const LastResult* last_;
    std::size_t pos_ = 0;
    int depth_ = 0;
};

}  // namespace

std::optional<math_lib::Value> evaluate(std::string_view line, const LastResult* last) {
    return Reader(line, last).line();
}

}  // namespace calc
