#include "platform/values/picture.h"

#include <algorithm>

#include "platform/values/text.h"

namespace qm {
namespace {

struct Picture {
    explicit Picture(QStringView written) : places(written.toString()) {
        if (!written.startsWith(u'@')) return;
        functions = asciiUpper(places.section(u' ', 0, 0));
        places = places.section(u' ', 1);
    }

    bool has(char16_t function) const { return functions.contains(function); }

    QString functions;
    QString places;
};

bool isDigitPlace(QChar place) {
    return place == u'9' || place == u'#';
}

/// Fills the places before the point from the right; nothing when the digits and their sign do not fit.
std::optional<QString> fillWhole(QString places, QString digits, bool leadingZeros) {
    const bool negative = digits.startsWith(u'-');
    const qsizetype room = std::ranges::count_if(places, isDigitPlace);
    if (digits.size() > room && (digits == u"0" || digits == u"-0")) digits.chop(1);
    if (leadingZeros && digits.size() < room) digits.insert(negative ? 1 : 0, QString(room - digits.size(), u'0'));
    for (auto place = places.rbegin(); place != places.rend(); ++place) {
        const bool commaUnused = *place == u',' && (digits.isEmpty() || digits == u"-");
        if (!isDigitPlace(*place) && !commaUnused) continue;
        *place = digits.isEmpty() ? QChar(u' ') : digits.back();
        digits.chop(1);
    }
    return digits.isEmpty() ? std::optional(places) : std::nullopt;
}

QString fillFraction(QString places, const QString& digits) {
    qsizetype next = 0;
    for (QChar& place : places)
        if (isDigitPlace(place)) place = next < digits.size() ? digits[next++] : QChar(u'0');
    return places;
}

QString shiftedLetters(QString text, char16_t from, char16_t to) {
    for (QChar& character : text)
        if (const int letter = character.unicode() - from; letter >= 0 && letter < 26) character = QChar(to + letter);
    return text;
}

}  // namespace

QString formatNumber(Decimal number, QStringView written) {
    const Picture picture(written);
    if (picture.places.isEmpty()) return picture.has(u'Z') && number == 0 ? QString() : number.toString();
    const QString wholePlaces = picture.places.section(u'.', 0, 0);
    const QString fractionPlaces = picture.places.mid(wholePlaces.size());
    const int decimals = std::min<int>(std::ranges::count_if(fractionPlaces, isDigitPlace), Decimal::maxDecimals);
    const QString digits = number.toString(decimals);
    const auto whole = fillWhole(wholePlaces, digits.section(u'.', 0, 0), picture.has(u'L'));
    if (!whole) return QString(picture.places.size(), u'*');
    QString shown = *whole + fillFraction(fractionPlaces, digits.section(u'.', 1));
    if (picture.has(u'Z') && number.rounded(decimals) == 0) shown.fill(u' ');
    if (picture.has(u'T')) return trim(shown);
    return picture.has(u'B') ? trim(shown).leftJustified(shown.size()) : shown;
}

QString formatText(QStringView text, QStringView written) {
    const Picture picture(written);
    QString shown = picture.places.isEmpty() ? text.toString() : picture.places;
    qsizetype next = 0;
    for (qsizetype i = 0; i < picture.places.size(); ++i) {
        const QChar place = picture.places[i];
        const bool takesOne = QStringView(u"9#ANX!").contains(place);
        const QString character(next < text.size() ? text[next] : QChar(u' '));
        if (takesOne) shown[i] = (place == u'!' ? asciiUpper(character) : character).front();
        if (takesOne || !picture.has(u'R')) ++next;
    }
    if (picture.has(u'!')) shown = asciiUpper(shown);
    return picture.has(u'T') ? trim(shown) : shown;
}

QString formatNumber(Decimal number, int width, int decimals) {
    for (decimals = std::clamp(decimals, 0, Decimal::maxDecimals); decimals >= 0; --decimals)
        if (const QString digits = number.toString(decimals); digits.size() <= width)
            return digits.rightJustified(width);
    return QString(std::max(width, 0), u'*');
}

QString asciiUpper(QString text) {
    return shiftedLetters(std::move(text), u'a', u'A');
}

QString asciiLower(QString text) {
    return shiftedLetters(std::move(text), u'A', u'a');
}

}  // namespace qm
