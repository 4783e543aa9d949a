#include "platform/values/decimal.h"

#include <QLocale>

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <limits>

#include "platform/values/error.h"

namespace qm {
namespace {

constexpr int maxWholeDigits = 25;

[[noreturn]] void throwTooLarge() {
    throw ValueError({u"數值過大", u"The number is too large"});
}

void refuseZero(Decimal divisor) {
    if (divisor == 0) throw ValueError({u"除數為零", u"Division by zero"});
}

QStringView takeDigits(QStringView& text) {
    qsizetype count = 0;
    while (count < text.size() && text[count] >= u'0' && text[count] <= u'9') ++count;
    const QStringView digits = text.first(count);
    text = text.sliced(count);
    return digits;
}

/// A text taken apart into the number it begins with and the rest.
struct Numeral {
    explicit Numeral(QStringView text) : rest(text), negative(text.startsWith(u'-')) {
        if (negative || rest.startsWith(u'+')) rest = rest.sliced(1);
        whole = takeDigits(rest);
        if (!rest.startsWith(u'.')) return;
        rest = rest.sliced(1);
        fraction = takeDigits(rest);
    }

    QStringView rest;
    bool negative;
    QStringView whole;
    QStringView fraction;
};

}  // namespace

Decimal Decimal::fromUnits(Units units) {
    if (units >= limit || units <= -limit) throwTooLarge();
    Decimal number;
    number.units_ = units;
    return number;
}

Decimal::Units Decimal::divideRounding(Units dividend, Units divisor) {
    return (dividend + (dividend < 0 ? -divisor : divisor) / 2) / divisor;
}

std::optional<Decimal> Decimal::parse(QStringView text) {
    Numeral numeral(text.trimmed());
    if (!numeral.rest.isEmpty() || (numeral.whole.isEmpty() && numeral.fraction.isEmpty())) return std::nullopt;
    while (numeral.whole.startsWith(u'0')) numeral.whole = numeral.whole.sliced(1);
    if (numeral.whole.size() > maxWholeDigits) return std::nullopt;

    Units tenths = 0;  // one digit more than is kept, to round on
    for (const QChar digit : numeral.whole) tenths = tenths * 10 + digit.digitValue();
    for (int i = 0; i <= maxDecimals; ++i)
        tenths = tenths * 10 + (i < numeral.fraction.size() ? numeral.fraction[i].digitValue() : 0);
    const Units units = divideRounding(tenths, 10);
    if (units == limit) return std::nullopt;
    return fromUnits(numeral.negative ? -units : units);
}

std::optional<Decimal> Decimal::parse(QLatin1String text) {
    // What tables hold is mostly a sign, a point and up to 18 digits, which 64 bits can take without rounding.
    constexpr int mostDigits = 18;
    QLatin1String rest = text.trimmed();
    const bool negative = rest.startsWith(u'-');
    if (negative || rest.startsWith(u'+')) rest = rest.sliced(1);
    qint64 digits = 0;
    int count = 0;
    int decimals = -1;  // none before the point
    for (const char character : rest) {
        if (character >= '0' && character <= '9') {
            if (++count > mostDigits) break;
            digits = digits * 10 + (character - '0');
            if (decimals >= 0) ++decimals;
        } else if (character != '.' || decimals >= 0) {
            count = 0;  // no number, or another kind: the full parse decides
            break;
        } else {
            decimals = 0;
        }
    }
    if (count == 0 || count > mostDigits || decimals > maxDecimals) return parse(QString(text));
    Units units = digits;
    for (int i = std::max(decimals, 0); i < maxDecimals; ++i) units *= 10;
    return fromUnits(negative ? -units : units);
}

Decimal Decimal::leading(QStringView text) {
    text = text.trimmed();
    return parse(text.chopped(Numeral(text).rest.size())).value_or(0);
}

Decimal Decimal::fromDouble(double number) {
    if (!std::isfinite(number)) throw ValueError({u"不是有效的數值", u"The value is not a number"});
    // The fewest digits that read back as the same double. std::to_chars writes them at half the cost of text,
    // but only below 1e15 are they the same: above, where doubles are whole, it writes all the digits of the
    // double (999999999999999983222784) where the text gives those that a person wrote (1e24).
    std::array<char, 32> digits{};
    if (std::abs(number) < 1e15)
        if (const auto [end, failure] = std::to_chars(digits.begin(), digits.end(), number, std::chars_format::fixed);
            failure == std::errc())
            return *parse(QLatin1String(digits.begin(), end));
    const auto exact = parse(QString::number(number, 'f', QLocale::FloatingPointShortest));
    if (!exact) throwTooLarge();
    return *exact;
}

Decimal Decimal::rounded(int decimals) const {
    Units step = 1;
    for (int i = std::max(decimals, -maxWholeDigits); i < maxDecimals; ++i) step *= 10;
    return fromUnits(divideRounding(units_, step) * step);
}

qint64 Decimal::toInt64() const {
    const Units whole = units_ / unitsInOne;
    if (whole != static_cast<qint64>(whole)) throwTooLarge();
    return static_cast<qint64>(whole);
}

int Decimal::toInt() const {
    const qint64 whole = toInt64();
    if (!std::in_range<int>(whole)) throwTooLarge();
    return static_cast<int>(whole);
}

double Decimal::toDouble() const {
    // A quotient of two whole numbers that a double holds exactly is rounded once, to the double nearest to the
    // decimal, as reading its digits would round it; most numbers are such a quotient.
    static constexpr std::array<double, maxDecimals + 1> powersOfTen{1e0, 1e1, 1e2, 1e3,  1e4,  1e5, 1e6,
                                                                     1e7, 1e8, 1e9, 1e10, 1e11, 1e12};
    constexpr qint64 exactLimit = qint64{1} << 53;
    if (units_ > std::numeric_limits<qint64>::min() && units_ <= std::numeric_limits<qint64>::max()) {
        auto whole = static_cast<qint64>(units_);
        int decimals = maxDecimals;
        for (; decimals > 0 && whole % 10 == 0; --decimals) whole /= 10;
        if (whole > -exactLimit && whole < exactLimit) return static_cast<double>(whole) / powersOfTen[decimals];
    }
    return toString().toDouble();
}

QString Decimal::toString(int decimals) const {
    decimals = std::max(decimals, 0);
    const Decimal number = rounded(decimals);
    QString text;
    for (Units rest = number.abs().units_; rest > 0 || text.size() <= maxDecimals; rest /= 10)
        text.append(QChar(u'0' + static_cast<int>(rest % 10)));
    text.insert(maxDecimals, u'.');
    if (number < 0) text.append(u'-');
    std::reverse(text.begin(), text.end());
    text.resize(text.size() - maxDecimals + (decimals > 0 ? decimals : -1), u'0');
    return text;
}

QString Decimal::toString() const {
    QString text = toString(maxDecimals);
    while (text.endsWith(u'0')) text.chop(1);
    if (text.endsWith(u'.')) text.chop(1);
    return text;
}

Decimal operator*(Decimal left, Decimal right) {
    // In parts, since the product of the units would overflow long before the result does.
    constexpr auto one = Decimal::unitsInOne;
    const auto fraction = left.units_ % one;
    Decimal::Units wholePart = 0;
    if (__builtin_mul_overflow(left.units_ / one, right.units_, &wholePart)) throwTooLarge();
    return Decimal::fromUnits(wholePart) + Decimal::fromUnits(fraction * (right.units_ / one)) +
           Decimal::fromUnits(Decimal::divideRounding(fraction * (right.units_ % one), one));
}

Decimal operator/(Decimal left, Decimal right) {
    refuseZero(right);
    const auto divisor = right.abs().units_;
    auto quotient = left.abs().units_ / divisor;
    auto rest = left.abs().units_ % divisor;
    if (quotient >= Decimal::limit / Decimal::unitsInOne) throwTooLarge();
    for (int i = 0; i < Decimal::maxDecimals; ++i) {
        quotient = quotient * 10 + rest * 10 / divisor;
        rest = rest * 10 % divisor;
    }
    if (rest * 2 >= divisor) ++quotient;
    return Decimal::fromUnits((left < 0) != (right < 0) ? -quotient : quotient);
}

Decimal operator%(Decimal left, Decimal right) {
    refuseZero(right);
    return Decimal::fromUnits(left.units_ % right.units_);
}

Decimal operator""_d(const char* digits) {
    return Decimal::parse(QString::fromLatin1(digits)).value();
}

}  // namespace qm
