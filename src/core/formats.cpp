#include "core/formats.h"

#include <algorithm>
#include <array>

#include "platform/values/picture.h"

namespace qm {
namespace {

QString nines(int count) {
    return QString(std::max(count, 0), u'9');
}

int numberIn(const QString& text) {
    return Decimal::leading(text).toInt();
}

QString withThousandsCommas(QString digits) {
    for (qsizetype at = digits.size() - 3; at > 0; at -= 3) digits.insert(at, u',');
    return digits;
}

/// Without a sign. Decimals that `width` has no room for are given up; a number that loses them all has no commas.
QString groupedMagnitude(Decimal magnitude, int width, int decimals) {
    if (decimals <= 0) return withThousandsCommas(magnitude.toString(0));
    while (decimals > 0 && magnitude.toString(decimals).size() > width) --decimals;
    QString text = magnitude.toString(decimals);
    if (decimals == 0) return text;
    return withThousandsCommas(text.section(u'.', 0, 0)) + u'.' + text.section(u'.', 1);
}

/// 0 for a character that is no digit, or that is not there.
int digitAt(const QString& text, qsizetype index) {
    const char16_t character = index < text.size() ? text[index].unicode() : u'0';
    return character >= u'0' && character <= u'9' ? character - u'0' : 0;
}

bool isBusinessNumber(const QString& number) {
    constexpr std::array weights{1, 2, 1, 2, 1, 2, 4, 1};
    if (number.size() != std::ssize(weights)) return false;
    int total = 0;
    for (int i = 0; i < std::ssize(weights); ++i) {
        const int product = digitAt(number, i) * weights[i];
        total += product / 10 + product % 10;
    }
    return total % 10 == 0 || (digitAt(number, 6) == 7 && (total + 1) % 10 == 0);
}

bool isIdentityNumber(const QString& number) {
    constexpr QStringView lettersFromTen = u"ABCDEFGHJKLMNPQRSTUVXYWZIO";
    const qsizetype place = number.isEmpty() ? -1 : lettersFromTen.indexOf(asciiUpper(number).front());
    if (place < 0) return false;
    const int letter = 10 + static_cast<int>(place);
    int total = letter / 10 + letter % 10 * 9 + digitAt(number, number.size() - 1);
    for (int i = 1; i <= 8; ++i) total += digitAt(number, i) * (9 - i);
    return total % 10 == 0;
}

}  // namespace

QString getimk(int length, const QString& decimals) {
    const int places = numberIn(decimals);
    return places <= 0 ? nines(length) : nines(length - places - 1) + u'.' + nines(places);
}

QString getpiccomma(int width, int decimals) {
    QString full = u"9,999,999,999,999,999,999"_s;
    if (decimals > 0) full += u'.' + nines(std::min(decimals, 7));
    const QString picture = full.right(std::max(width, 0));
    return picture.startsWith(u',') ? u'9' + picture : picture;
}

QString getcomma(Decimal value, int width, int decimals) {
    const int places = std::clamp(decimals, 0, Decimal::maxDecimals);
    QString text = groupedMagnitude(value.rounded(places).abs(), width, places);
    const bool readsAsZero = Decimal::leading(QString(text).remove(u',')) == 0;
    if (value < 0 && !readsAsZero) text.prepend(u'-');
    return text.rightJustified(width + (width - decimals - 2) / 3);
}

int GetMmaxday(const QString& layout, const QString& year, const QString& month) {
    const bool isGregorian = layout == u"1" || layout == u"2" || layout == u"3";
    const int written = numberIn(year);
    const int gregorian = isGregorian ? written + (written < 100 ? 2000 : 0) : written + taiwanYearOffset;
    const int number = numberIn(month);
    return number < 1 || number > 12 ? 31 : QDate(gregorian, number, 1).daysInMonth();
}

QString capdate(QDate date) {
    constexpr std::array months{u"JAN.", u"FEB.", u"MAR.", u"APR.", u"MAY",  u"JUN.",
                                u"JUL.", u"AUG.", u"SEP.", u"OCT.", u"NOV.", u"DEC."};
    if (!date.isValid()) return u"    ,    "_s;
    return u"%1 %2 ,%3"_s.arg(QStringView(months.at(date.month() - 1))).arg(date.day()).arg(date.year(), 4);
}

bool chkid(const QString& kind, const QString& number) {
    return (kind == u"C" && isBusinessNumber(trim(number))) || (kind == u"P" && isIdentityNumber(trim(number)));
}

QString ntop(Decimal value, const QString& code, const QString& decimals) {
    constexpr QStringView plain = u"0123456789.+-";
    const QString cipher = code.leftJustified(plain.size());
    QString text = trim(formatNumber(value, 19, numberIn(decimals)));
    for (QChar& character : text)
        if (const qsizetype place = plain.indexOf(character); place >= 0) character = cipher[place];
    return text;
}

QString getfilename(const QString& path) {
    const QString name = path.mid(std::max(path.lastIndexOf(u'\\'), path.lastIndexOf(u'/')) + 1);
    return name.mid(name.indexOf(u':') + 1);
}

}  // namespace qm
