/*
 * Writes and reads the rows of a database container: one row for each table, view, field and
 * index, tied together by ids. A change runs in a transaction that makes an ObjectWriter, which
 * copies the rows present at that moment and numbers new ones from there. The row of a table or
 * view is written first, because the id it gets is the parent of the field and index rows that
 * follow. Properties turns the settings of a row into bytes, and longFieldNames later reads some
 * of them back. The listings take their names from the same copy of rows, picked by type.
 */
#include "platform/xbase/container.h"

#include <QFileInfo>

#include "platform/values/paths.h"
#include "platform/xbase/container_rows.h"
#include "platform/xbase/upkeep.h"

namespace qm::xbase {
namespace {

constexpr int databaseId = 1;
constexpr int formatVersion = 10;
constexpr int tableClass = 1;
constexpr int viewClass = 6;
constexpr int keyAndChangedColumns = 3;

Fields containerFields() {
    Fields fields = parseFields(
        u"objectid I, parentid I, objecttype C(10), objectname C(128), property M, code M, riinfo C(6), user M");
    // Both columns are parsed as plain memos and then retyped as binary. The dereference relies on
    // the two names being in the list above, so renaming a column there means renaming it here.
    for (const char16_t* binary : {u"property", u"code"}) fields[*indexOf(fields, binary)].type = binaryMemo;
    return fields;
}

struct Object {
    int recno;
    int id;
    int parent;
    QString type;
    QString name;
};

std::vector<Object> objectsOf(Table& container) {
    std::vector<Object> objects;
    container.holdingStill([&] {
        for (auto row = container.first({}); row; row = container.next({}, *row)) {
            // Columns are looked up by name for each row, so a container that lacks one is
            // reported as damaged as soon as it has a row to read.
            const auto get = [&](QStringView name) {
                const std::optional<int> field = container.findField(name);
                if (!field) throwDamaged(container.path());
                return container.get(*row, *field);
            };
            // The record number is kept beside the id because ObjectWriter::replace removes rows
            // by record number but finds them by id and parent.
            objects.push_back({row->recno, get(u"objectid").integer(), get(u"parentid").integer(),
                               get(u"objecttype").text(), get(u"objectname").text()});
        }
    });
    return objects;
}

QStringList namesOf(Table& container, QStringView type) {
    QStringList names;
    for (const Object& object : objectsOf(container))
        if (sameName(object.type, type)) names.append(object.name.toLower());
    return names;
}

/// Adds rows to a container, inside a transaction.
class ObjectWriter {
public:
    // New ids start above both the record count and the highest id found, so none repeats an id
    // that was read. With 5 records and a highest id of 7, the first row added gets 8. In a
    // container without rows it gets 1, which is what databaseId expects.
    explicit ObjectWriter(Table& container)
        : container_(container), objects_(objectsOf(container)), lastId_(container.recordCount()) {
        for (const Object& object : objects_) lastId_ = std::max(lastId_, object.id);
    }

    /// Gives the new row's id.
    int add(int parent, const QString& type, const QString& name, const Properties& properties = {}) {
        container_.append({{u"objectid", ++lastId_},
                           {u"parentid", parent},
                           {u"objecttype", type},
                           {u"objectname", name},
                           {u"property", properties.bytes()}});
        return lastId_;
    }

    /// Adds a table or a view in place of any of that name.
    int replace(const QString& type, const QString& name, const Properties& properties) {
        // The search covers the rows copied at construction, not those added since by this writer.
        // For an old entry with id 5 it removes the row with id 5 and the rows whose parent is 5;
        // without the latter, its fields and indexes would stay behind with no owner.
        for (const Object& old : objects_) {
            if (!sameName(old.type, type) || !sameName(old.name, name)) continue;
            for (const Object& object : objects_)
                if (object.id == old.id || object.parent == old.id) container_.remove(object.recno);
        }
        return add(databaseId, type, name.toLower(), properties);
    }

private:
    Table& container_;
    std::vector<Object> objects_;
    int lastId_;
};

/// "I", "C(40)", "N(14,4)".
QString typeOf(const Field& field) {
    // The letter of the type is the value of its enumerator. Numeric fields add width and
    // decimals, character and varchar fields the width alone, and other types stay a bare letter.
    QString letter(QChar::fromLatin1(static_cast<char>(field.type)));
    if (field.type == FieldType::numeric) return u"N(%1,%2)"_s.arg(field.width).arg(field.decimals);
    if (field.type != FieldType::character && field.type != FieldType::varchar) return letter;
    return u"%1(%2)"_s.arg(letter).arg(field.width);
}

// Whether updates are sent depends on the key alone: a view with no key columns is recorded as
// sending none, and addView marks its columns to match.
Properties propertiesOf(const ViewDescription& view, const QString& source) {
    return Properties()
        .addByte(Properties::objectClass, viewClass)
        .addText(Properties::select, view.select)
        .addText(Properties::tables, source)
        .addByte(Properties::sendsUpdates, view.key.isEmpty() ? 0 : 1)
        .addByte(Properties::updateMethod, 1)
        .addByte(Properties::conflictTest, keyAndChangedColumns)
        .addByte(Properties::sourceKind, 1)
        .addByte(Properties::fetchesMemos, 1)
        .addByte(Properties::comparesMemos, 1)
        .addNumber(Properties::rowLimit, -1)
        .addNumber(Properties::fetchSize, 100)
        .addNumber(Properties::memoThreshold, 255)
        .addNumber(Properties::batchCount, 1);
}

}  // namespace

Container::Container(Session& session, const QString& path, Sharing sharing)
    : session_(session), objects_(session, path, sharing) {}

void Container::create(Session& session, const QString& path) {
    // Deleted rows have no entry in either tag. STR gives the parent's id ten places, so parent 1
    // becomes nine blanks and a 1, and the entries of one parent stand together.
    const QString live = u".NOT.DELETED()"_s;
    Table::create(session, path, containerFields(),
                  {{u"objectname"_s, u"STR(parentid)+objecttype+LOWER(objectname)"_s, live},
                   {u"objecttype"_s, u"STR(parentid)+objecttype"_s, live}});
    Table container(session, path);
    transact(session, [&] {
        const QString type = u"Database"_s;
        ObjectWriter writer(container);
        // This row must be the first one added: in the new container it gets id 1, the databaseId
        // that it and the rows after it name as their parent.
        writer.add(databaseId, type, type, Properties().addNumber(Properties::version, formatVersion));
        for (const QString& name : {u"TransactionLog"_s, u"StoredProceduresSource"_s, u"StoredProceduresObject"_s,
                                    u"StoredProceduresDependencies"_s})
            writer.add(databaseId, type, name);
    });
}

void Container::createTable(const QString& name, const Fields& fields, const std::vector<Tag>& tags) {
    const QFileInfo container(objects_.path());
    const QString file = name + u".DBF"_s;
    // The files are made before the transaction begins, so when that throws, the container's rows
    // have not been touched.
    createFiles(session_.files(),
                Layout::define(pathIn(container.path(), file), fields, container.fileName().toLower()), tags);
    transact(session_, [&] {
        ObjectWriter writer(objects_);
        // The file name recorded here is what longFieldNames compares with a table's path to find
        // its row, so it has to agree with the file made above.
        const int table = writer.replace(
            u"Table"_s, name,
            Properties().addByte(Properties::objectClass, tableClass).addText(Properties::fileName, file.toLower()));
        // The order matters: longFieldNames pairs the names with the table's fields by position.
        for (const Field& field : fields) writer.add(table, u"Field"_s, field.name.toLower());
        for (const Tag& tag : tags)
            writer.add(table, u"Index"_s, tag.name.toLower(),
                       Properties().addByte(Properties::isCandidate, tag.candidate ? 1 : 0));
    });
}

void Container::addView(const ViewDescription& view) {
    // For a container shop.dbc and a table Orders this is "shop!orders". Only the last suffix of
    // the file name is dropped, so my.shop.dbc gives "my.shop".
    const QString source = u"%1!%2"_s.arg(QFileInfo(objects_.path()).completeBaseName(), view.table).toLower();
    transact(session_, [&] {
        ObjectWriter writer(objects_);
        const int id = writer.replace(u"View"_s, view.name, propertiesOf(view, source));
        // Each column points to its origin through the same prefix, as in "shop!orders.id", and is
        // a key column when the view's key has its name in any case.
        for (const Field& column : view.columns)
            writer.add(
                id, u"Field"_s, column.name,
                Properties()
                    .addByte(Properties::isKeyColumn, view.key.contains(column.name, Qt::CaseInsensitive) ? 1 : 0)
                    .addByte(Properties::isUpdatable, view.key.isEmpty() ? 0 : 1)
                    .addText(Properties::sourceColumn, source + u'.' + column.name)
                    .addText(Properties::columnType, typeOf(column)));
    });
}

QStringList Container::tables() {
    return namesOf(objects_, u"Table");
}

QStringList Container::views() {
    return namesOf(objects_, u"View");
}

}  // namespace qm::xbase
