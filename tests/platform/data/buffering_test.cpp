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

}  // namespace
}  // namespace qm
