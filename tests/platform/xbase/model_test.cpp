/*
 * Makes the same random changes to a table and to a plain list, then compares the two through each
 * tag in both directions, by seeking and by reading memos. One test nests transactions and keeps a
 * list per open level, so that undoing a level means dropping its list. The other lets two
 * sessions write in turn to one table. The lists keep deleted records too, so their keys run from
 * 1 without gaps, as record numbers do.
 */
#include <random>

#include "platform/values/big5.h"
#include "platform/xbase/fixtures.h"

namespace qm::xbase {
namespace {

/// Random writes in nested transactions, some of them undone, against a plain list of what the table should hold.
class Model : public ItemsTest {
protected:
    struct Item {
        QString name;
        int count;
        bool deleted = false;
    };
    using Items = std::map<int, Item>;

    Model() {
        Table::create(session, path, parseFields(u"name C(30), count N(6,0), note M"),
                      {{u"name"_s, u"name"_s},
                       {.name = u"down"_s, .key = u"count"_s, .descending = true},
                       {u"some"_s, u"name+STR(count,6)"_s, u"count > 500 .AND. .NOT.DELETED()"_s}});
        table.emplace(session, path);
    }

    // One to twelve characters, at most 24 bytes in Big5, so a name fits its 30 bytes. The second
    // byte of the first three characters is a backslash in Big5, which trips code that goes byte
    // by byte.
    QString words() {
        static const QString characters = u"許功蓋茶葉蛋AB"_s;
        QString text;
        for (int count = 1 + static_cast<int>(random() % 12); count > 0; --count)
            text += characters[static_cast<int>(random() % characters.size())];
        return text;
    }

    void change(Items& items) { change(*table, items); }

    void change(Table& table, Items& items) {
        const Item item{words(), static_cast<int>(random() % 1000)};
        const Row row{{u"name", item.name}, {u"count", item.count}, {u"note", item.name.repeated(3)}};
        // One number past the end is possible and means an append, as it must while the list is
        // empty. For an existing record the odds are a half for an append and a quarter each for a
        // removal and an update.
        const int recno = 1 + static_cast<int>(random() % (items.size() + 1));
        if (recno > std::ssize(items) || random() % 2 == 0) {
            items[table.append(row).recno] = item;
        } else if (random() % 2 == 0) {
            table.remove(recno);
            items[recno].deleted = true;
        } else {
            // A deleted record may be updated and stays deleted, but assigning the item clears the
            // mark.
            const bool wasDeleted = items[recno].deleted;
            table.update(recno, row);
            items[recno] = item;
            items[recno].deleted = wasDeleted;
        }
    }

    /// The live records in the order of each tag, as the table lists them and as the list says.
    static std::vector<int> expected(const Items& items, int tag) {
        // Sorts by key and then by record number. For tag 1 both are negated: records 2 and 9 with
        // an equal count come out as 9, 2.
        std::vector<std::pair<Value, int>> keys;
        for (const auto& [recno, item] : items) {
            if (tag == 0) keys.emplace_back(Value(item.name), recno);
            // Read backwards, a descending tag gives equal keys in falling record numbers.
            if (tag == 1) keys.emplace_back(Value(-item.count), -recno);
            if (tag == 2 && item.count > 500)
                keys.emplace_back(Value(big5::padRight(item.name, 30) + u"%1"_s.arg(item.count, 6)), recno);
        }
        std::ranges::sort(keys);
        std::vector<int> recnos;
        for (const auto& [key, recno] : keys)
            if (!items.at(std::abs(recno)).deleted) recnos.push_back(std::abs(recno));
        return recnos;
    }

    // A failed ASSERT leaves just this function, so the loops of the tests look at HasFailure()
    // themselves.
    void expectAlike(Table& seen, const Items& items) {
        for (int tag = 0; tag < 3; ++tag) {
            std::vector<int> backwards;
            for (auto record = seen.last(tag); record; record = seen.previous(tag, *record))
                backwards.insert(backwards.begin(), record->recno);
            ASSERT_EQ(recnos(seen, tag), expected(items, tag)) << tag;
            ASSERT_EQ(backwards, expected(items, tag)) << tag;
        }
        for (const auto& [recno, item] : items) {
            if (item.deleted) continue;
            // Names can repeat, so the record found need not be this one; it is enough that there
            // is one.
            ASSERT_TRUE(seen.seek(0, item.name)) << recno;
            ASSERT_EQ(valueOf(seen, *seen.read(recno), u"note"), Value(item.name.repeated(3))) << recno;
        }
    }

    /// Packs the table, and numbers the list's live records from 1 as the pack does.
    void pack(Items& items) {
        // Our own table is closed first, as the pack opens the file exclusively.
        table.reset();
        Table(session, path, Sharing::exclusive).pack();
        table.emplace(session, path);
        Items live;
        for (const auto& [recno, item] : items)
            if (!item.deleted) live[static_cast<int>(live.size()) + 1] = item;
        items = std::move(live);
    }

    std::optional<Table> table;
    // The same --gtest_random_seed gives the same changes again.
    std::mt19937 random{static_cast<unsigned>(GTEST_FLAG_GET(random_seed))};
};

TEST_F(Model, NestedTransactionsKeepTagsInStep) {
    Items committed;
    size_t most = 0;
    for (int round = 0; round < 40 && !HasFailure(); ++round) {
        // One list for each open transaction, the outermost first. The session's nesting and this
        // vector must grow and shrink together.
        std::vector<Items> levels{committed};
        // The inner list replaces that of the level around it, which can still be undone.
        const auto commitInner = [&] {
            session.commit();
            Items inner = std::move(levels.back());
            levels.pop_back();
            levels.back() = std::move(inner);
        };
        session.begin();
        for (int step = 0; step < 150; ++step) {
            // Three numbers in twenty are for transactions. Where the depth does not allow one, a
            // change is made instead.
            const unsigned what = random() % 20;
            if (what == 0 && levels.size() < 4) {
                session.begin();
                levels.push_back(levels.back());
            } else if (what == 1 && levels.size() > 1) {
                commitInner();
            } else if (what == 2 && levels.size() > 1) {
                session.rollback();
                levels.pop_back();
            } else {
                change(levels.back());
            }
        }
        while (levels.size() > 1) commitInner();
        if (random() % 4 == 0) {
            session.rollback();
        } else {
            session.commit();
            committed = levels.back();
        }
        {
            // A fresh session has nothing in memory from the writes, so it shows what reached the
            // files.
            Session other;
            Table seen(other, path);
            expectAlike(seen, committed);
            expectAlike(*table, committed);
        }
        most = std::max(most, committed.size());
        if (random() % 8 == 0) pack(committed);
    }
    // Makes sure that the table grew large in some round, deleted records included.
    EXPECT_GT(most, 600U);
}

TEST_F(Model, TwoSessionsTakingTurnsSeeEachOthersWrites) {
    Session other(impatient());
    Table theirs(other, path);
    Items items;
    for (int step = 1; step <= 800 && !HasFailure(); ++step) {
        // Both tables work from one list, so a session is soon asked to update or remove a record
        // that the other one wrote.
        change(random() % 2 == 0 ? *table : theirs, items);
        if (step % 100 == 0) {
            expectAlike(*table, items);
            expectAlike(theirs, items);
        }
    }
}

}  // namespace
}  // namespace qm::xbase
