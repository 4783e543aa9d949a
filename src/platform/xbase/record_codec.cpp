/*
 * Turns the bytes of a field into a `Value` and back, by the columns that a `Layout` gives. `get`
 * cuts the bytes out of the record, or fetches them from the memo file, and decodes them; `set`
 * fits the value to the field, encodes it and has `store` put it in place. A memo is not changed
 * where it is: writing one adds it to the memo file and puts its new block number into the record.
 * Bytes that make no sense end in a FileError, values that a field cannot hold in a ValueError.
 */
#include "platform/xbase/record_codec.h"

#include <QDateTime>

#include <cstring>

namespace qm::xbase {
namespace {

constexpr int lastYear = 9999;

// True for no bytes at all as well. Where a zero byte is among those allowed, the caller gives the
// length too, as the text would otherwise end at the zero.
bool consistsOf(QByteArrayView bytes, std::string_view allowed) {
    return std::string_view(bytes.data(), bytes.size()).find_first_not_of(allowed) == std::string_view::npos;
}

std::optional<Value> decodeNumber(QByteArrayView bytes) {
    // Asterisks stand for a number that another program could not fit. It is lost, but the record is sound.
    if (consistsOf(bytes, {" *.\0", 4})) return Value(0);
    const QByteArrayView digits = withoutTrailing(bytes, '\0');
    // The exact reading comes first. Only what it refuses, such as a number with an exponent, goes
    // through a double.
    if (const auto number = Decimal::parse(QLatin1String(digits))) return Value(*number);
    const QString text = QString::fromLatin1(digits);
    bool isNumber = false;
    const double withExponent = text.toDouble(&isNumber);
    // Written as "not less than" so that it also refuses NaN, for which every comparison is false.
    if (!isNumber || !(std::abs(withExponent) < 1e24)) return std::nullopt;
    return Value(Decimal::fromDouble(withExponent));
}

std::optional<Value> decodeDate(QByteArrayView bytes) {
    if (consistsOf(bytes, {" 0\0", 3})) return Value(QDate());
    // "20230229" gives no valid date, and neither do letters, which `toInt` turns into 0; both
    // count as damage. The layout has made sure of eight bytes.
    const QDate date(bytes.first(4).toInt(), bytes.sliced(4, 2).toInt(), bytes.last(2).toInt());
    return date.isValid() ? std::optional<Value>(date) : std::nullopt;
}

std::optional<Value> decodeDateTime(QByteArrayView bytes) {
    const auto day = qFromLittleEndian<qint32>(bytes.data());
    // Eight spaces are an empty value too, though as a number they would be some far-off day.
    if (day == 0 || consistsOf(bytes, " ")) return Value(QDateTime());
    const QDate date = QDate::fromJulianDay(day);
    const QTime time = QTime::fromMSecsSinceStartOfDay(qFromLittleEndian<qint32>(bytes.data() + 4));
    if (date.year() < 1 || date.year() > lastYear || !time.isValid()) return std::nullopt;
    return Value(QDateTime(date, time));
}

std::optional<Value> decodeLogical(QByteArrayView bytes) {
    if (consistsOf(bytes, "TtYy")) return Value(true);
    // A blank or a question mark, the sign for "not filled in", is read as false.
    return consistsOf(bytes, {"FfNn? \0", 7}) ? std::optional<Value>(false) : std::nullopt;
}

/// Nothing for bytes that no program writes.
std::optional<Value> decode(const CodePage& codePage, FieldType type, QByteArrayView bytes) {
    // Asked before the switch, whose default would leave the padding on.
    if (type == binaryCharacter) return withoutTrailing(bytes, ' ').toByteArray();
    switch (type) {
        // Zeros go first and then spaces, so "AB", two spaces and two zeros become "AB". The
        // variable-length and memo texts below keep their trailing spaces, as those are content.
        case FieldType::character: return codePage.decode(withoutTrailing(withoutTrailing(bytes, '\0'), ' '));
        case FieldType::varchar:
        case FieldType::memo: return codePage.decode(bytes);
        case FieldType::numeric: return decodeNumber(bytes);
        case FieldType::integer: return Value(qFromLittleEndian<qint32>(bytes.data()));
        case FieldType::date: return decodeDate(bytes);
        case FieldType::dateTime: return decodeDateTime(bytes);
        case FieldType::logical: return decodeLogical(bytes);
        default: return bytes.toByteArray();
    }
}

QByteArray encodeNumber(const Field& field, Decimal number) {
    QByteArray digits = number.toString(field.decimals).toLatin1();
    // With a width of 2 and one decimal, 0.5 gives "0.5", which is one too long, and dropping the
    // first zero leaves ".5". In the same way "-0.5" becomes "-.5".
    if (digits.size() > field.width) digits.remove(digits.indexOf('0'), 1);  // ".5", which Field::fit allows
    return digits.rightJustified(field.width, ' ');
}

// An invalid date is the empty one and passes. The limits are those that `decodeDateTime` checks,
// so what is written can be read again.
QDate checkedDate(const Field& field, QDate date) {
    if (date.isValid() && (date.year() < 1 || date.year() > lastYear))
        throw ValueError(Text(u"欄位 %1: 日期超出範圍", u"Field %1: the date is out of range").arg(field.name));
    return date;
}

QByteArray encodeDateTime(const Field& field, const QDateTime& moment) {
    // Day 0 is what `decodeDateTime` takes for empty.
    if (!checkedDate(field, moment.date()).isValid()) return QByteArray(field.width, '\0');
    return littleEndian<qint32>(moment.date().toJulianDay()) + littleEndian(moment.time().msecsSinceStartOfDay());
}

QByteArray encode(const CodePage& codePage, const Field& field, const Value& fitted) {
    switch (field.type) {
        case FieldType::character:
        case FieldType::varchar:
        case FieldType::memo: return codePage.encode(fitted.text());
        case FieldType::numeric: return encodeNumber(field, fitted.number());
        case FieldType::integer: return littleEndian<qint32>(fitted.integer());
        case FieldType::date: return compactDate(checkedDate(field, fitted.date())).toLatin1();
        case FieldType::dateTime: return encodeDateTime(field, fitted.dateTime());
        case FieldType::logical: return fitted.logical() ? "T" : "F";
        default: return fitted.bytes();
    }
}

[[noreturn]] void throwTooLong(const Field& field) {
    throw ValueError(Text(u"欄位 %1: 內容過長", u"Field %1: the content is too long").arg(field.name));
}

quint32 blockOf(QByteArrayView bytes) {
    // A pointer of four spaces means no memo, as 0 does.
    return consistsOf(bytes, " ") ? 0 : qFromLittleEndian<quint32>(bytes.data());
}

}  // namespace

QByteArrayView withoutTrailing(QByteArrayView bytes, char fill) {
    // Eight at a time, as most of a record is fill.
    const quint64 word = quint64{0x0101010101010101} * static_cast<quint8>(fill);
    // For "AB" and 18 spaces the size goes from 20 to 12 and 4 in the first loop, and then one by
    // one to 2.
    qsizetype size = bytes.size();
    while (size >= 8 && qFromUnaligned<quint64>(bytes.data() + size - 8) == word) size -= 8;
    while (size > 0 && bytes[size - 1] == fill) --size;
    return bytes.first(size);
}

Value RecordCodec::get(QByteArrayView record, int field) const {
    const Column& column = layout_.columns()[field];
    // Comes first, as whatever lies under a null is not to be decoded and cannot count as damage.
    if (bitOf(record, column.nullBit)) return {};
    const CodePage& codePage = layout_.codePage();
    std::optional<Value> value = column.isInMemoFile() ? decode(codePage, column.type, content(record, column))
                                                       : decode(codePage, column.type, inRecord(record, column));
    if (!value)
        throw FileError(
            layout_.path(),
            Text(u"欄位 %1 的內容已損壞", u"the content of the field %1 is damaged").arg(layout_.fields()[field].name));
    return std::move(*value);
}

void RecordCodec::set(QByteArray& record, int field, const Value& value) const {
    const Field& definition = layout_.fields()[field];
    const Column& column = layout_.columns()[field];
    const Value fitted = definition.fit(value, layout_.codePage());
    const QByteArray bytes = encode(layout_.codePage(), definition, fitted);
    // Must precede `store`, which copies all it is given and would run on into the next field.
    if (definition.valueType() == Value::Type::bytes && !column.isInMemoFile() && bytes.size() > column.width)
        throwTooLong(definition);
    store(record, column, bytes);
    // Also clears the bit when a value takes the place of a null.
    setBit(record.data(), column.nullBit, fitted.isNull());
}

void RecordCodec::copy(QByteArray& record, int field, const RecordCodec& from, QByteArrayView source,
                       int sourceField) const {
    const Field& wanted = layout_.fields()[field];
    const Column& column = layout_.columns()[field];
    const Column& sourceColumn = from.layout_.columns()[sourceField];
    if (bitOf(source, sourceColumn.nullBit)) {
        // A null for a field that cannot be null leaves the record as it was there.
        if (wanted.nullable) set(record, field, {});
    } else if (wanted.valueType() == Value::Type::text &&
               from.layout_.fields()[sourceField].valueType() == Value::Type::text &&
               &from.layout_.codePage() == &layout_.codePage()) {
        const QByteArray bytes = from.content(source, sourceColumn);
        // The padding of a character field must go, since in a memo or a variable-length field it
        // would become content.
        const QByteArrayView text = sourceColumn.type == FieldType::character ? withoutTrailing(bytes, ' ') : bytes;
        store(record, column, column.isInMemoFile() ? text : layout_.codePage().left(text, column.width));
    } else {
        set(record, field, from.get(source, sourceField));
    }
}

void RecordCodec::recode(QByteArray& record, int field,
                         const std::function<QByteArray(const QByteArray&)>& recoding) const {
    const Column& column = layout_.columns()[field];
    const QByteArray stored = content(record, column);
    const QByteArray before = column.type == FieldType::character ? withoutTrailing(stored, ' ').toByteArray() : stored;
    // An empty or null field is left alone, and `recoding` is not called for it.
    if (before.isEmpty() || bitOf(record, column.nullBit)) return;
    const QByteArray after = recoding(before);
    if (!column.isInMemoFile() && after.size() > column.width) throwTooLong(layout_.fields()[field]);
    // Without the comparison, each unchanged memo would be added to the memo file once more.
    if (after != before) store(record, column, after);
}

void RecordCodec::moveMemos(std::span<char> record, MemoFile& target) const {
    for (const Column& column : layout_.columns()) {
        if (!column.isInMemoFile()) continue;
        // Goes round `store` to keep the kind of each memo, which `store` would derive from the
        // column. An empty pointer stays one: block 0 reads as an empty memo, and adding that
        // gives 0.
        const Memo memo = memos_->read(blockOf(inRecord(record, column)));
        qToLittleEndian(target.add(memo), record.data() + column.offset);
    }
}

QByteArray RecordCodec::content(QByteArrayView record, const Column& column) const {
    const QByteArrayView bytes = inRecord(record, column);
    if (!column.isInMemoFile()) return bytes.toByteArray();
    return blockOf(bytes) == 0 ? QByteArray() : memos_->read(blockOf(bytes)).content;
}

QByteArrayView RecordCodec::inRecord(QByteArrayView record, const Column& column) const {
    const QByteArrayView bytes = record.sliced(column.offset, column.width);
    if (!bitOf(record, column.shortBit)) return bytes;
    const int length = static_cast<quint8>(bytes.back());
    // The last byte holds the length, so in a column of 10 at most 9 bytes are content. Without
    // the bit the whole width is content, and the last byte with it.
    if (length >= column.width) throwDamaged(layout_.path());
    return bytes.first(length);
}

void RecordCodec::store(QByteArray& record, const Column& column, QByteArrayView content) const {
    char* const place = record.data() + column.offset;
    if (column.isInMemoFile()) {
        const Memo::Kind kind = column.type == FieldType::general ? Memo::object : Memo::text;
        return qToLittleEndian(memos_->add({kind, content.toByteArray()}), place);
    }
    // The blank bytes lie under the content, so what it leaves uncovered has the fill that suits
    // the type.
    std::memcpy(place, layout_.blankRecord().constData() + column.offset, column.width);
    std::copy(content.begin(), content.end(), place);
    // In a variable-length column of 10, three bytes give a last byte of 3 and a set bit. Ten
    // bytes leave no room for a length, and the cleared bit says so. The null bit is left to the
    // caller.
    const bool isShort = content.size() < column.width;
    if (column.shortBit && isShort) place[column.width - 1] = static_cast<char>(content.size());
    setBit(record.data(), column.shortBit, isShort);
}

}  // namespace qm::xbase
