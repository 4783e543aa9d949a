#include <random>

#include "platform/data/workspace.h"
#include "support/testing.h"

namespace qm {
namespace {

const Fields itemFields = parseFields(u"code C(6), qty N(5,0), note M");

QString shown(const Rows& rows) {
    QStringList texts;
    for (const Row& row : rows)
        texts << row.text(u"code") + u':' + row.get(u"qty").toString() + u':' + row.text(u"note");
    return texts.join(u' ');
}

/// Random changes to a cursor with table buffering, written or dropped at random, against plain lists of what it
/// should show and of what it holds.
class TableBuffering : public testing::TestWithParam<std::tuple<bool, bool>> {
protected:
    TableBuffering() {
        if (isTable) {
            mine.create(u"items"_s, itemFields, {{u"bycode"_s, u"code"_s}});
            mine.closeAll();
            cursor = &mine.open(u"items"_s, {.buffering = Buffering::table});
        } else {
            cursor = &mine.adopt(u"items"_s, memoryCursor(itemFields, {}));
            cursor->setBuffering(Buffering::table);
        }
        if (isOrdered) cursor->setOrder(isTable ? u"bycode"_s : u"code"_s);
    }

    /// The places of the rows that can be seen, in the cursor's order. A row that waits to be written keeps the place
    /// of what is stored; added rows come last.
    std::vector<size_t> placesIn(const std::vector<std::optional<Row>>& rows) const {
        std::vector<size_t> places;
        for (size_t i = 0; i < rows.size(); ++i)
            if (rows[i]) places.push_back(i);
        const auto placeOf = [&](size_t i) {
            return i < stored.size() ? std::tuple(false, stored[i]->get(u"code"), size_t{0})
                                     : std::tuple(true, Value(), i);
        };
        if (isOrdered) std::ranges::stable_sort(places, {}, placeOf);
        return places;
    }

    static Rows inRecordOrder(const std::vector<std::optional<Row>>& rows) {
        Rows seen;
        for (const auto& row : rows)
            if (row) seen.push_back(*row);
        return seen;
    }

    Rows live(const std::vector<std::optional<Row>>& rows) const {
        Rows seen;
        for (const size_t place : placesIn(rows)) seen.push_back(*rows[place]);
        return seen;
    }

    Row someRow() {
        const QString code = u"%1"_s.arg(random() % 1000);
        return {{u"code", code}, {u"qty", static_cast<int>(random() % 100)}, {u"note", code.repeated(40)}};
    }

    /// Goes to a row, or to the end, and gives the place of that row in `pending`.
    std::optional<size_t> goSomewhere() {
        const std::vector<size_t> places = placesIn(pending);
        const size_t steps = random() % (places.size() + 1);
        cursor->top();
        cursor->skip(static_cast<int>(steps));
        return steps < places.size() ? std::optional(places[steps]) : std::nullopt;
    }

    const bool isTable = std::get<0>(GetParam());
    const bool isOrdered = std::get<1>(GetParam());

    ScratchFolder folder;
    Environment environment{Paths(folder.path())};
    Workspace mine{environment};
    Cursor* cursor = nullptr;
    std::vector<std::optional<Row>> pending;  ///< in the order of the records; nothing for a removed one
    std::vector<std::optional<Row>> stored;   ///< the first records of `pending`, as they are stored
    std::mt19937 random{static_cast<unsigned>(GTEST_FLAG_GET(random_seed))};
};

TEST_P(TableBuffering, ShowsWaitingChangesAndWritesOrDropsThemAll) {
    for (int step = 0; step < 600 && !HasFailure(); ++step) {
        const unsigned what = random() % 12;
        if (what < 3) {
            const Row row = someRow();
            cursor->append(row);
            pending.push_back(row);
        } else if (what < 6) {
            if (const auto place = goSomewhere()) {
                const Row row = someRow();
                cursor->set(row);
                pending[*place] = row;
            }
        } else if (what < 8) {
            if (const auto place = goSomewhere()) {
                cursor->remove();
                pending[*place].reset();
            }
        } else if (what < 10) {
            cursor->update();
            std::erase(pending, std::nullopt);
            stored = pending;
        } else if (what == 10) {
            cursor->revert();
            pending = stored;
        } else {
            ASSERT_TRUE(cursor->isModified() || shown(live(pending)) == shown(live(stored))) << step;
        }
        ASSERT_EQ(shown(cursor->rows()), shown(live(pending))) << step;
        if (isTable) {
            Workspace theirs{environment};
            ASSERT_EQ(shown(theirs.rows({.from = u"items"_s})), shown(inRecordOrder(stored))) << step;
        }
    }
    cursor->revert();
    EXPECT_EQ(shown(cursor->rows()), shown(live(stored)));
}

INSTANTIATE_TEST_SUITE_P(TableOrMemoryInOrderOrNot, TableBuffering, testing::Combine(testing::Bool(), testing::Bool()));

/// Random changes to a view that writes back by its key, while another user changes a column that the view's user
/// leaves alone, against plain lists of what the view shows and the table holds.
class WrittenBack : public testing::Test {
protected:
    struct Group {
        int count = 0;
        std::optional<QString> stored;  ///< the key of the record that it will be written to
    };
    using Groups = std::map<QString, Group>;  ///< by key

    WrittenBack() {
        environment.views.push_back(
            {.name = u"groups_v"_s, .table = u"groups"_s, .orderBy = u"code"_s, .key = {u"code"_s}});
        mine.create(u"groups"_s, parseFields(u"code C(6), count I, note M, theirs C(6)"), {{u"code"_s, u"code"_s}});
        mine.closeAll();
    }

    /// Number by key.
    static std::map<QString, int> countsIn(const Rows& rows) {
        std::map<QString, int> counts;
        for (const Row& row : rows) {
            EXPECT_EQ(row.text(u"note"), row.text(u"code").repeated(9));
            counts[row.text(u"code")] = row.get(u"count").integer();
        }
        return counts;
    }

    static std::map<QString, int> countsIn(const Groups& groups) {
        std::map<QString, int> counts;
        for (const auto& [code, group] : groups) counts[code] = group.count;
        return counts;
    }

    Row group(const QString& code) {
        return {{u"code", code}, {u"count", static_cast<int>(random() % 100)}, {u"note", code.repeated(9)}};
    }

    QString newCode() { return QString::number(++codes); }

    /// Goes to a row, and gives its key; nothing at the end.
    std::optional<QString> goSomewhere(Cursor& cursor, size_t rows) {
        cursor.top();
        cursor.skip(static_cast<int>(random() % (rows + 1)));
        return cursor.eof() ? std::nullopt : std::optional(cursor.text(u"code"));
    }

    ScratchFolder folder;
    Environment environment{Paths(folder.path())};
    Workspace mine{environment};
    Workspace others{environment};
    int codes = 0;
    std::mt19937 random{static_cast<unsigned>(GTEST_FLAG_GET(random_seed))};
};

TEST_F(WrittenBack, AViewWritesBackWhatChangedInItByKey) {
    Cursor& view = mine.open(u"groups_v"_s, {.buffering = Buffering::table});
    Cursor& table = others.open(u"groups"_s, {.order = u"code"_s});
    Groups pending;
    Groups stored;
    std::map<QString, QString> theirs;  ///< by the key of the record
    // What the view's update does to the table.
    const auto written = [&] {
        std::map<QString, QString> kept;
        for (auto& [code, group] : pending) {
            if (group.stored && theirs.contains(*group.stored)) kept[code] = theirs[*group.stored];
            group.stored = code;
        }
        theirs = std::move(kept);
        stored = pending;
    };
    for (int step = 0; step < 500 && !HasFailure(); ++step) {
        const unsigned what = random() % 12;
        if (what < 3) {
            const Row row = group(newCode());
            view.append(row);
            pending[row.text(u"code")] = {row.get(u"count").integer()};
        } else if (what < 5) {
            if (const auto code = goSomewhere(view, pending.size())) {
                const Row row = group(random() % 2 == 0 ? newCode() : *code);
                view.set(row);
                const std::optional<QString> record = pending[*code].stored;
                pending.erase(*code);
                pending[row.text(u"code")] = {row.get(u"count").integer(), record};
            }
        } else if (what < 7) {
            if (const auto code = goSomewhere(view, pending.size())) {
                view.remove();
                pending.erase(*code);
            }
        } else if (what < 9) {
            view.update();
            written();
        } else if (what == 9) {
            random() % 2 == 0 ? view.revert() : view.requery();
            pending = stored;
        } else if (const auto code = goSomewhere(table, stored.size())) {
            const QString text = QString::number(random() % 1000);
            table.set(u"theirs", text);
            theirs[*code] = text;
        }
        ASSERT_EQ(countsIn(view.rows()), countsIn(pending)) << step;
        ASSERT_EQ(countsIn(others.rows({.from = u"groups"_s})), countsIn(stored)) << step;
        for (const Row& row : others.rows({.from = u"groups"_s})) {
            const auto text = theirs.find(row.text(u"code"));
            ASSERT_EQ(row.text(u"theirs"), text != theirs.end() ? text->second : QString()) << step;
        }
    }
}

}  // namespace
}  // namespace qm
