// Positions in a text count the bytes of the scope's code page, from 1.

#include <algorithm>

#include "platform/values/error.h"
#include "platform/values/picture.h"
#include "platform/xbase/expression_tree.h"

namespace qm::expression {
namespace {

constexpr auto acceptsNull = Function::Nulls::accept;

Value trimLeft(const Call& call) {
    // Only blanks are dropped, not tabs or other white space; a text of nothing but blanks becomes
    // empty.
    const QString text = call.text(0);
    return text.sliced(std::ranges::find_if(text, [](QChar c) { return c != u' '; }) - text.begin());
}

Value substring(const Call& call) {
    const QString text = call.text(0);
    const CodePage& page = call.scope.codePage();
    // A start below 1 gives an empty text. Without a length the width of the whole text is asked
    // for, which reaches the end from any start. SUBSTR('ABCDE',2,3) asks for 3 bytes from offset
    // 1: BCD.
    return call.integer(1) < 1 ? QString() : page.mid(text, call.integer(1) - 1, call.integer(2, page.width(text)));
}

Value right(const Call& call) {
    const CodePage& page = call.scope.codePage();
    const int width = page.width(call.text(0));
    // Clamping keeps the offset below from going negative: RIGHT('ABC',5) gives the whole text,
    // and a negative count gives an empty one.
    const int wanted = std::clamp(call.integer(1), 0, width);
    return page.mid(call.text(0), width - wanted, wanted);
}

/// `halvesOnTheLeft` of the filling (0, 1 or 2) go before the text.
template <int halvesOnTheLeft>
Value padded(const Call& call) {
    const CodePage& page = call.scope.codePage();
    const int width = checkedSize(call.integer(1));
    // The text is cut to the width first, so the number of missing bytes cannot fall below zero.
    const QString text = page.left(call[0].toString(call.scope.dateFormat()), width);
    const QChar filler = call.has(2) && !call.text(2).isEmpty() ? call.text(2).front() : QChar(u' ');
    const int missing = width - page.width(text);
    // Padding abc to 8 leaves 5 missing. PADC puts 5 * 1 / 2 = 2 before and 3 after, so the odd
    // one goes to the right; PADL puts all 5 before and PADR none.
    const int before = missing * halvesOnTheLeft / 2;
    // The filling has one character for each missing byte, which is too wide when the filler takes
    // two bytes, so each side is also given its width in bytes.
    return page.padLeft(QString(before, filler), before) + text +
           page.padRight(QString(missing - before, filler), missing - before);
}

Value replicate(const Call& call) {
    const int times = checkedSize(call.integer(1));
    // Called only to refuse: a result that is too long throws before any memory is taken for it.
    checkedSize(call.text(0).size() * times);
    return call.text(0).repeated(times);
}

Value positionOf(const Call& call) {
    const QString wanted = call.text(0);
    const QString text = call.text(1);
    qsizetype found = -1;
    // Each search starts one character after the previous match, so matches may overlap: the
    // second 'aa' in 'aaaa' is at 2. An empty text to find, or an occurrence below 1, gives 0.
    for (int occurrence = call.integer(2, 1); occurrence > 0 && !wanted.isEmpty(); --occurrence)
        if (found = text.indexOf(wanted, found + 1); found < 0) break;
    // The characters before the match are turned into bytes, so a match after one two-byte
    // character is at 3.
    return found < 0 ? 0 : call.scope.codePage().width(text.first(found)) + 1;
}

Value replaced(const Call& call) {
    QString text = call.text(0);
    const QString replacement = call.has(2) ? call.text(2) : QString();
    // An empty text to find leaves the text as it is; Qt would otherwise match it between all
    // characters.
    if (call.text(1).isEmpty()) return text;
    // The final size is worked out beforehand: replacing each comma of 'a,b,c' by two dashes gives
    // 5 + 2 * (2 - 1) = 7.
    checkedSize(text.size() + text.count(call.text(1)) * (replacement.size() - call.text(1).size()));
    return text.replace(call.text(1), replacement);
}

Value character(const Call& call) {
    const int code = call.integer(0);
    if (code < 0 || code > 0xFFFF) throw ValueError(Text(u"%1 不是字碼", u"%1 is not a character code").arg(code));
    // The cast keeps the low byte, and a code above 255 gets its high byte in front: 0xA440
    // becomes the bytes A4 40, decoded as one character.
    QByteArray bytes(1, static_cast<char>(code));
    if (code > 0xFF) bytes.prepend(static_cast<char>(code >> 8));
    return call.scope.codePage().decode(bytes);
}

Value codeOf(const Call& call) {
    int code = 0;
    // The reverse of CHR: the bytes A4 40 give 0xA440, and an empty text gives 0. The cast to
    // quint8 keeps bytes above 0x7F from turning negative.
    for (const char byte : call.scope.codePage().encode(call.text(0).left(1)))
        code = code << 8 | static_cast<quint8>(byte);
    return code;
}

Value transform(const Call& call) {
    // TRANSFORM accepts null, so it has to name it here before toString is asked for a text.
    const QString shown = call[0].isNull() ? u".NULL."_s : call[0].toString(call.scope.dateFormat());
    if (!call.has(1)) return shown;
    return call[0].isNumber() ? formatNumber(call.number(0), call.text(1)) : formatText(shown, call.text(1));
}

/// Negative decimals round to tens, hundreds and so on.
Value round(const Call& call) {
    Decimal step = 1;
    // ROUND(1234,-2) makes the step 100: 12.34 is rounded to 12 and multiplied back to 1200. With
    // decimals of zero or more the step stays 1 and the clamped count does the work.
    for (int decimals = call.integer(1); decimals < 0; ++decimals) step *= 10;
    return (call.number(0) / step).rounded(std::clamp(call.integer(1), 0, Decimal::maxDecimals)) * step;
}

Decimal floor(Decimal number) {
    // Truncation goes towards zero, which is too high for negative fractions: -2.5 truncates to -2
    // and needs one less, -3. CEILING uses this with both signs turned.
    return number.truncated() > number ? number.truncated() - 1 : number.truncated();
}

Value date(const Call& call) {
    if (!call.has(0)) return call.scope.now().date();
    // Month and day default to 1, so DATE(2024) is the first of January. A day that does not
    // exist, such as 30 February, makes an invalid QDate, which checkedDay refuses.
    return checkedDay(QDate(call.integer(0), call.integer(1, 1), call.integer(2, 1)).toJulianDay());
}

Value dateText(const Call& call) {
    // The mere presence of a second argument selects the compact form; its value is not looked at.
    return call.has(1) ? compactDate(call.date(0)) : formatDate(call.date(0), call.scope.dateFormat());
}

Value monthsLater(const Call& call) {
    // The limit is 10,000 years in months. From any year between 1 and 9999 such a move ends out
    // of range, so clamping does not turn a refused date into an accepted one, and addMonths is
    // spared extreme numbers.
    constexpr int beyondAnyDate = 12 * 10'000;
    // An empty date has to leave here, because checkedDay would refuse it.
    if (call[0].isEmpty()) return QDate();
    return checkedDay(call.date(0).addMonths(std::clamp(call.integer(1), -beyondAnyDate, beyondAnyDate)).toJulianDay());
}

// A row gives the name, the fewest and the most arguments, the function and, where it must see
// nulls itself, acceptsNull. A function that reads an optional argument needs a default for it or
// a test with has(). DOW turns Qt's Monday 1 to Sunday 7 into Sunday 1 to Saturday 7: 7 % 7 + 1 =
// 1.
constexpr Function table[] = {
    // Texts
    {u"ALLTRIM", 1, 1, [](const Call& c) -> Value { return trim(c.text(0)); }},
    {u"TRIM", 1, 1, [](const Call& c) -> Value { return trimRight(c.text(0)); }},
    {u"RTRIM", 1, 1, [](const Call& c) -> Value { return trimRight(c.text(0)); }},
    {u"LTRIM", 1, 1, trimLeft},
    {u"UPPER", 1, 1, [](const Call& c) -> Value { return asciiUpper(c.text(0)); }},
    {u"LOWER", 1, 1, [](const Call& c) -> Value { return asciiLower(c.text(0)); }},
    {u"SUBSTR", 2, 3, substring},
    {u"LEFT", 2, 2, [](const Call& c) -> Value { return c.scope.codePage().mid(c.text(0), 0, c.integer(1)); }},
    {u"RIGHT", 2, 2, right},
    {u"LEN", 1, 1, [](const Call& c) -> Value { return c.scope.codePage().width(c.text(0)); }},
    {u"PADR", 2, 3, padded<0>},
    {u"PADC", 2, 3, padded<1>},
    {u"PADL", 2, 3, padded<2>},
    {u"SPACE", 1, 1, [](const Call& c) -> Value { return QString(checkedSize(c.integer(0)), u' '); }},
    {u"REPLICATE", 2, 2, replicate},
    {u"AT", 2, 3, positionOf},
    {u"STRTRAN", 2, 3, replaced},
    {u"CHR", 1, 1, character},
    {u"ASC", 1, 1, codeOf},
    {u"TRANSFORM", 1, 2, transform, acceptsNull},

    // Numbers
    {u"STR", 1, 3,
     [](const Call& c) -> Value { return formatNumber(c.number(0), checkedSize(c.integer(1, 10)), c.integer(2)); }},
    {u"VAL", 1, 1, [](const Call& c) -> Value { return Decimal::leading(c.text(0)); }},
    {u"ROUND", 1, 2, round},
    {u"INT", 1, 1, [](const Call& c) -> Value { return c.number(0).truncated(); }},
    {u"FLOOR", 1, 1, [](const Call& c) -> Value { return floor(c.number(0)); }},
    {u"CEILING", 1, 1, [](const Call& c) -> Value { return -floor(-c.number(0)); }},
    {u"ABS", 1, 1, [](const Call& c) -> Value { return c.number(0).abs(); }},

    // Dates
    {u"DATE", 0, 3, date},
    {u"DATETIME", 0, 0, [](const Call& c) -> Value { return c.scope.now(); }},
    {u"TIME", 0, 0, [](const Call& c) -> Value { return c.scope.now().toString(u"HH:mm:ss"); }},
    {u"DTOS", 1, 1, [](const Call& c) -> Value { return compactDate(c.date(0)); }},
    {u"DTOC", 1, 2, dateText},
    {u"CTOD", 1, 1,
     [](const Call& c) -> Value { return parseDate(c.text(0), c.scope.dateFormat()).value_or(QDate()); }},
    {u"TTOD", 1, 1, [](const Call& c) -> Value { return c.date(0); }},
    {u"YEAR", 1, 1, [](const Call& c) -> Value { return c.date(0).year(); }},
    {u"MONTH", 1, 1, [](const Call& c) -> Value { return c.date(0).month(); }},
    {u"DAY", 1, 1, [](const Call& c) -> Value { return c.date(0).day(); }},
    {u"DOW", 1, 1, [](const Call& c) -> Value { return c[0].isEmpty() ? 0 : c.date(0).dayOfWeek() % 7 + 1; }},
    {u"GOMONTH", 2, 2, monthsLater},

    // Any value, and the record
    {u"EMPTY", 1, 1, [](const Call& c) -> Value { return c[0].isEmpty(); }, acceptsNull},
    {u"ISNULL", 1, 1, [](const Call& c) -> Value { return c[0].isNull(); }, acceptsNull},
    {u"NVL", 2, 2, [](const Call& c) { return c[0].isNull() ? c[1] : c[0]; }, acceptsNull},
    {u"DELETED", 0, 0, [](const Call& c) -> Value { return c.scope.deleted(); }},
    {u"RECNO", 0, 0, [](const Call& c) -> Value { return c.scope.recno(); }},
};

}  // namespace

// The array has static storage, so the span and pointers into it stay valid while the program
// runs.
std::span<const Function> functions() {
    return table;
}

}  // namespace qm::expression
