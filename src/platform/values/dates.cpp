/*
 * Converts between dates and their text in four layouts. Writing and reading both take the places
 * of year, month and day from one layout, so a format's order is set once. Reading splits the
 * text, completes short years and only then lets QDate judge the result; a null date means empty
 * text, nullopt means unreadable text.
 */
#include "platform/values/dates.h"

#include <QRegularExpression>

#include "platform/values/text.h"

namespace qm {
namespace {

/// Where the year, the month and the day stand among the three parts of a date.
struct Layout {
    int year;
    int month;
    int day;
    int yearDigits;
    char16_t separator;
};

Layout layoutOf(DateFormat format) {
    switch (format) {
        case DateFormat::monthDayYear: return {2, 0, 1, 4, u'/'};
        case DateFormat::yearMonthDay: return {0, 1, 2, 4, u'/'};
        case DateFormat::dayMonthYear: return {2, 1, 0, 4, u'/'};
        case DateFormat::taiwan: break;
    }
    return {0, 1, 2, 3, u'.'};
}

/// The parts of a date typed without separators: the year takes what the month and the day leave.
QStringList splitDigits(const QString& digits, const Layout& layout) {
    // Counted from the right, since the year's length varies: 1130105 gives 113, 01 and 05, and
    // 990105 gives 99.
    if (layout.year == 0) return {digits.chopped(4), digits.right(4).left(2), digits.right(2)};
    return {digits.left(2), digits.mid(2, 2), digits.mid(4)};
}

}  // namespace

QString formatDate(QDate date, DateFormat format) {
    const Layout layout = layoutOf(format);
    const auto part = [&](int number, int digits) {
        // A negative year is filled with blanks, as zeros would stand before its sign: 1905 gives
        // " -6" in the Taiwan format.
        return date.isValid() ? QString::number(number).rightJustified(digits, number < 0 ? u' ' : u'0')
                              : QString(digits, u' ');
    };
    QStringList parts(3);
    parts[layout.year] = part(date.year() - (format == DateFormat::taiwan ? taiwanYearOffset : 0), layout.yearDigits);
    parts[layout.month] = part(date.month(), 2);
    parts[layout.day] = part(date.day(), 2);
    return parts.join(layout.separator);
}

std::optional<QDate> parseDate(QStringView text, DateFormat format) {
    static const QRegularExpression separators(u"[ ./年月日-]+"_s);
    const Layout layout = layoutOf(format);
    QStringList parts = text.toString().split(separators, Qt::SkipEmptyParts);
    if (parts.isEmpty()) return QDate();
    if (parts.size() == 1 && parts[0].size() >= 6) parts = splitDigits(parts[0], layout);
    if (parts.size() != 3) return std::nullopt;

    bool hasYear = false;
    int year = parts[layout.year].toUShort(&hasYear);
    if (format == DateFormat::taiwan) {
        // From 1911 up the year counts as Gregorian already: 113 becomes 2024, and 2024 stays.
        if (year < taiwanYearOffset) year += taiwanYearOffset;
    } else if (parts[layout.year].size() <= 2) {
        year += 2000;
    }
    const QDate date(year, parts[layout.month].toInt(), parts[layout.day].toInt());
    // An unreadable year converts to 0, which may have become 1911 or 2000 above, so `hasYear`
    // must be checked too.
    if (!hasYear || !date.isValid() || year > 9999) return std::nullopt;
    return date;
}

QString compactDate(QDate date) {
    return date.isValid() ? date.toString(u"yyyyMMdd") : QString(8, u' ');
}

}  // namespace qm
