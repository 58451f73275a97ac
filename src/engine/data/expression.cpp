/*
 * Replaces braced expressions in text by their values. Substitute finds the braces and gives each
 * expression to an Evaluator, which computes while it reads, by recursive descent and without
 * building a tree. Values pass between operators as text: NumberOf reads them and ValueOf writes
 * them back in one normal form. Faults are thrown as DataError, and Substitute adds the expression
 * they arose in.
 */
#include "engine/data/expression.h"

#include <cctype>
#include <charconv>
#include <vector>

#include "engine/core/error.h"
#include "engine/core/format.h"
#include "engine/data/parse.h"

namespace engine {
namespace {

// Values are texts, which operators read as numbers.
using Value = std::string;

// The number must fill the whole trimmed text: '12px' stops at the p and throws, and so does an
// empty text.
double NumberOf(std::string_view text) {
    text = Trim(text);
    double number = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), number);
    if (error != std::errc() || end != text.data() + text.size()) throw DataError(Format("'{}' is not a number", text));
    return number;
}

// Rounding to six decimals lets == compare results as text: 0.1 + 0.2 gives "0.3", the same as a
// literal 0.3. Division by zero ends here too, since its infinity or NaN is refused.
Value ValueOf(double number) {
    if (!std::isfinite(number)) throw DataError("the result is not a number");
    return Format("{:.10g}", std::round(number * 1e6) / 1e6 + 0.0);  // adding 0 turns -0 into 0
}

// A higher precedence binds tighter. `apply` gets both operands already worked out, so && and ||
// do not skip their right side.
struct Operator {
    std::string_view sign;
    int precedence;
    Value (*apply)(const Value&, const Value&);
};

// A comparison yields a bool, which becomes 1 or 0 as a double and so the text "1" or "0".
template <class Operation>
Value Numeric(const Value& a, const Value& b) {
    return ValueOf(Operation()(NumberOf(a), NumberOf(b)));
}

// A longer sign stands before one that it starts with.
constexpr Operator kOperators[] = {
    {"||", 1, [](const Value& a, const Value& b) { return ValueOf(IsTrue(a) || IsTrue(b)); }},
    {"&&", 2, [](const Value& a, const Value& b) { return ValueOf(IsTrue(a) && IsTrue(b)); }},
    {"==", 3, [](const Value& a, const Value& b) { return ValueOf(a == b); }},
    {"!=", 3, [](const Value& a, const Value& b) { return ValueOf(a != b); }},
    {"<=", 3, Numeric<std::less_equal<>>},
    {">=", 3, Numeric<std::greater_equal<>>},
    {"<", 3, Numeric<std::less<>>},
    {">", 3, Numeric<std::greater<>>},
    {"+", 4, Numeric<std::plus<>>},
    {"-", 4, Numeric<std::minus<>>},
    {"*", 5, Numeric<std::multiplies<>>},
    {"/", 5, Numeric<std::divides<>>},
    {"%", 5, [](const Value& a, const Value& b) { return ValueOf(std::fmod(NumberOf(a), NumberOf(b))); }},
};

// `apply` has one shape for all entries; those of arity 1 ignore the second number.
struct Function {
    std::string_view name;
    std::size_t arity;
    double (*apply)(double, double);
};

constexpr Function kFunctions[] = {
    {"floor", 1, [](double x, double) { return std::floor(x); }},
    {"round", 1, [](double x, double) { return std::round(x); }},
    {"abs", 1, [](double x, double) { return std::abs(x); }},
    {"sin", 1, [](double x, double) { return std::sin(x * kRadiansPerDegree); }},
    {"cos", 1, [](double x, double) { return std::cos(x * kRadiansPerDegree); }},
    {"min", 2, [](double x, double y) { return std::min(x, y); }},
    {"max", 2, [](double x, double y) { return std::max(x, y); }},
};

// `rest_` is what is still unread, and the methods take what they understand off its front. The
// text and the lookup are only referred to, so both must outlive the evaluator.
class Evaluator {
public:
    Evaluator(std::string_view text, const Lookup& lookup) : rest_(text), lookup_(lookup) {}

    Value Whole() {
        Value value = Choice();
        // In "2 3" the 2 is a complete value and the 3 is left over, which is a fault.
        if (!Trim(rest_).empty()) throw DataError(Format("'{}' cannot be understood", Trim(rest_)));
        return value;
    }

private:
    // Blanks are dropped even when the sign is not there. Operand relies on this, because
    // TakeWhile does not skip them.
    bool Take(std::string_view sign) {
        rest_ = Trim(rest_);
        if (!rest_.starts_with(sign)) return false;
        rest_.remove_prefix(sign.size());
        return true;
    }

    void Expect(std::string_view sign) {
        if (!Take(sign)) throw DataError(Format("'{}' is missing", sign));
    }

    template <class Belongs>
    std::string_view TakeWhile(Belongs belongs) {
        const auto end = std::ranges::find_if_not(rest_, belongs);
        const std::string_view taken(rest_.begin(), end);
        rest_.remove_prefix(taken.size());
        return taken;
    }

    // Each bracket, sign and choice is a step down, and what the data can ask for is bounded.
    class Step {
    public:
        // A bracket costs two steps, one in Operand and one in Choice, so 99 brackets around a
        // value pass and the hundredth throws. Binary takes no step, as its own recursion ends
        // with the highest precedence.
        explicit Step(int& depth) : depth_(depth) {
            constexpr int kDeepest = 200;
            if (++depth_ > kDeepest) throw DataError("the expression nests too deep");
        }
        ~Step() { --depth_; }

    private:
        int& depth_;
    };

    Value Choice() {
        const Step step(depth_);
        Value test = Binary(1);
        if (!Take("?")) return test;
        // Both branches must be read to get past them, and reading computes them, so an unknown
        // name in the branch not chosen still throws.
        Value yes = Choice();
        Expect(":");
        Value no = Choice();
        return IsTrue(test) ? yes : no;
    }

    // Reads operators of at least `lowest`. In 2 + 3 * 4 the right side of + is Binary(5), which
    // takes 3 * 4 and gives 14. In 10 - 4 - 3 it takes only the 4, so the loop goes on from 6 and
    // equal precedences group from the left.
    Value Binary(int lowest) {
        Value left = Operand();
        for (;;) {
            rest_ = Trim(rest_);
            const auto* next =
                std::ranges::find_if(kOperators, [&](const auto& op) { return rest_.starts_with(op.sign); });
            if (next == std::end(kOperators) || next->precedence < lowest) return left;
            Take(next->sign);
            left = next->apply(left, Binary(next->precedence + 1));
        }
    }

    // A leading sign applies to the next operand alone, so !a == b compares the negation of a with
    // b.
    Value Operand() {
        const Step step(depth_);
        if (Take("-")) return ValueOf(-NumberOf(Operand()));
        if (Take("!")) return ValueOf(!IsTrue(Operand()));
        if (Take("(")) return Before(")", Choice());
        if (Take("'")) return Before("'", Value(TakeWhile([](char letter) { return letter != '\''; })));

        const auto word =
            TakeWhile([](unsigned char letter) { return std::isalnum(letter) || letter == '_' || letter == '.'; });
        if (word.empty()) throw DataError("a value is missing");
        // A word that starts with a digit or a dot must be a number: 2x throws and is not looked
        // up.
        if (word[0] == '.' || std::isdigit(static_cast<unsigned char>(word[0]))) return ValueOf(NumberOf(word));
        if (Take("(")) return Call(word);
        Value value = lookup_(word);
        if (!Take("[")) return value;
        // The words are views into `value`, so the chosen one is copied into a Value before
        // returning.
        const auto words = Words(value);
        return Value(At(words, Truncate(NumberOf(Before("]", Choice())))));
    }

    // The argument is worked out before the body runs, so the closing sign is looked for after the
    // value has been read.
    Value Before(std::string_view closing, Value value) {
        Expect(closing);
        return value;
    }

    Value Call(std::string_view name) {
        std::vector<double> arguments;
        // At least one value is read, so front() and back() exist. With one argument both are the
        // same number, with two they are the first and the second.
        do arguments.push_back(NumberOf(Choice()));
        while (Take(","));
        Expect(")");
        const auto* function = std::ranges::find(kFunctions, name, &Function::name);
        if (function == std::end(kFunctions) || function->arity != arguments.size())
            throw DataError(Format("there is no function '{}' of {} values", name, arguments.size()));
        return ValueOf(function->apply(arguments.front(), arguments.back()));
    }

    std::string_view rest_;
    const Lookup& lookup_;
    int depth_ = 0;
};

}  // namespace

// Only these exact texts count as no. A looked-up "0.0" is yes, while the literal 0.0 has become
// "0" and is no.
bool IsTrue(std::string_view value) { return !value.empty() && value != "0" && value != "false"; }

std::string Substitute(std::string_view text, const Lookup& lookup) {
    std::string result;
    // Holds where in `result` each open expression begins. For {a{b}} with b being 2, the inner
    // value is appended after the a, and the outer brace then evaluates a2. A closing brace with
    // none open is copied as it is, and braces inside a value are not looked at again.
    std::vector<std::size_t> open;
    for (const char letter : text) {
        if (letter == '{') {
            open.push_back(result.size());
        } else if (letter == '}' && !open.empty()) {
            const std::string expression = result.substr(open.back());
            result.resize(open.back());
            open.pop_back();
            try {
                result += Evaluator(expression, lookup).Whole();
            } catch (const DataError& error) {
                constexpr std::size_t kLongestQuote = 60;
                const std::string quote =
                    expression.size() <= kLongestQuote ? expression : expression.substr(0, kLongestQuote) + "…";
                throw DataError(Format("in {{{}}}: {}", quote, error.what()));
            }
        } else {
            result += letter;
        }
    }
    if (!open.empty()) throw DataError("a brace is not closed");
    return result;
}

}  // namespace engine
