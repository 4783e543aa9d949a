#include "platform/xbase/container_rows.h"

#include <QFileInfo>

#include "platform/values/big5.h"
#include "platform/xbase/store.h"

namespace qm::xbase {
namespace {

// A property is its length, the bytes 01 00, its id and its value.
constexpr int idAt = 6;
constexpr int valueAt = 7;

int fieldOf(const Layout& container, QStringView name, Value::Type type) {
    const std::optional<int> field = container.find(name);
    if (!field || container.fields()[*field].valueType() != type) throwDamaged(container.path());
    return *field;
}

}  // namespace

QString Properties::text(Id id) const {
    for (QByteArrayView rest = bytes_; rest.size() > valueAt;) {
        const qint64 length = qFromLittleEndian<quint32>(rest.data());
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

Properties& Properties::addNumber(Id id, qint32 number) {
    return add(id, bigEndian(number));
}

Properties& Properties::add(Id id, const QByteArray& value) {
    bytes_ += littleEndian<quint32>(valueAt + value.size()) + littleEndian<quint16>(1) + static_cast<char>(id) + value;
    return *this;
}

QStringList longFieldNames(Store& container, const QString& path) {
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
    std::optional<Decimal> table;
    std::map<Decimal, QStringList> names;
    container.records().scan([&](int, std::span<char> row) {
        const QString kind = row[0] == liveMark ? codec.get(row, type).text() : QString();
        if (sameName(kind, u"Field")) names[codec.get(row, parent).number()].append(codec.get(row, name).text());
        if (!sameName(kind, u"Table")) return;
        QString file = Properties(codec.content(row, layout.columns()[*property])).text(Properties::fileName);
        if (sameName(file.replace(u'\\', u'/').section(u'/', -1), QFileInfo(path).fileName()))
            table = codec.get(row, id).number();
    });
    return table ? names[*table] : QStringList();
}

}  // namespace qm::xbase
