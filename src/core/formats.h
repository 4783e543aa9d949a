#pragma once

// Numbers, dates and codes as screens, layouts and label programs show them.

#include "platform/values/value.h"

namespace qm {

/// An input mask of that length, "99999.99". `decimals` is one digit or a blank, as the marks keep it.
QString getimk(int length, const QString& decimals);

/// A picture with thousands commas, "999,999.99"; one character wider when it would begin with a comma.
QString getpiccomma(int width, int decimals);

/// `value` with thousands commas, right-aligned in `width` plus room for the commas. What does not fit gives up
/// decimals and then widens the text: no leading digit or sign is lost.
QString getcomma(Decimal value, int width, int decimals);

/// The days of a month. For a `layout` other than "1", "2" or "3" the year is a Taiwan year.
int GetMmaxday(const QString& layout, const QString& year, const QString& month);

/// "JAN. 5 ,2024"
QString capdate(QDate date);

/// Whether the check digit holds: kind "C" for a unified business number, "P" for a national identity number.
bool chkid(const QString& kind, const QString& number);

/// `value` in a cost code, whose 13 characters stand for the digits 0 to 9, '.', '+' and '-'.
QString ntop(Decimal value, const QString& code, const QString& decimals);

/// What follows a path's folder and drive.
QString getfilename(const QString& path);

}  // namespace qm
