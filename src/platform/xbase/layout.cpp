/*
 * Turns the header of a table into the columns, offsets and flag bits by which its records are
 * read and written, and builds such a header from a list of fields. Both ways end in the
 * constructor: `read` hands it the bytes of a file, `define` the bytes that it has just put
 * together, so a new table passes the same checks as an existing one. The constructor walks the
 * descriptors and adds up their widths, then deals out the flag bits, and last fills the blank
 * record, which needs those bits. A header that contradicts itself is refused as damaged.
 */
#include "platform/xbase/layout.h"

#include <algorithm>

#include "platform/values/big5.h"

namespace qm::xbase {
namespace {

constexpr int blockSize = 32;  // of the fixed part of the header, and of each descriptor
constexpr int backlinkSize = 263;
constexpr int nameSize = 10;
constexpr int maxFields = 255;
constexpr int maxWidth = 254;
constexpr char descriptorsEnd = 0x0D;
constexpr char plainVersion = 0x30;
constexpr char varcharVersion = 0x32;
constexpr char codePage950 = 0x78;
constexpr char nullFlagsType = '0';
constexpr int memoPointerWidth = 4;

/// Where a column keeps a general field that points to its object with ten digits, as older writers do: the field is
/// kept as the bytes it is, and the memo file is not asked.
constexpr auto pointerDigits = static_cast<FieldType>('g');

enum HeaderOffset { headerLengthAt = 8, recordLengthAt = 10, tableFlagsAt = 28, codePageAt = 29 };
enum DescriptorOffset { typeAt = 11, positionAt = 12, widthAt = 16, decimalsAt = 17, fieldFlagsAt = 18 };
enum TableFlag { indexFlag = 1, memoFlag = 2, containerFlag = 4 };
enum FieldFlag { hiddenFlag = 1, nullableFlag = 2, binaryFlag = 4 };

/// What other xBase programs write in byte 29 of the header, and the code page that each names; 0 names none.
struct CodePageMark {
    quint8 mark;
    int codePage;
};
constexpr CodePageMark codePageMarks[] = {
    {0x01, 437},  {0x02, 850},  {0x03, 1252}, {0x04, 10000}, {0x08, 865},   {0x09, 437},   {0x0A, 850},  {0x0B, 437},
    {0x0D, 437},  {0x0E, 850},  {0x0F, 437},  {0x10, 850},   {0x11, 437},   {0x12, 850},   {0x13, 932},  {0x14, 850},
    {0x15, 437},  {0x16, 850},  {0x17, 865},  {0x18, 437},   {0x19, 437},   {0x1A, 850},   {0x1B, 437},  {0x1C, 863},
    {0x1D, 850},  {0x1F, 852},  {0x22, 852},  {0x23, 852},   {0x24, 860},   {0x25, 850},   {0x26, 866},  {0x37, 850},
    {0x40, 852},  {0x4D, 936},  {0x4E, 949},  {0x4F, 950},   {0x50, 874},   {0x57, 1252},  {0x58, 1252}, {0x59, 1252},
    {0x64, 852},  {0x65, 866},  {0x66, 865},  {0x67, 861},   {0x68, 895},   {0x69, 620},   {0x6A, 737},  {0x6B, 857},
    {0x6C, 863},  {0x78, 950},  {0x79, 949},  {0x7A, 936},   {0x7B, 932},   {0x7C, 874},   {0x7D, 1255}, {0x7E, 1256},
    {0x86, 737},  {0x87, 852},  {0x88, 857},  {0x96, 10007}, {0x97, 10029}, {0x98, 10006}, {0xC8, 1250}, {0xC9, 1251},
    {0xCA, 1254}, {0xCB, 1253}, {0xCC, 1257},
};

/// Throws FileError when the header names a code page that cannot be converted: its text would come out wrong.
const CodePage& codePageOf(const QString& path, quint8 mark) {
    if (mark == 0) return CodePage::big5();
    // There are two ways to fail, each with its own error: the mark is not in the list, or it is
    // but `CodePage::find` has no such page.
    const auto* const known = std::ranges::find(codePageMarks, mark, &CodePageMark::mark);
    const CodePage* const page = known != std::end(codePageMarks) ? CodePage::find(known->codePage) : nullptr;
    if (page != nullptr) return *page;
    if (known == std::end(codePageMarks))
        throw FileError(path, Text(u"表頭標示的字碼頁 (0x%1) 不明", u"the header names an unknown code page (0x%1)")
                                  .arg(QString::number(mark, 16).toUpper()));
    throw FileError(path,
                    Text(u"資料表的字碼頁 %1 無法轉換", u"the table is in code page %1, which cannot be converted")
                        .arg(known->codePage));
}

bool isOneOf(FieldType type, std::string_view letters) {
    return letters.find(static_cast<char>(type)) != std::string_view::npos;
}

bool hasVariableLength(FieldType type) {
    return isOneOf(type, "VQ");
}

// `pointerDigits` and `binaryCharacter` fall under the last rule, where any width from 1 up will
// do.
bool suitsType(FieldType type, int width) {
    if (isOneOf(type, "IMGW")) return width == memoPointerWidth;
    if (isOneOf(type, "DTYB")) return width == 8;
    return type == FieldType::logical ? width == 1 : width > 0;
}

QString textUpToZero(const CodePage& codePage, QByteArrayView bytes) {
    return codePage.decode({bytes.begin(), std::ranges::find(bytes, '\0')});
}

// The name is padded to a whole block first, so the other values are written over zeros. It has at
// most ten bytes and thus stays clear of the type at byte 11.
QByteArray descriptor(const QByteArray& name, char type, int position, const Field& field, int flags) {
    QByteArray bytes = name.leftJustified(blockSize, '\0');
    bytes[typeAt] = type;
    qToLittleEndian<quint32>(position, bytes.data() + positionAt);
    bytes[widthAt] = static_cast<char>(field.width);
    bytes[decimalsAt] = static_cast<char>(field.decimals);
    bytes[fieldFlagsAt] = static_cast<char>(flags);
    return bytes;
}

/// The first ten bytes in upper case or, when those are taken, fewer and a number.
QByteArray shortName(const QString& name, const QList<QByteArray>& taken) {
    QByteArray bytes = big5::encode(big5::left(name.toUpper(), nameSize));
    // After "CUSTOMER_NAME" has become "CUSTOMER_N", "CUSTOMER_NOTE" finds that taken and becomes
    // "CUSTOMER_2": nine bytes of the name and the digit.
    for (int number = 2; taken.contains(bytes); ++number) {
        const QString digits = QString::number(number);
        bytes = big5::encode(big5::left(name.toUpper(), nameSize - static_cast<int>(digits.size())) + digits);
    }
    return bytes;
}

void checkDefinition(const Fields& fields, bool mayHaveLongNames) {
    if (fields.empty() || fields.size() > maxFields)
        throw ValueError({u"資料表須有 1 至 255 個欄位", u"A table has 1 to 255 fields"});
    for (int i = 0; const Field& field : fields) {
        const bool isNameGood = !field.name.isEmpty() && (mayHaveLongNames || big5::width(field.name) <= nameSize);
        // A name must be found at its own index. A second field of that name is found at the index
        // of the first, and so is refused. A bad name skips `i++`, which does no harm, as the
        // throw follows.
        if (!isNameGood || indexOf(fields, field.name) != i++ || !suitsType(field.type, field.width) ||
            field.width > maxWidth)
            throw ValueError(
                Text(u"資料表不能有欄位 %1: 名稱或寬度不正確", u"A table cannot have the field %1: bad name or width")
                    .arg(field.name));
    }
}

/// The descriptors of all fields, and the length of a record.
std::pair<QByteArray, int> describe(const Fields& fields) {
    QByteArray descriptors;
    QList<QByteArray> names;
    // Byte 0 of a record is its deletion mark, so the fields start at 1.
    int position = 1;
    int bits = 0;
    for (const Field& field : fields) {
        names.append(shortName(field.name, names));
        const int flags = (field.nullable ? nullableFlag : 0) | (isOneOf(field.type, "ITYBWQc") ? binaryFlag : 0);
        // On disk the binary kinds of memo and character have the plain letter, and only the
        // binary flag tells them apart. `addColumn` turns them back.
        const auto type = static_cast<char>(field.type == binaryMemo        ? FieldType::memo
                                            : field.type == binaryCharacter ? FieldType::character
                                                                            : field.type);
        descriptors += descriptor(names.last(), type, position, field, flags);
        position += field.width;
        bits += (field.nullable ? 1 : 0) + (hasVariableLength(field.type) ? 1 : 0);
    }
    // One bit for each nullable field and one for each of variable length, rounded up to bytes. A
    // nullable "V" of 20 and a plain "C" of 10 need 2 bits, so 1 byte at offset 31, and the record
    // has 32 bytes. Without bits the width is 0 and no descriptor is added.
    const Field flags{.width = (bits + 7) / 8};
    if (bits > 0) descriptors += descriptor("_NullFlags", nullFlagsType, position, flags, hiddenFlag | binaryFlag);
    return {descriptors, position + flags.width};
}

}  // namespace

Layout Layout::read(const File& table) {
    const QByteArray start = readExactly(table, 0, blockSize);
    if (start[0] < plainVersion || start[0] > varcharVersion)
        throw FileError(table.path(), {u"不是資料表, 或檔案已損壞", u"the file is not a table, or is damaged"});
    const int length = qFromLittleEndian<quint16>(start.constData() + headerLengthAt);
    // There must be more than the fixed part and one descriptor. The constructor relies on this
    // when it looks at the bytes behind the fixed part without asking whether there are any.
    if (length <= 2 * blockSize) throwDamaged(table.path());
    return {table.path(), readExactly(table, 0, length)};
}

Layout Layout::define(const QString& path, const Fields& fields, const QString& container) {
    checkDefinition(fields, !container.isEmpty());
    const auto [descriptors, recordLength] = describe(fields);
    const auto hasAny = [&](std::string_view types) {
        return std::ranges::any_of(fields, [&](const Field& field) { return isOneOf(field.type, types); });
    };
    // The version byte and the 31 after it make up the fixed part. The stamp comes first among
    // those, which puts it at `stampOffset`. The lengths and flags are filled in below, once they
    // are known.
    QByteArray header = (hasAny("VQ") ? varcharVersion : plainVersion) + stamp(0).leftJustified(blockSize - 1, '\0');
    header += descriptors + descriptorsEnd + big5::encode(container).leftJustified(backlinkSize, '\0', true);
    // Both lengths fit into 16 bits: 255 fields of 254 bytes, the deletion mark and 64 bytes of
    // flags come to 64835.
    qToLittleEndian<quint16>(header.size(), header.data() + headerLengthAt);
    qToLittleEndian<quint16>(recordLength, header.data() + recordLengthAt);
    header[tableFlagsAt] =
        static_cast<char>((hasAny("MGW") ? memoFlag : 0) | (isContainerPath(path) ? containerFlag : 0));
    header[codePageAt] = codePage950;

    Layout layout(path, header);
    // The header has only the shortened names, and the constructor has just read those. The full
    // ones are put in their place.
    QStringList names;
    for (const Field& field : fields) names.append(field.name);
    layout.rename(names);
    return layout;
}

QByteArray Layout::stamp(int count) {
    const QDate today = QDate::currentDate();
    QByteArray bytes;
    // Only the last two digits of the year are kept, in one byte: 2031 is stored as 31.
    for (const int number : {today.year() % 100, today.month(), today.day()}) bytes += static_cast<char>(number);
    return bytes + littleEndian<quint32>(count);
}

// `codePageOf` uses `path_` and `header_`, so both must stay declared before `codePage_` in the
// class.
Layout::Layout(QString path, QByteArray header)
    : path_(std::move(path)),
      header_(std::move(header)),
      codePage_(&codePageOf(path_, static_cast<quint8>(header_[codePageAt]))) {
    QByteArrayView rest = QByteArrayView(header_).sliced(blockSize);
    int offset = 1;
    // Stays 0 and 0 when the table has no flags column. `placeFlags` then refuses any column that
    // needs a bit.
    std::pair<int, int> flags;
    for (; rest.size() > blockSize && rest[0] != descriptorsEnd; rest = rest.sliced(blockSize)) {
        const int width = static_cast<quint8>(rest[widthAt]);
        // The flags column takes up room in the record but is not a field, so callers never see
        // it.
        if (rest[typeAt] == nullFlagsType)
            flags = {offset, width};
        else
            addColumn(rest, offset);
        offset += width;
    }
    // The widths must add up to the record length that the header states; otherwise every offset
    // would be in doubt. The room for the container's path may be shorter than usual, or absent,
    // but not longer.
    if (rest[0] != descriptorsEnd || rest.size() > 1 + backlinkSize || fields_.empty() ||
        offset != qFromLittleEndian<quint16>(header_.constData() + recordLengthAt))
        throwDamaged(path_);
    if (!isContainerPath(path_)) container_ = trim(textUpToZero(*codePage_, rest.sliced(1)));
    blank_ = QByteArray(offset, '\0');
    placeFlags(flags.first, flags.second);
    fillBlankRecord();
}

void Layout::addColumn(QByteArrayView descriptor, int offset) {
    const auto flags = static_cast<quint8>(descriptor[fieldFlagsAt]);
    auto type = static_cast<FieldType>(descriptor[typeAt]);
    // The letter "F" is a second one for numbers kept as digits. From here on there is only
    // `numeric`.
    if (descriptor[typeAt] == 'F') type = FieldType::numeric;
    if ((flags & binaryFlag) != 0) {
        if (type == FieldType::memo) type = binaryMemo;
        if (type == FieldType::character) type = binaryCharacter;
        if (type == FieldType::varchar) type = varbinary;
    }
    const Field field{trim(textUpToZero(*codePage_, descriptor.first(nameSize))).toLower(), type,
                      static_cast<quint8>(descriptor[widthAt]), static_cast<quint8>(descriptor[decimalsAt]),
                      (flags & nullableFlag) != 0};
    // The letter as it is on disk must be a capital, so a file cannot bring in the small letters
    // that stand for our own kinds, "c" and "g".
    const bool isLetter = descriptor[typeAt] >= 'A' && descriptor[typeAt] <= 'Z';
    // Only the column gets the substitute type; the field remains a general one. `isInMemoFile`
    // asks the column, and so leaves such a field out.
    const FieldType place = type == FieldType::general && field.width != memoPointerWidth ? pointerDigits : type;
    if (field.name.isEmpty() || !isLetter || !suitsType(place, field.width)) throwDamaged(path_);
    // Must come before the `push_back`, as the size is still the index of the new field.
    positions_.insert(field.name, static_cast<int>(fields_.size()));
    fields_.push_back(field);
    columns_.push_back({place, offset, field.width});
}

void Layout::placeFlags(int offset, int width) {
    // Bits are counted from the start of the record, not of the flags column. With that column at
    // offset 31, a nullable "V" in front has its length bit at 248 and its null bit at 249. The
    // order, by field and length before null, decides which bit belongs to whom, so it must not
    // change.
    int bit = offset * 8;
    for (size_t i = 0; i < columns_.size(); ++i) {
        if (hasVariableLength(columns_[i].type)) columns_[i].shortBit = bit++;
        if (fields_[i].nullable) columns_[i].nullBit = bit++;
    }
    if (bit > (offset + width) * 8) throwDamaged(path_);
}

void Layout::fillBlankRecord() {
    blank_[0] = ' ';
    for (const Column& column : columns_) {
        // These kinds are blank when filled with spaces, the others when zero. A field of variable
        // length keeps its last byte at 0 and gets its bit set, which reads as a length of 0. Null
        // bits stay clear: a blank field is empty, not null.
        if (isOneOf(column.type, "CNDLVcg"))
            std::fill_n(blank_.data() + column.offset, column.width - (column.shortBit ? 1 : 0), ' ');
        setBit(blank_.data(), column.shortBit, true);
    }
}

std::optional<int> Layout::find(QStringView name) const {
    // The keys are in lower case. A name written otherwise is not found here and goes on to the
    // search through the fields. The raw string borrows the characters of `name` for the length of
    // this lookup.
    const auto found = positions_.constFind(QString::fromRawData(name.data(), name.size()));
    return found != positions_.cend() ? *found : indexOf(fields_, name);
}

// Needs at least as many names as there are fields. The header keeps the names it has; only the
// fields and the lookup change.
void Layout::rename(const QStringList& names) {
    positions_.clear();
    for (int i = 0; Field & field : fields_) {
        field.name = names[i].toLower();
        positions_.insert(field.name, i++);
    }
}

bool Layout::hasMemoFile() const {
    // Goes by the columns and not by the memo flag in the header, so general fields with ten
    // digits do not call for a memo file.
    return std::ranges::any_of(columns_, &Column::isInMemoFile);
}

bool Layout::hasIndex() const {
    return (header_[tableFlagsAt] & indexFlag) != 0;
}

void Layout::setHasIndex() {
    // Changes the header held here, not the file.
    header_[tableFlagsAt] = static_cast<char>(header_[tableFlagsAt] | indexFlag);
}

}  // namespace qm::xbase
