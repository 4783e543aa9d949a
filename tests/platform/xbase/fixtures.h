#pragma once

#include "platform/xbase/table.h"
#include "support/testing.h"

namespace qm::xbase {

inline Value valueOf(Table& table, const Record& record, QStringView field) {
    return table.get(record, table.findField(field).value());
}

/// One field of all live records, as text.
inline QStringList column(Table& table, QStringView field, Order order = {}) {
    QStringList texts;
    for (auto record = table.first(order); record; record = table.next(order, *record))
        texts.append(valueOf(table, *record, field).toString());
    return texts;
}

inline std::vector<int> recnos(Table& table, Order order) {
    std::vector<int> numbers;
    for (auto record = table.first(order); record; record = table.next(order, *record))
        numbers.push_back(record->recno);
    return numbers;
}

/// A session that does not wait.
inline Session::Options impatient() {
    return {.patience = std::chrono::milliseconds(0)};
}

/// A folder with the empty table ITEMS, which has a memo, a regular tag and a candidate tag.
class ItemsTest : public testing::Test {
protected:
    static constexpr int byName = 0;
    static constexpr int byCode = 1;

    ItemsTest() { createItems(path); }

    void createItems(const QString& at) {
        Table::create(session, at, parseFields(u"code C(10), name C(98), price N(8,2), note M"),
                      {{u"name"_s, u"name"_s}, {u"code"_s, u"code"_s, u".NOT.DELETED()"_s, true}});
    }

    static Row item(const QString& code, const QString& name = u"品"_s) {
        return {{u"code", code}, {u"name", name}, {u"note", u"說明 "_s + code}};
    }

    ScratchFolder folder;
    const QString path = folder.path(u"ITEMS.DBF"_s);
    Session session{impatient()};
};

}  // namespace qm::xbase
