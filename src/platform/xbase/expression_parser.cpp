/*
 * Turns the text of an expression into a tree of nodes, in one pass from left to right. Control
 * runs from `parse` through the methods of Parser, and returns to `disjunction` for what stands in
 * brackets. They share `rest_`, the text not yet read; what one of them takes is gone for the
 * next, so the order of their tests decides how a text is read. The first error throws, so no
 * partial tree gets out.
 */
#include <algorithm>

#include "platform/values/error.h"
#include "platform/xbase/expression_tree.h"

namespace qm::expression {
namespace {

using Node = Expression::Node;
using Nodes = std::vector<Node>;

// Parsing and evaluating recurse, and the source may come from a damaged file.
constexpr int maxNesting = 40;
// Needed beside `maxNesting`, because a chain deepens the tree without any brackets: in 1+1+1 each
// sign puts the sum so far one level lower. 200 such signs pass, one more throws.
constexpr int maxHeight = 200;

/// A function's name may be cut down to this many letters.
constexpr int shortestAbbreviation = 4;

[[noreturn]] void throwTooComplex() {
    throw ValueError({u"過於複雜", u"it is too complex"});
}

// A full match in either table wins, even after an abbreviation was found. Of several names that
// begin with the given letters the last one counts, so the order of the tables matters. Gives null
// when nothing fits.
const Function* findBuiltIn(QStringView name) {
    const Function* abbreviated = nullptr;
    for (const auto& table : {operators(), functions()}) {
        for (const Function& function : table) {
            if (sameName(function.name, name)) return &function;
            if (name.size() >= shortestAbbreviation && function.name.startsWith(name, Qt::CaseInsensitive))
                abbreviated = &function;
        }
    }
    return abbreviated;
}

template <class... Operands>
Nodes listOf(Operands&&... operands) {
    Nodes nodes;
    (nodes.push_back(std::forward<Operands>(operands)), ...);
    return nodes;
}

Node branch(Node::Kind kind, Nodes operands) {
    Node node{.kind = kind, .operands = std::move(operands)};
    for (const Node& operand : node.operands) node.height = std::max(node.height, operand.height + 1);
    if (node.height > maxHeight) throwTooComplex();
    return node;
}

void checkCount(QStringView name, size_t given, size_t least, size_t most) {
    if (given < least || given > most)
        throw ValueError(Text(u"函數 %1 的引數個數不正確", u"%1 has the wrong number of arguments").arg(name));
}

// Operators come here under their signs and share the look-up with the functions. A name in
// neither table becomes an `outsideCall` with a null `function`, and its arguments are not counted
// here.
Node call(QStringView name, Nodes operands) {
    if (sameName(name, u"IIF")) {
        checkCount(name, operands.size(), 3, 3);
        return branch(Node::Kind::choice, std::move(operands));
    }
    const Function* function = findBuiltIn(name);
    if (function) checkCount(name, operands.size(), function->leastArguments, function->mostArguments);
    Node node = branch(function ? Node::Kind::builtIn : Node::Kind::outsideCall, std::move(operands));
    node.function = function;
    node.name = name.toString();
    return node;
}

Node negatedIf(bool negated, Node node) {
    return negated ? call(u"!", listOf(std::move(node))) : std::move(node);
}

bool isNameCharacter(QChar character) {
    return character.isLetterOrNumber() || character == u'_';
}

/// Recursive descent, one method for each level of precedence, from the weakest.
class Parser {
public:
    explicit Parser(QStringView source) : rest_(source) {}

    Node whole() {
        Node node = disjunction();
        if (!ahead().isEmpty()) fail();
        return node;
    }

private:
    Node disjunction() {
        // Brackets and arguments come back through here, so this one counter bounds the recursion.
        // The outermost call counts too: 39 brackets inside each other pass, the 40th throws.
        if (++nesting_ > maxNesting) throwTooComplex();
        Nodes operands = listOf(conjunction());
        while (acceptWord(u"OR")) operands.push_back(conjunction());
        --nesting_;
        // A OR B OR C becomes one node with three operands, so long chains stay flat.
        return operands.size() == 1 ? std::move(operands.front()) : branch(Node::Kind::any, std::move(operands));
    }

    Node conjunction() {
        Nodes operands = listOf(negation());
        while (acceptWord(u"AND")) operands.push_back(negation());
        return operands.size() == 1 ? std::move(operands.front()) : branch(Node::Kind::all, std::move(operands));
    }

    Node negation() {
        // Negates the whole comparison: !A = B means !(A = B). A double NOT cancels out and leaves
        // no node.
        bool negated = false;
        while (acceptWord(u"NOT") || accept(u"!")) negated = !negated;
        return negatedIf(negated, comparison());
    }

    Node comparison() {
        Node left = sum();
        // The first sign that fits is taken, so longer ones come first: with < ahead of <=, A <= B
        // would leave the = behind.
        if (const auto sign = acceptOneOf({u"==", u"<>", u"!=", u"<=", u">=", u"=", u"#", u"<", u">", u"$"}))
            return call(*sign, listOf(std::move(left), sum()));
        if (acceptWord(u"IS")) {
            const bool negated = acceptWord(u"NOT");
            expect(acceptWord(u"NULL"));
            return negatedIf(negated, call(u"ISNULL", listOf(std::move(left))));
        }
        const bool negated = acceptWord(u"NOT");
        if (acceptWord(u"LIKE")) return negatedIf(negated, call(u"~", listOf(std::move(left), sum())));
        if (acceptWord(u"BETWEEN")) return negatedIf(negated, range(std::move(left)));
        if (acceptWord(u"IN")) {
            expect(accept(u"("));
            // The left side becomes the first argument: A IN (1, 2) is INLIST(A, 1, 2).
            return negatedIf(negated, call(u"INLIST", arguments(listOf(std::move(left)))));
        }
        expect(!negated);
        return left;
    }

    Node range(Node value) {
        // `sum` stops before the AND, which therefore never reaches `conjunction`. The lower bound
        // has a statement of its own because C++ leaves open which argument of a call is evaluated
        // first.
        Node low = sum();
        expect(acceptWord(u"AND"));
        return call(u"BETWEEN", listOf(std::move(value), std::move(low), sum()));
    }

    Node sum() {
        // Grouping is from the left: 10-4-3 is (10-4)-3, which gives 3.
        Node left = product();
        while (const auto sign = acceptOneOf({u"+", u"-"})) left = call(*sign, listOf(std::move(left), product()));
        return left;
    }

    Node product() {
        Node left = signedTerm();
        while (const auto sign = acceptOneOf({u"*", u"/", u"%"}))
            left = call(*sign, listOf(std::move(left), signedTerm()));
        return left;
    }

    Node signedTerm() {
        bool negative = false;
        while (const auto sign = acceptOneOf({u"+", u"-"})) negative ^= *sign == u"-";
        // A negative sign becomes a subtraction: -A is 0 - A, while --A is just A.
        return negative ? call(u"-", listOf(Node{.literal = 0}, term())) : term();
    }

    Node term() {
        if (accept(u"(")) {
            Node inner = disjunction();
            expect(accept(u")"));
            return inner;
        }
        if (auto value = literal()) return {.literal = *std::move(value)};
        accept(u"?");  // marks a variable in a where-clause
        QString first = name();
        if (accept(u"(")) return call(first, arguments({}));
        // In A.AND.B the dot opens an operator; without this test, AND would be read as a name
        // with the alias A.
        if (!atDottedOperator() && acceptOneOf({u".", u"->"}))
            return {.kind = Node::Kind::name, .alias = std::move(first), .name = name()};
        return {.kind = Node::Kind::name, .name = std::move(first)};
    }

    /// Adds the rest of a list in brackets to `nodes`.
    Nodes arguments(Nodes nodes) {
        if (accept(u")")) return nodes;
        do nodes.push_back(disjunction());
        while (accept(u","));
        expect(accept(u")"));
        return nodes;
    }

    std::optional<Value> literal() {
        if (accept(u"'")) return until(u'\'');
        if (accept(u"\"")) return until(u'"');
        if (accept(u"[")) return until(u']');
        if (accept(u"{")) return date(until(u'}'));
        if (acceptOneOf({u".T.", u".Y."})) return true;
        if (acceptOneOf({u".F.", u".N."})) return false;
        if (acceptWord(u"NULL")) return Value();
        // `number` reads `rest_` directly and relies on the tests above to have skipped the
        // blanks.
        return number();
    }

    std::optional<Value> number() {
        const auto digitAt = [&](qsizetype i) { return i < rest_.size() && rest_[i] >= u'0' && rest_[i] <= u'9'; };
        qsizetype size = 0;
        while (digitAt(size)) ++size;
        // A dot belongs to the number only with a digit behind it: .5 is a number, but 1.AND.B
        // gives 1 and leaves .AND. for `conjunction`.
        if (rest_.sliced(size).startsWith(u'.') && digitAt(size + 1))
            for (++size; digitAt(size);) ++size;
        if (size == 0) return std::nullopt;
        const auto parsed = Decimal::parse(take(size));
        expect(parsed.has_value());
        return *parsed;
    }

    Value date(const QString& written) const {
        const auto parsed = parseDate(QString(written).remove(u'^').trimmed(), DateFormat::yearMonthDay);
        if (!parsed) throw ValueError(Text(u"「%1」不是日期", u"\"%1\" is not a date").arg(written));
        return *parsed;
    }

    QString name() {
        const QStringView text = ahead();
        const qsizetype size = std::ranges::find_if_not(text, isNameCharacter) - text.begin();
        expect(size > 0);
        return take(size).toString();
    }

    QString until(QChar closing) {
        // Searching `rest_` and not `ahead()` keeps the blanks after the opening mark. Nothing
        // escapes a closing mark: the first one ends the text.
        const qsizetype size = rest_.indexOf(closing);
        expect(size >= 0);
        return take(size + 1).chopped(1).toString();
    }

    bool atDottedOperator() { return lookingAt(u".AND.") || lookingAt(u".OR."); }

    /// A word of the language, with or without dots around it.
    bool acceptWord(QStringView word) {
        if (accept(u'.' + word.toString() + u'.')) return true;
        // The attempt above has skipped the blanks, so `rest_` begins at the word. OR is not found
        // in ORDER, because the D goes on with the name.
        const bool goesOn = rest_.size() > word.size() && isNameCharacter(rest_[word.size()]);
        return !goesOn && accept(word);
    }

    // Gives back the caller's own view, spelled as in the list and not as in the source.
    std::optional<QStringView> acceptOneOf(std::initializer_list<QStringView> signs) {
        for (const QStringView sign : signs)
            if (accept(sign)) return sign;
        return std::nullopt;
    }

    // `lookingAt` has to run first: it skips the blanks, so that `take` starts at the sign.
    bool accept(QStringView sign) { return lookingAt(sign) && !take(sign.size()).isEmpty(); }
    bool lookingAt(QStringView sign) { return ahead().startsWith(sign, Qt::CaseInsensitive); }
    QStringView take(qsizetype size) { return std::exchange(rest_, rest_.sliced(size)).first(size); }

    QStringView ahead() {
        while (!rest_.isEmpty() && rest_.front().isSpace()) take(1);
        return rest_;
    }

    void expect(bool found) const {
        if (!found) fail();
    }

    [[noreturn]] void fail() const {
        if (rest_.isEmpty()) throw ValueError({u"不完整", u"it is incomplete"});
        throw ValueError(Text(u"「%1」處語法錯誤", u"syntax error at \"%1\"").arg(rest_));
    }

    QStringView rest_;
    int nesting_ = 0;
};

}  // namespace

// The tree holds copies of names and texts, so `source` need only last for this call.
Expression::Node parse(QStringView source) {
    return Parser(source).whole();
}

}  // namespace qm::expression
