// Reads an expression by recursive descent and computes it as it goes, each step one of the
// library's operations on the values so far. Precedence, from the loosest:
//
//   line      (name "=")? sum
//   sum       product (("+" | "-") product)*          left to right
//   product   signed (("*" | "//" | "/" | "%") signed)*   left to right
//   signed    ("-" | "+") signed | power              -2^2 is -(2^2)
//   power     postfix (("^" | "root") signed)?        right to left: 2^3^2 is 2^(3^2)
//   postfix   primary "!"*
//   primary   operand | record | word | name | '"' text '"' | "(" sum ")"
//             | function ("(" sum ")" | signed) | function2 "(" sum "," sum ")"
//   record    ("NatExp" | "Root" | "Logarithm") "(" ... ")", as math_lib::to_string writes it
//
// An operand is what math_lib::read_operand reads: a whole number, a real with a decimal point or a
// notation. The words are calc_words.cpp's; a word or name is taken whole where that operand would
// end inside it ("inflation", not "inf" and more). A step without a result carries the library's
// reason to the end of the line.

#include "calc_expression.hpp"

#include <string>
#include <utility>

#include "calc_text.hpp"
#include "calc_words.hpp"
#include "math_lib/characters.hpp"

namespace calc {

namespace {

using math_lib::Operation;
using math_lib::Value;
using math_lib::Whole;

// An operator written between its operands, and the library's operation.
struct Infix {
    std::string_view symbol;
    Operation operation;
};

Result value_of(Value v) { return {std::move(v), std::nullopt}; }

// One of the library's steps on results that may be none: the first reason in, the reason out;
// the library says why its operation gives none.
Result step(Operation op, const Result& a, const Result& b = value_of(Whole())) {
    if (!a.value) return a;
    if (!b.value) return b;
    std::optional<Value> r = math_lib::apply(op, *a.value, *b.value);
    if (r) return value_of(std::move(*r));
    return {std::nullopt, math_lib::why_no_result(op, *a.value, *b.value)};
}

// A name a value can be given: ASCII letters, digits and "_", from a letter.
bool is_name(std::string_view word) {
    const auto letter = [](char c) { return (c | 0x20) >= 'a' && (c | 0x20) <= 'z'; };
    if (word.empty() || !letter(word[0])) return false;
    for (const char c : word) {
        if (!letter(c) && !(c >= '0' && c <= '9') && c != '_') return false;
    }
    return true;
}

// The symbols calc reads, wherever they stand.
bool is_own_symbol(char c) {
    return c == '+' || c == '-' || c == '*' || c == '/' || c == '%' || c == '^' || c == '!' || c == '(' ||
           c == ')' || c == ',' || c == '"' || c == '=';
}

// The records that math_lib::to_string writes as constructor calls, NatExp(4.0, 2), which calc
// writes too and so reads back.
bool is_record_name(std::string_view word) {
    return word == "NatExp" || word == "Root" || word == "Logarithm";
}

class Reader {
public:
    Reader(std::string_view line, const Memory& memory) : text_(line), memory_(memory) {}

    LineResult line() {
        LineResult out;
        out.name = assigned_name();
        out.result = sum();
        skip_space();
        if (pos_ < text_.size()) refuse_token(text_[pos_] == ')' ? "" : "an operator");
        return out;
    }

private:
    // The name before a "=" that starts the line, taken with the "="; empty for an expression.
    std::string assigned_name() {
        skip_space();
        const std::string_view word = word_at(pos_);
        std::size_t after = pos_ + word.size();
        while (after < text_.size() && character_at(text_, after).kind == CharacterKind::space)
            after += character_at(text_, after).length;
        if (word.empty() || after == text_.size() || text_[after] != '=') return {};
        if (!is_name(word))
            throw Complaint(math_lib::quoted(word) + " at column " + column(pos_) +
                                " is not a name: letters, digits and '_', from a letter",
                            pos_);
        // The library would read such a name, wherever it stands, before calc looks it up.
        if (read_through(pos_, word))
            throw Complaint(math_lib::quoted(word) + " at column " + column(pos_) +
                                " reads as a number: give the value another name",
                            pos_);
        if (find_word(word) != nullptr)
            throw Complaint(math_lib::quoted(word) + " at column " + column(pos_) +
                                " is one of calc's words: give the value another name",
                            pos_);
        pos_ = after + 1;
        return std::string(word);
    }

    Result sum() { return level(&Reader::product, {{"+", Operation::summ}, {"-", Operation::difference}}); }

    // "//" before "/", which begins it.
    Result product() {
        return level(&Reader::signed_term, {{"*", Operation::multiply},
                                            {"//", Operation::quotient},
                                            {"/", Operation::divide},
                                            {"%", Operation::remainder}});
    }

    // The operands that `next` reads, joined left to right by the level's operators:
    // 10 - 4 - 3 is (10 - 4) - 3.
    template <std::size_t N>
    Result level(Result (Reader::*next)(), const Infix (&operators)[N]) {
        Result value = (this->*next)();
        while (const Infix* op = taken(operators)) value = step(op->operation, value, (this->*next)());
        return value;
    }

    // The first of `operators` that stands next, taken; none when another token does.
    template <std::size_t N>
    const Infix* taken(const Infix (&operators)[N]) {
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
            // The library's negate keeps the kind: the whole -5, the real -0.0, the NatExp -15e3.
            return step(Operation::negate, signed_term());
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
            // Exact for whole numbers, the library's power otherwise.
            const Nest nest(*this, at);
            Result exponent = signed_term();
            return step(Operation::exact_power, base, exponent);
        }
        if (take_word("root")) {
            // The degree first, as in the notation 2_/9: "2 root 9" is the square root of 9.
            const Nest nest(*this, at);
            Result radicand = signed_term();
            return step(Operation::root, radicand, base);
        }
        return base;
    }

    Result postfix() {
        Result value = primary();
        while (take('!')) value = step(Operation::factorial, value);
        return value;
    }

    Result primary() {
        skip_space();
        const std::size_t start = pos_;
        if (start == text_.size()) throw Complaint("expected an operand at the end of the line", start);
        const char c = text_[start];
        if (c == '(') {
            ++pos_;
            return group(start);
        }
        if (c == '"') return text(start);
        if (const std::string_view name = word_at(start);
            is_record_name(name) && start + name.size() < text_.size() && text_[start + name.size()] == '(')
            return record(start, start + name.size());
        // A word calc knows is that word where the library reads only a part of it: "inflation",
        // "log10" without its "(". "inf" and "log10(100)" are the library's operands.
        const std::string_view word = word_at(start);
        const Word* own = find_word(word);
        const auto named = memory_.variables.find(word);
        if ((own != nullptr || named != memory_.variables.end()) && !read_through(start, word)) {
            pos_ += word.size();
            return own != nullptr ? own_word(*own, start) : value_of(named->second);
        }
        if (std::optional<math_lib::OperandRead> read = operand_at(start)) {
            pos_ += read->length;
            // "3x" or "2e5.5": a number run into more of a word is a typo, not a number and a word.
            if (pos_ < text_.size() && character_at(text_, pos_).kind == CharacterKind::word)
                unknown_word(start, pos_);
            return value_of(std::move(read->value));
        }
        if (character_at(text_, start).kind != CharacterKind::word) refuse_token("an operand");
        unknown_word(start, start);
    }

    // One of calc's words at `start`, taken.
    Result own_word(const Word& w, std::size_t start) {
        switch (w.role) {
            case Role::last_result:
                if (!memory_.ans)
                    throw Complaint("no result yet for 'ans' at column " + column(start), start);
                return *memory_.ans;
            case Role::constant:
                return value_of(Value(w.constant));
            case Role::function:
                return function(w, start);
            case Role::function_of_two:
                return function_of_two(w, start);
            case Role::command:
                throw Complaint(math_lib::quoted(w.name) + " at column " + column(start) +
                                    " is a command: write it alone on its line",
                                start);
            case Role::infix:
                break;
        }
        pos_ = start;
        refuse_token("an operand");
    }

    // Whether the library's operand at `start`, or the notation it fails to read there, reaches the
    // end of `word` or beyond: "inf", "infinity", "log10(100)" and "log10(x" do; "inflation" (an
    // operand "inf") and "log10" (a notation without its "(") do not.
    bool read_through(std::size_t start, std::string_view word) const {
        try {
            const std::optional<math_lib::OperandRead> read = math_lib::read_operand(text_.substr(start));
            return read && read->length >= word.size();
        } catch (const math_lib::notation_error& e) {
            return e.offset() > word.size();
        }
    }

    // The library's operand at `start`; its notation_error, for a malformed notation, as a
    // complaint at the byte where the notation goes wrong.
    std::optional<math_lib::OperandRead> operand_at(std::size_t start) const {
        try {
            return math_lib::read_operand(text_.substr(start));
        } catch (const math_lib::notation_error& e) {
            throw Complaint(e.what(), start + e.offset());
        }
    }

    // "sin(30)" is a primary, so that "sin(30)^2" squares the sine; "sin 30^2" is the sine of 900.
    Result function(const Word& w, std::size_t at) {
        const Nest nest(*this, at);
        skip_space();
        Result operand;
        if (pos_ < text_.size() && text_[pos_] == '(') {
            const std::size_t open = pos_++;
            operand = group(open);
        } else {
            operand = signed_term();
        }
        if (w.square_root) return step(Operation::root, operand, value_of(Whole(2)));
        return step(w.operation, operand);
    }

    // "gcd(a, b)": the two operands in parentheses, a comma between them.
    Result function_of_two(const Word& w, std::size_t at) {
        const Nest nest(*this, at);
        skip_space();
        if (pos_ == text_.size()) throw Complaint("expected '(' at the end of the line", pos_);
        if (text_[pos_] != '(') refuse_token("'(' and two operands, as " + std::string(w.usage));
        const std::size_t open = pos_++;
        const Result first = sum();
        skip_space();
        if (pos_ == text_.size()) throw Complaint("'(' at column " + column(open) + " is not closed", open);
        if (text_[pos_] != ',') refuse_token("',' and a second operand, as " + std::string(w.usage));
        ++pos_;
        const Result second = group(open);
        return step(w.operation, first, second);
    }

    // A record as math_lib::to_string writes it, from its name at `start` through its ")", read
    // back by math_lib::from_string: each field as to_string writes it, ", " between them.
    Result record(std::size_t start, std::size_t open) {
        const std::size_t close = text_.find(')', open);
        if (close == std::string_view::npos)
            throw Complaint("'(' at column " + column(open) + " is not closed", open);
        const std::string_view written = text_.substr(start, close + 1 - start);
        std::optional<Value> v = math_lib::from_string(written);
        if (!v)
            throw Complaint(math_lib::quoted(written) + " at column " + column(start) +
                                " is not a record as calc writes one: NatExp(4.0, 2), Root(9, 0.5), "
                                "Logarithm(8, 4, 2.0)",
                            start);
        pos_ = close + 1;
        return value_of(std::move(*v));
    }

    // What follows an opening parenthesis at `open`, through its closing one.
    Result group(std::size_t open) {
        const Nest nest(*this, open);
        Result value = sum();
        skip_space();
        if (pos_ == text_.size()) throw Complaint("'(' at column " + column(open) + " is not closed", open);
        if (text_[pos_] != ')') refuse_token("an operator or ')'");
        ++pos_;
        return value;
    }

    // Text in double quotes: a Value as any other, which every operation refuses.
    Result text(std::size_t open) {
        const std::size_t close = text_.find('"', open + 1);
        if (close == std::string_view::npos)
            throw Complaint(math_lib::quoted("\"") + " at column " + column(open) + " is not closed", open);
        pos_ = close + 1;
        return value_of(Value(math_lib::Text{std::string(text_.substr(open + 1, close - open - 1))}));
    }

    // One level deeper while alive; a complaint beyond max_nesting, naming where that level opened.
    class Nest {
    public:
        Nest(Reader& reader, std::size_t at) : reader_(reader) {
            if (++reader_.depth_ > max_nesting)
                throw Complaint("more than " + std::to_string(max_nesting) + " levels of nesting at column " +
                                    reader_.column(at),
                                at);
        }
        ~Nest() { --reader_.depth_; }
        Nest(const Nest&) = delete;
        Nest& operator=(const Nest&) = delete;

    private:
        Reader& reader_;
    };

    void skip_space() {
        while (pos_ < text_.size()) {
            const Character c = character_at(text_, pos_);
            if (c.kind != CharacterKind::space) return;
            pos_ += c.length;
        }
    }

    // Takes the symbol `c` after any white space.
    bool take(char c) {
        skip_space();
        if (pos_ == text_.size() || text_[pos_] != c) return false;
        ++pos_;
        return true;
    }

    // Takes the symbol `symbol` ("//") after any white space.
    bool take(std::string_view symbol) {
        skip_space();
        if (text_.substr(pos_, symbol.size()) != symbol) return false;
        pos_ += symbol.size();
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
        while (end < text_.size()) {
            const Character c = character_at(text_, end);
            if (c.kind != CharacterKind::word) break;
            end += c.length;
        }
        return text_.substr(pos, end - pos);
    }

    std::string column(std::size_t pos) const { return std::to_string(shown_column(text_, pos)); }

    // Where an unknown word stands decides which words it may have been meant for: one before a
    // "(" or an operand is a function ("tan 30" is no misspelt "nan"), one where an operator is due
    // an infix word, one alone on its line a command, and any other a value.
    enum class Place { value, function, infix, line };

    Place place_of(std::size_t start, std::size_t end, bool operator_due) const {
        if (operator_due) return Place::infix;
        std::size_t next = end;
        while (next < text_.size() && character_at(text_, next).kind == CharacterKind::space)
            next += character_at(text_, next).length;
        if (start == 0 && next == text_.size()) return Place::line;
        if (next == text_.size()) return Place::value;
        const Character c = character_at(text_, next);
        if (text_[next] == '(' || text_[next] == '"' || c.kind == CharacterKind::word) return Place::function;
        return Place::value;
    }

    static bool fits(Role role, Place place) {
        switch (role) {
            case Role::last_result:
            case Role::constant:
                return place == Place::value || place == Place::line;
            case Role::function:
            case Role::function_of_two:
                return place == Place::function;
            case Role::infix:
                return place == Place::infix;
            case Role::command:
                return place == Place::line;
        }
        return false;
    }

    // A word one edit away from `word` that would stand where it does: one of calc's, else a name
    // given a value. Every word of one letter is one edit from every other, so neither may be that
    // short.
    std::string suggestion(std::string_view word, Place place) const {
        const auto near = [&](std::string_view known) {
            return word.size() > 1 && known.size() > 1 && one_edit_apart(word, known);
        };
        for (const Word& w : words()) {
            if (fits(w.role, place) && near(w.name))
                return "; did you mean " + math_lib::quoted(w.name) + "?";
        }
        if (place != Place::value && place != Place::line) return {};
        for (const auto& [name, value] : memory_.variables) {
            if (near(name)) return "; did you mean " + math_lib::quoted(name) + "?";
        }
        return {};
    }

    // The word from `start` on, through the word characters from `rest` on; `operator_due` where an
    // operator should have stood.
    [[noreturn]] void unknown_word(std::size_t start, std::size_t rest, bool operator_due = false) const {
        const std::size_t end = rest + word_at(rest).size();
        const std::string_view word = text_.substr(start, end - start);
        throw Complaint("unknown word " + math_lib::quoted(word) + " at column " + column(start) +
                            suggestion(word, place_of(start, end, operator_due)),
                        start);
    }

    // The token at pos_ stands where `expected` should: says what it is and where. An empty
    // `expected` is the end of the line, where only a ")" can stand unmatched.
    [[noreturn]] void refuse_token(const std::string& expected) const {
        const Character c = character_at(text_, pos_);
        const std::string at = " at column " + column(pos_);
        if (c.kind == CharacterKind::symbol && (c.length > 1 || !is_own_symbol(text_[pos_])))
            throw Complaint("unknown symbol " + math_lib::quoted(text_.substr(pos_, c.length)) + at, pos_);
        if (text_[pos_] == '=')
            throw Complaint("'='" + at + " names a value only after a name that starts the line: x = 2",
                            pos_);
        if (expected.empty()) throw Complaint("unmatched ')'" + at, pos_);
        const std::string_view word = word_at(pos_);
        const bool known = find_word(word) != nullptr || memory_.variables.contains(word);
        // A word that is neither a number, a name nor one of calc's own is named as unknown first.
        if (!word.empty() && !known && (word[0] < '0' || word[0] > '9') && word[0] != '.')
            unknown_word(pos_, pos_, expected != "an operand");
        const std::string_view token = word.empty() ? text_.substr(pos_, 1) : word;
        throw Complaint("expected " + expected + ", found " + math_lib::quoted(token) + at, pos_);
    }

    std::string_view text_;
    const Memory& memory_;
    std::size_t pos_ = 0;
    int depth_ = 0;
};

}  // namespace

LineResult evaluate(std::string_view line, const Memory& memory) { return Reader(line, memory).line(); }

void remember(Memory& memory, LineResult line) {
    if (line.name.empty()) {
        memory.ans = std::move(line.result);
    } else if (line.result.value) {
        memory.variables.insert_or_assign(std::move(line.name), std::move(*line.result.value));
    }
}

}  // namespace calc
