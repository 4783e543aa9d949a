/*
 * Turns values into the text of a box and back, and checks the text at each change in between.
 * show makes the text, admit mends or refuses what is being typed, and read converts the result or
 * throws. admit is lenient, so that half-typed numbers and dates can stand, and read makes the
 * final checks. Both take their limits from the same helpers: roomOf for numbers and textWidthOf
 * for texts, each of which combines the width with the mask.
 */
#include "framework/entry_format.h"

#include <algorithm>

#include "platform/values/big5.h"
#include "platform/values/error.h"
#include "platform/values/picture.h"

namespace qm {
namespace {

const Text notADate{u"日期「%1」不正確", u"\"%1\" is not a valid date"};
const Text notANumber{u"「%1」不是數字", u"\"%1\" is not a number"};
const Text tooLarge{u"數字 %1 太大", u"The number %1 is too large"};

constexpr int longestDate = 10;

bool isDigit(QChar character) {
    return character >= u'0' && character <= u'9';
}

/// A mask without its leading functions, and those.
QString placesOf(const QString& mask) {
    // "@! AAA" splits at the first blank into the functions "@!" and the places "AAA". A mask of
    // functions alone has no places.
    return mask.startsWith(u'@') ? mask.section(u' ', 1) : mask;
}
QString functionsOf(const QString& mask) {
    return mask.startsWith(u'@') ? mask.section(u' ', 0, 0) : QString();
}

/// The room of a number: its characters before the point, the sign among them, and its decimals.
struct NumberRoom {
    qsizetype whole = 24;
    qsizetype decimals = Decimal::maxDecimals;
};

NumberRoom roomOf(const EntryFormat& format) {
    NumberRoom room{.decimals = format.decimals.value_or(Decimal::maxDecimals)};
    // Width 8 with 2 decimals leaves 8 - 3 = 5 characters before the point. A mask "999,999.99"
    // offers 6 there, so 5 stands, while the decimals are always those of the mask.
    if (format.width > 0) room.whole = format.width - (room.decimals > 0 ? room.decimals + 1 : 0);
    if (const QString places = placesOf(format.mask).remove(u','); !places.isEmpty()) {
        room.whole = std::min(room.whole, places.section(u'.', 0, 0).size());
        room.decimals = places.section(u'.', 1).size();
    }
    // A narrow width can give zero or less, as width 2 with 2 decimals gives -1; one digit must
    // still fit.
    room.whole = std::max<qsizetype>(room.whole, 1);
    return room;
}

/// An input method that is left in its full-width mode still types numbers.
void narrow(QString& text) {
    // The full-width forms stand in the same order as ASCII, so one offset turns '１' into '1'.
    for (QChar& character : text)
        if (character >= u'！' && character <= u'～') character = QChar(character.unicode() - u'！' + u'!');
}

bool admitNumber(QString& text, int& caret, NumberRoom room) {
    // A point typed before the one that is shown steps over it, and digits typed after it push the last ones out.
    if (caret > 0 && text.mid(caret - 1, 2) == u"..") text.remove(caret, 1);
    // Typing a point in "12.50" after the 2 gives "12..50", mended above to "12.50" with the caret
    // behind the point. A 7 typed next gives "12.750", which is cut below to "12.75".
    const qsizetype point = text.indexOf(u'.');
    if (point >= 0 && (room.decimals == 0 || text.count(u'.') > 1)) return false;
    const QString plain = QString(text).remove(u',').remove(u'.');
    if (!std::all_of(plain.begin() + (plain.startsWith(u'-') ? 1 : 0), plain.end(), isDigit)) return false;
    if (point >= 0) text.truncate(point + 1 + room.decimals);
    // Commas take no room, but a minus sign does.
    return text.section(u'.', 0, 0).remove(u',').size() <= room.whole;
}

// Looks only at length and characters, since an unfinished date must be able to stand; readDate
// decides whether it is one.
bool admitDate(const QString& text) {
    return text.size() <= longestDate &&
           std::ranges::all_of(text, [](QChar c) { return isDigit(c) || QStringView(u"./- ").contains(c); });
}

/// Nothing when `place` is no place but a character of the mask's own.
std::optional<bool> fitsPlace(QChar character, QChar place) {
    switch (place.toUpper().unicode()) {
        case u'9': return isDigit(character) || character == u' ';
        case u'#': return isDigit(character) || QStringView(u" +-.").contains(character);
        case u'A': return character.isLetter() || character == u' ';
        case u'N': return character.isLetterOrNumber() || character == u' ';
        case u'X':
        case u'!': return true;
        default: return std::nullopt;
    }
}

bool admitToPlaces(QString& text, int& caret, const QString& places) {
    qsizetype place = 0;
    // Places are counted in Big5 bytes, so a character two bytes wide uses up two places of the
    // mask.
    for (qsizetype i = 0; i < text.size() && place < places.size(); place += big5::width(text.mid(i++, 1))) {
        const std::optional<bool> fits = fitsPlace(text[i], places[place]);
        // An empty optional does not equal false, so where the mask has a character of its own the
        // loop goes on to the steps below.
        if (fits == false) return false;
        if (places[place] == u'!') text.replace(i, 1, asciiUpper(text.mid(i, 1)));
        if (fits || text[i] == places[place]) continue;
        // The mask's own character has been pushed along by an insertion, or is still to be supplied.
        if (text.mid(i + 1, 1) == places[place]) {
            // With places "99-99", a 9 typed into "12-3" after the 1 gives "192-3", and the swap
            // makes it "19-23".
            std::swap(text[i], text[i + 1]);
        } else {
            // With the same places, "123" becomes "12-3", and a caret behind the 3 moves along
            // with it.
            text.insert(i, places[place]);
            if (caret > i) ++caret;
        }
    }
    return true;
}

/// Takes back as much of what was inserted before the caret as does not fit.
void dropExcess(QString& text, int& caret, int bytes) {
    while (caret > 0 && big5::width(text) > bytes) {
        // A surrogate pair goes as a whole, so that no half of a character is left behind.
        const int length = caret > 1 && text[caret - 1].isLowSurrogate() ? 2 : 1;
        caret -= length;
        text.remove(caret, length);
    }
}

int textWidthOf(const EntryFormat& format) {
    const int places = big5::width(placesOf(format.mask));
    // The smaller limit counts: width 10 with the places "AAA" gives 3. A width of 0 leaves the
    // limit to the mask, and with neither the result is 0, for no limit.
    return places > 0 && (format.width == 0 || places < format.width) ? places : format.width;
}

Decimal readNumber(const QString& text, NumberRoom room) {
    const QString plain = trim(text).remove(u',');
    if (plain.isEmpty() || plain == u'-' || plain == u'.') return 0;
    const std::optional<Decimal> number = Decimal::parse(plain);
    if (!number) throw ValueError(notANumber.arg(text));
    const Decimal rounded = number->rounded(static_cast<int>(room.decimals));
    // Checked after rounding, which can add a digit: with room for two digits and 2 decimals,
    // "99.996" becomes 100 and is refused.
    if (rounded.truncated().toString().size() > room.whole) throw ValueError(tooLarge.arg(text));
    return rounded;
}

QDate readDate(const QString& text, const EntryFormat& format) {
    const std::optional<QDate> date = parseDate(text, format.dateFormat);
    // A date is short when writing it out in full gives something other than what was typed. It is
    // refused only under strictDate.
    const bool isShort = date && date->isValid() && trim(formatDate(*date, format.dateFormat)) != trim(text);
    if (!date || (format.strictDate && isShort)) throw ValueError(notADate.arg(text));
    return *date;
}

}  // namespace

EntryFormat EntryFormat::of(const Field& field) {
    EntryFormat format{.type = field.valueType()};
    // Other types keep width 0, so their length is not limited here.
    if (field.type == FieldType::character || field.type == FieldType::varchar || field.type == FieldType::numeric)
        format.width = field.width;
    if (field.type == FieldType::numeric || field.type == FieldType::integer) format.decimals = field.decimals;
    return format;
}

QString EntryFormat::show(const Value& value) const {
    if (value.isText()) return trimRight(value.text());
    if (!value.isNumber()) return value.toString(dateFormat);
    if (placesOf(mask).isEmpty()) return decimals ? value.number().toString(*decimals) : value.number().toString();
    const QString shown = trim(formatNumber(value.number(), mask));
    // An asterisk in the result means that the number does not fit the mask, so it is shown
    // without the mask instead.
    return shown.contains(u'*') ? value.number().toString() : shown;
}

// A refusal can come after text and caret have been altered, so a caller that wants the earlier
// text back needs its own copy.
bool EntryFormat::admit(QString& text, int& caret) const {
    if (type == Value::Type::number || type == Value::Type::date) {
        narrow(text);
        return type == Value::Type::date ? admitDate(text) : admitNumber(text, caret, roomOf(*this));
    }
    if (upperCase || functionsOf(mask).contains(u'!')) text = asciiUpper(text);
    const int bytes = textWidthOf(*this);
    if (bytes == 0) return true;
    dropExcess(text, caret, bytes);
    if (!admitToPlaces(text, caret, placesOf(mask))) return false;
    // The mask's own characters may have widened the text again, and dropExcess stops at the start
    // of the text, so the width is enforced once more.
    text = big5::left(text, bytes);
    return true;
}

Value EntryFormat::read(const QString& text) const {
    if (type == Value::Type::number) return readNumber(text, roomOf(*this));
    // A 't' anywhere, as in ".T.", or a lone Y means true; everything else, the empty text
    // included, means false.
    if (type == Value::Type::logical) return text.contains(u't', Qt::CaseInsensitive) || asciiUpper(trim(text)) == u'Y';
    if (type == Value::Type::date) return readDate(text, *this);
    // With no readable time after the blank, Qt takes midnight of the date.
    if (type == Value::Type::dateTime)
        return QDateTime(readDate(text.section(u' ', 0, 0), *this),
                         QTime::fromString(text.section(u' ', 1), Qt::ISODate));
    const int bytes = textWidthOf(*this);
    if (bytes == 0) return trimRight(text);
    big5::encode(text);  // refuses a character that Big5 lacks
    return trimRight(big5::left(text, bytes));
}

}  // namespace qm
