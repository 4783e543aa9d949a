#pragma once

// A date is a QDate; the null QDate is the empty date.

#include <QDate>

#include <optional>

namespace qm {

enum class DateFormat {
    taiwan,        ///< 113.01.05: the year of the Republic, which is the Gregorian year minus 1911
    monthDayYear,  ///< 01/05/2024
    yearMonthDay,  ///< 2024/01/05
    dayMonthYear,  ///< 05/01/2024
};

inline constexpr int taiwanYearOffset = 1911;

/// The empty date gives the separators between blanks: "    /  /  ".
QString formatDate(QDate date, DateFormat format);

/// Reads what `formatDate` writes, also with any other separator or none, without leading zeros, and with a
/// two-digit Gregorian year (20xx). A text without digits is the empty date; one that is no date gives nothing.
std::optional<QDate> parseDate(QStringView text, DateFormat format);

/// yyyymmdd; eight blanks for the empty date.
QString compactDate(QDate date);

}  // namespace qm
