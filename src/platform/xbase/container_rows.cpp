/*
 * Encodes and decodes the properties of container rows, and finds the long field names that a
 * container holds for a table. The search scans the container once, gathering field rows by parent
 * and noting the id of the table's own row, and only then picks the fields of that id. Each picked
 * row is tested against the tag of names, and the whole list against the table's own fields. A
 * container that does not list the table gives an empty list, while one that contradicts itself or
 * the table is reported as damaged.
 */
#include "platform/xbase/container_rows.h"

#include <QFileInfo>

#include "platform/values/big5.h"
#include "platform/xbase/store.h"

namespace qm::xbase {
namespace {

// A property is its length, the bytes 01 00, its id and its value.
constexpr int idAt = 6;
// The length takes four bytes and counts the whole record, itself included, so a property with a
// one-byte value has length 8.
constexpr int valueAt = 7;

// Both sizes are compared with Big5 widths, in which a Chinese character takes two, and not with
// counts of characters.
constexpr int maxNameSize = 128;
constexpr int shortNameSize = 10;

int fieldOf(const Layout& container, QStringView name, Value::Type type) {
    const std::optional<int> field = container.find(name);
    if (!field || container.fields()[*field].valueType() != type) throwDamaged(container.path());
    return *field;
}

bool isFieldName(const QString& name) {
    const auto isWordCharacter = [](QChar c) { return c.isLetterOrNumber() || c == u'_'; };
    // The test for an empty name has to come first, since the next one reads its first character.
    // Letters of any script pass, provided that Big5 has them.
    return !name.isEmpty() && !name[0].isDigit() && std::ranges::all_of(name, isWordCharacter) &&
           !big5::firstMissing(name) && big5::width(name) <= maxNameSize;
}

/// Whether the table's own name of a field is the long one's beginning, or on a clash a shorter one and a number.
bool isShortNameOf(const QString& shortName, const QString& name) {
    // For customer_number the plain short name is CUSTOMER_N. On a clash it may be CUSTOMER_2: one
    // trailing digit, so the rest must equal the first nine of the long name.
    const QString upper = name.toUpper();
    if (sameName(shortName, big5::left(upper, shortNameSize))) return true;
    const auto isDigit = [](QChar c) { return c.isDigit(); };
    const auto digits = std::ranges::find_if_not(shortName.crbegin(), shortName.crend(), isDigit) - shortName.crbegin();
    // Numbering starts at 2, so a final 0 or 1 does not count as a clash number. Digits too many
    // for an int make toInt give 0 and are refused as well.
    if (digits == 0 || shortName.sliced(shortName.size() - digits).toInt() < 2) return false;
    return sameName(shortName.first(shortName.size() - digits),
                    big5::left(upper, shortNameSize - static_cast<int>(digits)));
}

/// Throws unless the names can be those of the table's fields, in their order.
void checkNames(const Layout& container, const Layout& table, const QStringList& names) {
    const Fields& fields = table.fields();
    // Comparing the counts first keeps fields[i] in range in the loop, which stops at the first
    // bad name.
    bool isSound = names.size() == std::ssize(fields);
    QSet<QString> seen;
    for (qsizetype i = 0; isSound && i < names.size(); ++i) {
        // Names are lowered before the test for repeats, so two that differ only in case count as
        // the same.
        const QString name = names[i].toLower();
        isSound = isFieldName(name) && !seen.contains(name) && isShortNameOf(fields[i].name, name);
        seen.insert(name);
    }
    if (!isSound) throwDamaged(container.path());
}

}  // namespace

QString Properties::text(Id id) const {
    for (QByteArrayView rest = bytes_; rest.size() > valueAt;) {
        const qint64 length = qFromLittleEndian<quint32>(rest.data());
        // A length below 7 could not cover the record's own head, and 0 would keep the loop in
        // place for ever; one beyond the rest would read past the end. Either ends the search as
        // if the property were absent.
        if (length < valueAt || length > rest.size()) break;
        if (rest[idAt] == id) return big5::decode(withoutTrailing(rest.first(length).sliced(valueAt), '\0'));
        rest = rest.sliced(length);
    }
    return {};
}

Properties& Properties::addText(Id id, const QString& text) {
    return add(id, big5::encode(text) + '\0');
}

Properties& Properties::addByte(Id id, int byte) {
    return add(id, QByteArray(1, static_cast<char>(byte)));
}

// The value is big-endian, unlike the length in front of it, which is little-endian.
Properties& Properties::addNumber(Id id, qint32 number) {
    return add(id, bigEndian(number));
}

Properties& Properties::add(Id id, const QByteArray& value) {
    bytes_ += littleEndian<quint32>(valueAt + value.size()) + littleEndian<quint16>(1) + static_cast<char>(id) + value;
    return *this;
}

/// Whether a row of the container is listed as it is in its tag of names, when it has one that can be read.
std::function<bool(int recno, QByteArrayView row)> byNameTag(Store& container) {
    // Without a readable index or a tag of names there is nothing to compare with, and every row
    // counts as listed.
    const CompoundIndex* index = nullptr;
    try {
        index = container.index();
    } catch (const FileError&) {
        index = nullptr;  // the names are still checked without it
    }
    const std::vector<Tag> none;
    const std::vector<Tag>& tags = index != nullptr ? index->tags() : none;
    const auto tag = std::ranges::find_if(tags, [](const Tag& tag) { return sameName(tag.name, u"objectname"); });
    if (tag == tags.end()) return [](int, QByteArrayView) { return true; };
    const auto position = static_cast<int>(tag - tags.begin());
    // The function returned keeps a pointer to the store's index, so it must not outlive that. A
    // row that the tag does not cover passes; one that it covers must have its entry in the tree.
    return [index, position](int recno, QByteArrayView row) {
        const TagKeys& keys = index->keys(position);
        return !keys.covers(recno, row) || index->tree(position).contains(keys.entryOf(recno, row));
    };
}

QStringList longFieldNames(Store& container, const Layout& table) {
    const Layout& layout = container.layout();
    const int id = fieldOf(layout, u"objectid", Value::Type::number);
    const int parent = fieldOf(layout, u"parentid", Value::Type::number);
    const int type = fieldOf(layout, u"objecttype", Value::Type::text);
    const int name = fieldOf(layout, u"objectname", Value::Type::text);
    const std::optional<int> property = layout.find(u"property");
    if (!property) throwDamaged(layout.path());

    // Not through a Table: inside a transaction that would keep others from opening tables until its end.
    const Store::Hold hold(container);
    const RecordCodec& codec = container.codec();
    std::optional<Decimal> tableId;
    struct Named {
        int recno;
        QByteArray row;
        QString name;
    };
    // Fields are gathered for every parent, because the scan may meet them before the row that
    // tells the table's id.
    std::map<Decimal, std::vector<Named>> fields;
    container.records().scan([&](int recno, std::span<char> row) {
        // A deleted row gets an empty kind and so matches neither test below.
        const QString kind = row[0] == liveMark ? codec.get(row, type).text() : QString();
        if (sameName(kind, u"Field"))
            fields[codec.get(row, parent).number()].push_back(
                {recno, QByteArray(row.data(), std::ssize(row)), codec.get(row, name).text()});
        if (!sameName(kind, u"Table")) return;
        QString file = Properties(codec.content(row, layout.columns()[*property])).text(Properties::fileName);
        // Only the part after the last slash is compared, so a recorded data\orders.dbf finds
        // orders.dbf in any folder. If several rows match, the last one scanned counts.
        if (sameName(file.replace(u'\\', u'/').section(u'/', -1), QFileInfo(table.path()).fileName()))
            tableId = codec.get(row, id).number();
    });
    if (!tableId) return {};
    const auto isListed = byNameTag(container);
    QStringList names;
    // A listed table without field rows gives an empty list here, which checkNames refuses when
    // the table has fields.
    for (const Named& field : fields[*tableId]) {
        if (!isListed(field.recno, field.row)) throwDamaged(layout.path());
        names.append(field.name);
    }
    checkNames(layout, table, names);
    return names;
}

}  // namespace qm::xbase
