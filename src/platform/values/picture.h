#pragma once

// A picture shows how a value is written: '9' (or '#') is the place of a digit, '.' the decimal point and ',' a
// thousands comma, as in "9,999.99". It may begin with '@', function letters and a blank: "@Z 999".

#include "platform/values/decimal.h"

namespace qm {

/// `number` rounded to the picture's decimals and right-aligned in it; asterisks when it does not fit.
/// Functions: Z shows zero as blanks, L fills with leading zeros, B aligns left, T trims.
QString formatNumber(Decimal number, QStringView picture);

/// `text` in a picture whose places are '9', '#', 'A', 'N', 'X' and '!' (upper case). Any other character replaces
/// one of the text or, with the function R, goes between them. Further functions: ! upper case, T trims.
QString formatText(QStringView text, QStringView picture);

/// `number` right-aligned in `width` characters, giving up decimals to fit; asterisks when the whole part does not.
QString formatNumber(Decimal number, int width, int decimals);

// Only ASCII letters change, so that a key keeps its Big5 bytes.
QString asciiUpper(QString text);
QString asciiLower(QString text);

}  // namespace qm
