#pragma once

#include <QString>

#include <compare>
#include <concepts>
#include <optional>

namespace qm {

/// An exact decimal number of up to 25 whole digits and 12 decimals: every price, weight and quantity.
/// Whatever is rounded is rounded half away from zero. Overflow and division by zero throw ValueError.
class Decimal {
public:
    static constexpr int maxDecimals = 12;

    constexpr Decimal() = default;
    template <std::integral Whole>
    requires(!std::same_as<Whole, bool>) constexpr Decimal(Whole whole) : units_(Units{whole} * unitsInOne) {}

    /// The number that `text` is, such as "-12.50", with blanks around it allowed; nothing for any other text.
    static std::optional<Decimal> parse(QStringView text);
    static std::optional<Decimal> parse(QLatin1String text);

    /// The number that `text` begins with, or 0: "12kg" gives 12.
    static Decimal leading(QStringView text);

    /// The shortest decimal that reads back as `number`. For the edges only: programs, drivers, foreign fields.
    static Decimal fromDouble(double number);

    Decimal rounded(int decimals = 0) const;
    Decimal truncated() const { return fromUnits(units_ - units_ % unitsInOne); }
    Decimal abs() const { return units_ < 0 ? -*this : *this; }

    /// The whole part.
    int toInt() const;
    qint64 toInt64() const;
    double toDouble() const;

    /// With as many decimals as it needs: "12.5".
    QString toString() const;

    /// Rounded to exactly that many decimals: "12.50". A zero has no sign.
    QString toString(int decimals) const;

    Decimal operator-() const { return fromUnits(-units_); }
    friend Decimal operator+(Decimal left, Decimal right) { return fromUnits(left.units_ + right.units_); }
    friend Decimal operator-(Decimal left, Decimal right) { return left + -right; }
    friend Decimal operator*(Decimal left, Decimal right);
    friend Decimal operator/(Decimal left, Decimal right);

    /// What is left after whole divisions; it has the sign of `left`.
    friend Decimal operator%(Decimal left, Decimal right);

    Decimal& operator+=(Decimal other) { return *this = *this + other; }
    Decimal& operator-=(Decimal other) { return *this = *this - other; }
    Decimal& operator*=(Decimal other) { return *this = *this * other; }
    Decimal& operator/=(Decimal other) { return *this = *this / other; }

    friend constexpr auto operator<=>(const Decimal&, const Decimal&) = default;

private:
    __extension__ using Units = __int128;
    static constexpr Units unitsInOne = 1'000'000'000'000;
    static constexpr Units limit = unitsInOne * unitsInOne * unitsInOne * 10;

    static Decimal fromUnits(Units units);
    static Units divideRounding(Units dividend, Units divisor);

    Units units_ = 0;
};

/// An exact literal: 12.5_d.
Decimal operator""_d(const char* digits);

}  // namespace qm
