/*
 * Keeps distances on a page as a whole count of micrometres and converts them to and from printing
 * units. The factories round to the nearest micrometre on the way in, and the readers hand out
 * doubles or whole dots on the way out. Points, sizes and rectangles are built from these values,
 * so their comparisons are exact integer ones.
 */
#pragma once

#include <QtGlobal>

#include <compare>

namespace qm {

/// A distance on paper, in whole micrometres: finer than any printer's dot, and free of rounding drift.
class Length {
public:
    constexpr Length() = default;

    static constexpr Length micrometres(qint64 count) { return Length(count); }
    static constexpr Length millimetres(double count) { return Length(qRound64(count * 1000)); }
    static constexpr Length inches(double count) { return Length(qRound64(count * micrometresInInch)); }
    static constexpr Length points(double count) { return inches(count / 72); }
    // 12 dots at 203 dpi are 12 / 203 × 25,400 = 1501.48, kept as 1501 micrometres.
    static constexpr Length dots(double count, int dpi) { return inches(count / dpi); }

    constexpr qint64 toMicrometres() const { return micrometres_; }
    constexpr double toMillimetres() const { return static_cast<double>(micrometres_) / 1000; }
    constexpr double toInches() const { return static_cast<double>(micrometres_) / micrometresInInch; }
    constexpr double toPoints() const { return toInches() * 72; }

    /// The nearest whole number of dots.
    constexpr int toDots(int dpi) const { return qRound(toInches() * dpi); }

    constexpr Length operator-() const { return Length(-micrometres_); }
    friend constexpr Length operator+(Length a, Length b) { return Length(a.micrometres_ + b.micrometres_); }
    friend constexpr Length operator-(Length a, Length b) { return a + -b; }
    // Scaling rounds to a whole micrometre again, so it is not always reversible: 10 micrometres /
    // 3 gives 3, and 3 × 3 gives 9.
    friend constexpr Length operator*(Length a, double factor) { return millimetres(a.toMillimetres() * factor); }
    friend constexpr Length operator/(Length a, double divisor) { return millimetres(a.toMillimetres() / divisor); }
    // The unit cancels out and a plain ratio is left, which is how a width becomes a number of
    // ems. The divisor must not be zero.
    friend constexpr double operator/(Length a, Length b) { return a.toMillimetres() / b.toMillimetres(); }
    constexpr Length& operator+=(Length other) { return *this = *this + other; }
    constexpr Length& operator-=(Length other) { return *this = *this - other; }

    // This declares == as well, which the comparisons of the structs below need.
    friend constexpr auto operator<=>(const Length&, const Length&) = default;

private:
    static constexpr double micrometresInInch = 25'400;

    constexpr explicit Length(qint64 micrometres) : micrometres_(micrometres) {}

    qint64 micrometres_ = 0;
};

constexpr Length operator""_mm(long double count) {
    return Length::millimetres(static_cast<double>(count));
}
// A whole literal such as 2_mm needs this overload, because the language does not turn it into a
// long double for the one above.
constexpr Length operator""_mm(unsigned long long count) {
    return Length::millimetres(static_cast<double>(count));
}

/// From the page's top left corner: x to the right, y down.
struct Point {
    Length x;
    Length y;

    friend constexpr bool operator==(const Point&, const Point&) = default;
};

struct Size {
    Length width;
    Length height;

    friend constexpr bool operator==(const Size&, const Size&) = default;
};

struct Rect {
    Length x;
    Length y;
    Length width;
    Length height;

    // The edge itself, x + width, unlike QRect::right(), which names the last dot inside.
    constexpr Length right() const { return x + width; }
    constexpr Length bottom() const { return y + height; }
    constexpr Size size() const { return {width, height}; }
    constexpr Rect moved(Length dx, Length dy) const { return {x + dx, y + dy, width, height}; }

    friend constexpr bool operator==(const Rect&, const Rect&) = default;
};

}  // namespace qm
