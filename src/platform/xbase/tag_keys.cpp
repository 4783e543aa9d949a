/*
 * Turns records and sought values into byte strings whose plain byte order is the order of the
 * values, and reads and writes the tree header that describes them. Both constructors run analyse
 * first, which evaluates the key on a blank record to settle its terms and encoding; the key
 * length is then checked against the header or worked out from those terms. entryOf, isEntryOf and
 * keyFor rely on that result and change nothing. Entries and sought keys share the same prefix,
 * encoding and padding, so they can be compared byte by byte.
 */
#include "platform/xbase/tag_keys.h"

#include <QFileInfo>

#include <bit>

#include "platform/values/big5.h"
#include "platform/xbase/record_file.h"

namespace qm::xbase {
namespace {

enum Offset {
    keyLengthAt = 12,
    optionsAt = 14,
    signatureAt = 15,
    descendingAt = 502,
    filterStartAt = 504,
    filterSizeAt = 506,
    keySizeAt = 510,
    textsAt = 512,
};
enum Option {
    uniqueBit = 0x01,
    nullableBit = 0x02,
    candidateBit = 0x04,
    filterBit = 0x08,
    compactBit = 0x20,
    compoundBit = 0x40,
    directoryBit = 0x80,
};

constexpr auto currencyType = static_cast<FieldType>('Y');
constexpr auto doubleType = static_cast<FieldType>('B');
// First byte of a key that is not null, in a nullable tag. A null key is all zeros, so it sorts
// before the rest.
constexpr char notNull = '\x80';
constexpr quint64 signBit = quint64{1} << 63;
constexpr double millisecondsInDay = 86'400'000;

/// A record as a tag's expressions see it.
class RecordScope final : public Scope {
public:
    RecordScope(const RecordCodec& codec, int recno, QByteArrayView record)
        : codec_(codec), recno_(recno), record_(record) {}

    // Text is padded back to the field's width, so that an expression over it gives the same
    // length for short and long contents. A memo has no such width and stays as it is. Values that
    // are not text, raw bytes among them, pass through unchanged.
    std::optional<Value> lookUp(QStringView /*alias*/, QStringView name) const override {
        const std::optional<int> position = codec_.layout().find(name);
        if (!position) return std::nullopt;
        const Field& field = codec_.layout().fields()[*position];
        hasReadNullableField |= field.nullable;
        Value value = codec_.get(record_, *position);
        if (!value.isText() || field.type == FieldType::memo) return value;
        return codec_.layout().codePage().padRight(value.text(), field.width);
    }

    const CodePage& codePage() const override { return codec_.layout().codePage(); }
    bool deleted() const override { return record_.front() == deletedMark; }
    int recno() const override { return recno_; }

    // Set by lookUp as a side effect of evaluating an expression, hence mutable; meaningful only
    // after the evaluation.
    mutable bool hasReadNullableField = false;

private:
    const RecordCodec& codec_;
    int recno_;
    QByteArrayView record_;
};

QByteArray sortable(double number) {
    // Negative zero compares equal to zero but has other bits, so both are brought to 0.0 and
    // share one key.
    const auto bits = std::bit_cast<quint64>(number == 0 ? 0.0 : number);
    // Positive numbers get the sign bit set, negative ones have all bits inverted, so that larger
    // magnitudes below zero sort first. 1.0 (3FF0...) becomes BFF0..., and -1.0 (BFF0...) becomes
    // 400FFF..., which sorts before it.
    return bigEndian<quint64>((bits & signBit) != 0 ? ~bits : bits | signBit);
}

double dayNumber(QDate date) {
    return date.isValid() ? static_cast<double>(date.toJulianDay()) : 0;
}

/// The operands of `source` when it is nothing but a sum; else the whole.
QStringList summands(const QString& source) {
    QStringList parts{QString()};
    int depth = 0;
    for (const QChar character : source) {
        // A quote or bracket may hide a plus or a parenthesis inside a literal, so such a source
        // is left whole. So is one with a minus outside parentheses: A+B-C would otherwise be cut
        // into A and B-C, another grouping.
        if (QStringView(u"\"'[").contains(character) || (depth == 0 && character == u'-')) return {source};
        depth += character == u'(' ? 1 : character == u')' ? -1 : 0;
        // Only a plus outside parentheses separates: UPPER(A+B)+C gives UPPER(A+B) and C.
        if (depth == 0 && character == u'+')
            parts.append(QString());
        else
            parts.last() += character;
    }
    return parts;
}

/// The field that a term is, when it is nothing but one. Other programs may write it with the table's own alias.
std::optional<int> fieldOf(const Layout& layout, const Expression& term) {
    return layout.find(term.soleName(QFileInfo(layout.path()).completeBaseName()).value_or(QString()));
}

bool isCharacter(const Column& column) {
    return column.type == FieldType::character || column.type == binaryCharacter;
}

[[noreturn]] void refuse(const Tag& tag) {
    throw ValueError(
        Text(u"「%1」不能作為索引 %2 的鍵值", u"\"%1\" cannot be the key of the tag %2").arg(tag.key, tag.name));
}

}  // namespace

TagHeader TagHeader::read(const File& file, quint32 offset) {
    const QByteArray bytes = readExactly(file, offset, size);
    const auto options = static_cast<quint8>(bytes[optionsAt]);
    // The key and the filter are each ended by a zero byte, so splitting finds them without the
    // stored sizes. The filter's text counts only when its option bit is set.
    const QList<QByteArray> texts = bytes.sliced(textsAt).split('\0');
    const int keyLength = qFromLittleEndian<quint16>(bytes.constData() + keyLengthAt);
    if (keyLength == 0 || keyLength > KeyShape::maxLength || (options & compactBit) == 0 || texts.size() < 2)
        throwDamaged(file.path());
    return {{.key = trim(big5::decode(texts[0])),
             .filter = (options & filterBit) != 0 ? trim(big5::decode(texts[1])) : QString(),
             .candidate = (options & candidateBit) != 0,
             .descending = bytes[descendingAt] != 0,
             .unique = (options & uniqueBit) != 0},
            keyLength,
            (options & nullableBit) != 0};
}

QByteArray TagHeader::pack(quint32 root, bool isDirectory) const {
    const QByteArray key = big5::encode(tag.key) + '\0';
    const QByteArray filter = big5::encode(tag.filter) + '\0';
    // Both texts carry their ending zero here, and must fit behind the fixed part of the header.
    if (textsAt + key.size() + filter.size() > size) refuse(tag);
    // The root takes the first four bytes, and zeros fill up to the texts. This must come before
    // the writes by offset below, which need the bytes to exist.
    QByteArray bytes = littleEndian(root).leftJustified(textsAt, '\0') + key + filter;
    qToLittleEndian<quint16>(keyLength, bytes.data() + keyLengthAt);
    bytes[optionsAt] = static_cast<char>(compactBit | compoundBit | (tag.unique ? uniqueBit : 0) |
                                         (isNullable ? nullableBit : 0) | (tag.candidate ? candidateBit : 0) |
                                         (tag.filter.isEmpty() ? 0 : filterBit) | (isDirectory ? directoryBit : 0));
    bytes[signatureAt] = 1;
    bytes[descendingAt] = tag.descending ? 1 : 0;
    // The filter's start is counted from the beginning of the texts, not of the header. A key NAME
    // without a filter gives start 5, filter size 1 and key size 5, ending zeros included.
    qToLittleEndian<quint16>(key.size(), bytes.data() + filterStartAt);
    qToLittleEndian<quint16>(filter.size(), bytes.data() + filterSizeAt);
    qToLittleEndian<quint16>(key.size(), bytes.data() + keySizeAt);
    return bytes.leftJustified(size, '\0');
}

TagKeys::TagKeys(const RecordCodec& codec, TagHeader header) : codec_(codec), header_(std::move(header)) {
    analyse();
    // The length of the value alone, without the null prefix.
    const int length = header_.keyLength - (header_.isNullable ? 1 : 0);
    const bool isNumber = encoding_ == Encoding::number || encoding_ == Encoding::integer;
    // For numbers the stored length outweighs what the expression suggests: four bytes mean
    // integer keys, otherwise doubles are assumed. A nullable tag with key length 5 thus has
    // integers. This must precede naturalLength, which depends on the encoding.
    if (isNumber) encoding_ = length == sizeof(qint32) ? Encoding::integer : Encoding::number;
    // A text key may be longer or shorter than its terms, since entryOf pads or cuts it; the other
    // encodings have one fixed length.
    if (length == 0 || (encoding_ != Encoding::text && length != naturalLength())) refuse(tag());
    isFieldBytes_ = isMadeOfFieldBytes();
}

TagKeys::TagKeys(const RecordCodec& codec, const Tag& tag) : codec_(codec), header_{tag} {
    analyse();
    header_.isNullable = readsNullableField_;
    header_.keyLength = naturalLength() + (header_.isNullable ? 1 : 0);
    if (naturalLength() == 0 || header_.keyLength > KeyShape::maxLength) refuse(tag);
    isFieldBytes_ = isMadeOfFieldBytes();
}

// Tells whether isEntryOf may compare field bytes directly. A nullable tag is left out because its
// keys have a prefix and turn to zeros for null.
bool TagKeys::isMadeOfFieldBytes() const {
    return encoding_ == Encoding::text && !header_.isNullable && std::ranges::all_of(terms_, [](const Term& term) {
               return term.column != nullptr && isCharacter(*term.column);
           });
}

void TagKeys::analyse() {
    const Layout& layout = codec_.layout();
    if (!tag().filter.isEmpty()) filter_.emplace(tag().filter);
    // The result is of no interest: evaluating the filter once makes an unsuitable one throw now
    // rather than at the first record.
    covers(1, layout.blankRecord());

    const Expression key(tag().key);
    const RecordScope blank(codec_, 1, layout.blankRecord());
    const Value::Type type = key.evaluate(blank).type();
    // Must follow the evaluation above, which sets the flag.
    readsNullableField_ = blank.hasReadNullableField;
    const std::optional<int> field = fieldOf(layout, key);
    const Column* column = field ? &layout.columns()[*field] : nullptr;
    const auto isField = [&](FieldType wanted) { return column != nullptr && column->type == wanted; };

    // The encoding keeps its initial value, text. A binary character field gives bytes rather than
    // text, so it is recognised by its column.
    if (type == Value::Type::text || isField(binaryCharacter)) return splitIntoTerms();
    // The column is kept only where the value comes as raw bytes, which append then converts
    // itself. Other values go through encode.
    terms_.push_back({key, type == Value::Type::bytes ? column : nullptr});
    // The column's type is asked before the value's, as an integer field would otherwise be taken
    // for any other number.
    if (isField(FieldType::integer))
        encoding_ = Encoding::integer;
    else if (isField(currencyType))
        encoding_ = Encoding::currency;
    else if (isField(doubleType) || type == Value::Type::number)
        encoding_ = Encoding::number;
    else if (type == Value::Type::logical)
        encoding_ = Encoding::logical;
    else if (type == Value::Type::date || type == Value::Type::dateTime)
        encoding_ = type == Value::Type::date ? Encoding::date : Encoding::dateTime;
    else
        refuse(tag());
}

// Only text keys come here, where a sum is a joining of strings and each operand can add its bytes
// in turn. In UPPER(A)+B the first term is evaluated for each record, while a character field B is
// copied as it stands.
void TagKeys::splitIntoTerms() {
    const Layout& layout = codec_.layout();
    for (const QString& source : summands(tag().key)) {
        Term term{Expression(source)};
        const std::optional<int> field = fieldOf(layout, term.expression);
        if (field && isCharacter(layout.columns()[*field])) term.column = &layout.columns()[*field];
        terms_.push_back(std::move(term));
    }
}

// The length of the value before any null prefix. Text is measured by building the key of a blank
// record: fields of widths 10 and 5 give 15.
int TagKeys::naturalLength() const {
    if (encoding_ == Encoding::currency) return sizeof(qint64);
    if (encoding_ != Encoding::text) return static_cast<int>(encode({}).size());
    std::string key;
    for (const Term& term : terms_) append(key, term, 1, codec_.layout().blankRecord());
    return static_cast<int>(key.size());
}

// Only the filter decides; a deleted record is listed too unless the filter turns it away.
bool TagKeys::covers(int recno, QByteArrayView record) const {
    return !filter_ || filter_->holds(RecordScope(codec_, recno, record));
}

std::string TagKeys::start() const {
    std::string key;
    key.reserve(header_.keyLength + recnoSize);
    if (header_.isNullable) key += notNull;
    return key;
}

Entry TagKeys::entryOf(int recno, QByteArrayView record) const {
    Entry entry = start();
    bool isNull = false;
    // Each term is appended even after a null one, since a tag that is not nullable keeps those
    // bytes as its key.
    for (const Term& term : terms_) isNull |= !append(entry, term, recno, record);
    entry.resize(header_.keyLength, shape().fill);
    // One null term makes the whole key null, prefix included.
    if (isNull && header_.isNullable) entry.assign(header_.keyLength, '\0');
    entry.resize(header_.keyLength + recnoSize);
    // Big-endian, so that equal keys sort by record number. A field of width 5 holding AB in
    // record 258 gives 41 42 20 20 20 00 00 01 02.
    qToBigEndian<quint32>(recno, entry.data() + header_.keyLength);
    return entry;
}

bool TagKeys::isEntryOf(EntryView entry, QByteArrayView record) const {
    if (!isFieldBytes_) return entryOf(static_cast<int>(recnoOf(entry)), record) == entry;
    if (std::ssize(entry) != header_.keyLength + recnoSize) return false;
    const EntryView key = keyOf(entry);
    size_t at = 0;
    for (const Term& term : terms_) {
        // A key shorter than its fields holds only their beginning, as entryOf cuts it: with
        // length 8 and widths 5 and 6, the second field is compared by 3 bytes.
        const size_t width = std::min<size_t>(term.column->width, key.size() - at);
        if (key.substr(at, width) != std::string_view(record.data() + term.column->offset, width)) return false;
        at += width;
    }
    return std::ranges::all_of(key.substr(at), [](char byte) { return byte == ' '; });
}

/// False when the term is null.
bool TagKeys::append(std::string& key, const Term& term, int recno, QByteArrayView record) const {
    if (term.column == nullptr) {
        const Value value = term.expression.evaluate(RecordScope(codec_, recno, record));
        // Where a record holds bytes that are no character, the key has a mark in their place.
        key += (value.isText() ? codePage().encode(value.text().replace(QChar::ReplacementCharacter, u'?'))
                               : encode(value))
                   .toStdString();
        return !value.isNull();
    }
    const char* const bytes = record.data() + term.column->offset;
    if (isCharacter(*term.column))
        key.append(bytes, term.column->width);
    else if (term.column->type == currencyType)
        key += bigEndian(qFromLittleEndian<quint64>(bytes) ^ signBit).toStdString();
    else
        key += sortable(qFromLittleEndian<double>(bytes)).toStdString();
    return !bitOf(record, term.column->nullBit);
}

QByteArray TagKeys::encode(const Value& value) const {
    switch (encoding_) {
        case Encoding::text: return codePage().encode(value.text());
        case Encoding::number: return sortable(value.number().toString().toDouble());
        // Flipping the sign bit makes -1 into 7FFFFFFF and 0 into 80000000, which sort in that
        // order.
        case Encoding::integer: return bigEndian(static_cast<quint32>(value.integer()) ^ 0x80000000U);
        case Encoding::currency: return bigEndian(static_cast<quint64>((value.number() * 10'000).toInt64()) ^ signBit);
        case Encoding::logical: return value.logical() ? "T" : "F";
        case Encoding::date: return sortable(dayNumber(value.date()));
        case Encoding::dateTime: break;
    }
    const QDateTime moment = value.dateTime();
    // The time is a fraction of the day, so noon adds 0.5 to the day number.
    return sortable(dayNumber(moment.date()) + moment.time().msecsSinceStartOfDay() / millisecondsInDay);
}

TagKeys::Sought TagKeys::keyFor(const Value& value) const {
    if (value.isNull()) return {std::string(header_.keyLength, '\0'), header_.isNullable};
    if (encoding_ == Encoding::text) return textKeyFor(value);
    if (encoding_ != Encoding::integer) return {start() + encode(value).toStdString()};
    const Decimal number = value.number();
    // Rounds down, as truncation goes towards zero: 2.5 gives 2, but -2.5 gives -3. The fraction
    // makes the key inexact, so the value is placed just after that integer.
    const Decimal floor = number.truncated() - (number < number.truncated() ? 1 : 0);
    // A value above the range is held at its end: 3000000000 becomes 2147483647, and no longer
    // equals the number sought.
    const Decimal held = std::clamp<Decimal>(floor, std::numeric_limits<int>::min(), std::numeric_limits<int>::max());
    return {start() + encode(held).toStdString(), held == number};
}

TagKeys::Sought TagKeys::textKeyFor(const Value& value) const {
    const bool isBytes = value.type() == Value::Type::bytes;
    const QString text = isBytes ? QString() : value.text();
    // Most keys, in every code page served: each character is its own byte.
    if (!isBytes && std::ranges::all_of(text, [](QChar character) { return character.unicode() < 0x80; })) {
        std::string key = start();
        const auto prefix = std::ssize(key);
        qsizetype length = text.size();
        while (length > 0 && text[length - 1] == u' ') --length;
        // Judged before the text is cut, and without trailing blanks. With a key length of 5,
        // ABCDE followed by blanks is exact, while ABCDEF gives ABCDE and is not.
        const bool isExact = prefix + length <= header_.keyLength;
        key.resize(header_.keyLength, ' ');
        std::transform(text.begin(), text.begin() + std::min<qsizetype>(length, header_.keyLength - prefix),
                       key.begin() + prefix, [](QChar character) { return static_cast<char>(character.unicode()); });
        return {std::move(key), isExact};
    }
    // A character that the code page lacks comes after all that it has. A binary field's key is its bytes.
    const std::optional<QString> missing = codePage().firstMissing(text);
    const QByteArray bytes =
        isBytes ? value.bytes() : codePage().encode(missing ? text.left(text.indexOf(*missing)) : text);
    // Blanks before a missing character are part of what was sought and must stay, since the
    // filling that follows is not blank.
    const QByteArrayView filled = missing ? bytes : withoutTrailing(bytes, ' ');
    std::string key = start();
    key.append(filled.data(), filled.size());
    const bool isExact = !missing && std::ssize(key) <= header_.keyLength;
    // The highest byte fills the rest after a missing character, so the key sorts behind those
    // that go on from the same beginning with lower bytes.
    key.resize(header_.keyLength, missing ? '\xFF' : ' ');
    return {std::move(key), isExact};
}

}  // namespace qm::xbase
