/*
 * Implements the operators of the language, along with a few functions that rest on comparing,
 * such as INLIST, BETWEEN, MIN and MAX. Comparisons go through one function, which decides what
 * types may meet, so that they agree about order and about errors. The two checks at the end limit
 * texts and dates, and serve the other table of functions as well.
 */
#include <algorithm>

#include "platform/values/error.h"
#include "platform/xbase/expression_tree.h"

namespace qm::expression {
namespace {

// This is 262,144, counted in whatever unit the caller of checkedSize measures.
constexpr qint64 maxTextSize = 1 << 18;
constexpr qsizetype maxPatternSize = 254;

bool isMoment(const Value& value) {
    return value.isDate() || value.type() == Value::Type::dateTime;
}

std::weak_ordering compare(const Value& left, const Value& right) {
    if (left.type() == right.type()) return left <=> right;
    // A date and a date with time may be compared, both taken as date and time; other mixed types
    // throw.
    if (isMoment(left) && isMoment(right)) return Value(left.dateTime()) <=> Value(right.dateTime());
    throw ValueError(
        Text(u"無法比較%1與%2", u"%1 cannot be compared with %2").arg(nameOf(left.type()), nameOf(right.type())));
}

bool isLess(const Value& left, const Value& right) {
    return std::is_lt(compare(left, right));
}

// The test is a template argument, so each operator becomes a plain function that fits the table
// without capturing anything.
template <bool (*holds)(std::partial_ordering)>
Value comparison(const Call& call) {
    return holds(compare(call[0], call[1]));
}

Value identical(const Call& call) {
    // Equality by order is not enough for two texts: they must also match character for character.
    return std::is_eq(compare(call[0], call[1])) && (!call[0].isText() || call.text(0) == call.text(1));
}

/// A date moves by days, a date and time by seconds; an empty one stays empty.
Value shifted(const Value& moment, int amount) {
    // An empty moment has no day to count from, so it returns before the arithmetic.
    if (moment.isEmpty()) return moment;
    if (moment.isDate()) return checkedDay(moment.date().toJulianDay() + amount);
    return moment.dateTime().addSecs(amount);
}

Value joined(const QString& left, const QString& right) {
    checkedSize(left.size() + right.size());
    return left + right;
}

Value plus(const Call& call) {
    // The first operand decides for texts; a moment may stand on either side, so both 2 + date and
    // date + 2 move the date.
    if (call[0].isText()) return joined(call.text(0), call.text(1));
    if (isMoment(call[0])) return shifted(call[0], call.integer(1));
    if (isMoment(call[1])) return shifted(call[1], call.integer(0));
    return call.number(0) + call.number(1);
}

/// Between texts it joins them, and moves the first one's trailing blanks to the end.
Value minus(const Call& call) {
    if (call[0].isText()) {
        // 'ab  ' - 'cd' gives 'abcd  ': the two blanks cut from the left text are added after the
        // right one, so the total length stays the same.
        const QString left = trimRight(call.text(0));
        return joined(left, call.text(1) + call.text(0).sliced(left.size()));
    }
    if (!isMoment(call[0])) return call.number(0) - call.number(1);
    // The right operand decides the rest: a number moves the moment back, while a moment gives the
    // distance, in days when the left one is a date and otherwise in seconds.
    if (call[1].isNumber()) return shifted(call[0], (-call.number(1)).toInt());
    if (call[0].isDate()) return call.date(1).daysTo(call.date(0));
    return call[1].dateTime().secsTo(call[0].dateTime());
}

/// The result has the sign of the divisor.
Value modulo(const Call& call) {
    const Decimal divisor = call.number(1);
    const Decimal rest = call.number(0) % divisor;
    // For -7 and 3, a rest of -1 differs in sign from the divisor and becomes -1 + 3 = 2. A rest
    // of 0 is left alone.
    return rest != 0 && (rest < 0) != (divisor < 0) ? rest + divisor : rest;
}

/// '%' stands for any characters and '_' for one; trailing blanks do not count.
Value like(const Call& call) {
    const QString text = trimRight(call.text(0));
    const QString pattern = trimRight(call.text(1));
    if (pattern.size() > maxPatternSize) throw ValueError({u"樣式過長", u"the pattern is too long"});
    qsizetype inPattern = 0;
    qsizetype afterWildcard = -1;
    qsizetype retry = 0;
    for (qsizetype inText = 0; inText < text.size();) {
        // A null character means that the pattern is used up while text remains, so only an
        // earlier '%' can still save the match.
        const QChar wanted = inPattern < pattern.size() ? pattern[inPattern] : QChar();
        if (wanted == u'%') {
            // The wildcard first stands for nothing, and its place is remembered for another try.
            afterWildcard = ++inPattern;
            retry = inText;
        } else if (!wanted.isNull() && (wanted == u'_' || wanted == text[inText])) {
            ++inPattern;
            ++inText;
        } else if (afterWildcard >= 0) {
            // On a mismatch the latest '%' takes in one more character and matching resumes after
            // it. With '%b' and 'abcb', the b at index 1 matches but leaves text over, so the
            // search goes on to the one at index 3.
            inPattern = afterWildcard;
            inText = ++retry;
        } else {
            return false;
        }
    }
    // The text is used up, so what is left of the pattern may only be '%': 'ab' matches 'ab%%' but
    // not 'ab_'.
    return pattern.sliced(inPattern).count(u'%') == pattern.size() - inPattern;
}

Value inList(const Call& call) {
    if (call[0].isNull()) return {};
    const auto matches = [&](const Value& item) { return !item.isNull() && std::is_eq(compare(call[0], item)); };
    if (std::any_of(call.arguments.begin() + 1, call.arguments.end(), matches)) return true;
    // Without a match, a null in the list leaves the answer open: 3 in (1, null) is null, 3 in (1,
    // 2) is false. A match found earlier wins over any null.
    return std::ranges::any_of(call.arguments, &Value::isNull) ? Value() : Value(false);
}

// Several spellings share one function, as '%' and MOD do. BETWEEN includes both bounds, and '$'
// is false for an empty text on the left, although Qt finds that in every text.
constexpr Function table[] = {
    {u"+", 2, 2, plus},
    {u"-", 2, 2, minus},
    {u"*", 2, 2, [](const Call& c) -> Value { return c.number(0) * c.number(1); }},
    {u"/", 2, 2, [](const Call& c) -> Value { return c.number(0) / c.number(1); }},
    {u"%", 2, 2, modulo},
    {u"MOD", 2, 2, modulo},
    {u"!", 1, 1, [](const Call& c) -> Value { return !c[0].logical(); }},
    {u"=", 2, 2, comparison<std::is_eq>},
    {u"==", 2, 2, identical},
    {u"<>", 2, 2, comparison<std::is_neq>},
    {u"!=", 2, 2, comparison<std::is_neq>},
    {u"#", 2, 2, comparison<std::is_neq>},
    {u"<", 2, 2, comparison<std::is_lt>},
    {u"<=", 2, 2, comparison<std::is_lteq>},
    {u">", 2, 2, comparison<std::is_gt>},
    {u">=", 2, 2, comparison<std::is_gteq>},
    {u"$", 2, 2, [](const Call& c) -> Value { return !c.text(0).isEmpty() && c.text(1).contains(c.text(0)); }},
    {u"~", 2, 2, like},
    {u"INLIST", 2, Function::any, inList, Function::Nulls::accept},
    {u"BETWEEN", 3, 3, [](const Call& c) -> Value { return !isLess(c[0], c[1]) && !isLess(c[2], c[0]); }},
    {u"MIN", 2, Function::any, [](const Call& c) { return std::ranges::min(c.arguments, isLess); }},
    {u"MAX", 2, Function::any, [](const Call& c) { return std::ranges::max(c.arguments, isLess); }},
};

}  // namespace

std::span<const Function> operators() {
    return table;
}

int checkedSize(qint64 size) {
    if (size > maxTextSize) throw ValueError({u"文字過長", u"the text is too long"});
    // A negative size counts as 0, so callers can pass a computed or user-given count straight to
    // a text of that length.
    return static_cast<int>(std::max<qint64>(size, 0));
}

QDate checkedDay(qint64 julianDay) {
    const QDate day = QDate::fromJulianDay(julianDay);
    // A day number that Qt cannot represent gives an invalid date, whose year is 0, so the same
    // test refuses it.
    if (day.year() < 1 || day.year() > 9999) throw ValueError({u"日期超出範圍", u"the date is out of range"});
    return day;
}

}  // namespace qm::expression
