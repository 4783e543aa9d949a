/*
 * Checks that a Source behaves alike on local tables and on a server, by running the same tests in
 * both modes. The fixture fills one small table, and the tests query it, change it inside and
 * outside a transaction, and copy it into a work table. Because errors end a touch, failing
 * changes run inside host.touch(), which returns false and leaves a message to compare. The last
 * test uses the source to look up holidays for a promotion.
 */
#include <QDir>

#include "ordering/order/promotions.h"
#include "ordering/order/work_table.h"
#include "support/ordering_host.h"

namespace qm::ordering {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;

class Sources : public InBothModes {
protected:
    Sources() {
        // The quote in O'許 would break a query that pasted values into its text, and its missing
        // date tests how an empty value sorts.
        table(tables::areas, u"areano C(10), imaxno I, opened D",
              {{{u"areano", u"A"}, {u"imaxno", 3}, {u"opened", QDate(2024, 1, 2)}},
               {{u"areano", u"O'許"}, {u"imaxno", 1}},
               {{u"areano", u"P"}, {u"imaxno", 3}, {u"opened", QDate(2023, 1, 2)}}});
    }

    QStringList areas(const Select& select) {
        QStringList codes;
        for (const Row& row : source.select(tables::areas, select)) codes << row.text(u"areano");
        return codes;
    }

    const Source source = host.source();
};
IN_BOTH_MODES(Sources);

TEST_P(Sources, AnswerAlike) {
    // Trailing blanks in a key do not count, as the columns are of fixed width.
    EXPECT_THAT(areas({.equal = {{u"areano", u"O'許      "}}}), ElementsAre(u"O'許"));
    // An empty date sorts before any real one.
    EXPECT_THAT(areas({.orderBy = {u"opened"_s}}), ElementsAre(u"O'許", u"P", u"A"));
    EXPECT_THAT(areas({.orderBy = {u"opened"_s}, .descending = true, .limit = 1}), ElementsAre(u"A"));
    const Condition old = [](const FieldReader& row) { return row.date(u"opened").year() == 2023; };
    // P is the last of the three rows, so it is found only if the limit counts rows after the
    // condition has filtered them.
    EXPECT_THAT(areas({.where = old, .limit = 1}), ElementsAre(u"P"));
    EXPECT_EQ(source.lookUp(tables::areas, {{u"areano", u"P"}}, u"imaxno").number(), 3);
    // A look-up that finds no row yields an empty value that reads as 0, not an error.
    EXPECT_EQ(source.lookUp(tables::areas, {{u"areano", u"Z"}}, u"imaxno").number(), 0);
}

TEST_P(Sources, WriteAllOrNothing) {
    EXPECT_FALSE(host.touch([&] {
        source.transact([&] {
            EXPECT_EQ(source.lockedRows(tables::areas, {{u"imaxno", 3}}).size(), 2U);
            EXPECT_EQ(source.update(tables::areas, {{u"imaxno", 4}}, {{u"imaxno", 3}}), 2);
            EXPECT_EQ(source.remove(tables::areas, {{u"areano", u"A"}}), 1);
            // The unknown field fails after the update and the removal have succeeded, so both
            // have to be rolled back. A server answers with a general message, while local tables
            // name the field.
            source.insert(tables::areas, {{u"nosuchfield", 1}});
        });
    }));
    EXPECT_THAT(messages.take(), ElementsAre(Mentions(onServer() ? u"通道無法建立,請重新進入" : u"nosuchfield")));
    EXPECT_THAT(stored(tables::areas, u"areano imaxno"), ElementsAre(u"A|3", u"O'許|1", u"P|3"));

    // The same kind of change without a failure is kept once transact() returns.
    source.transact([&] { source.update(tables::areas, {{u"imaxno", 9}}, {{u"areano", u"P  "}}); });
    EXPECT_THAT(stored(tables::areas, u"areano imaxno"), ElementsAre(u"A|3", u"O'許|1", u"P|9"));
}

TEST_P(Sources, RemoveWhatTheyNameAndRefuseAChangeThatNamesNoRows) {
    EXPECT_EQ(source.remove(tables::areas, {{u"areano", u"P  "}, {u"imaxno", 3}}), 1);
    EXPECT_EQ(source.remove(tables::areas, {{u"areano", u"P"}}), 0);
    EXPECT_THAT(stored(tables::areas, u"areano"), ElementsAre(u"A", u"O'許"));

    // An empty key would match the whole table, so it is refused rather than carried out, inside a
    // transaction as well. The message names the table.
    for (const auto& change : std::vector<std::function<void()>>{
             [&] { source.remove(tables::areas, {}); },
             [&] {
                 source.update(tables::areas, {{u"imaxno", 0}}, {});
             },
             [&] { source.transact([&] { source.remove(tables::areas, {}); }); },
         }) {
        EXPECT_FALSE(host.touch(change));
        EXPECT_THAT(messages.take(), ElementsAre(Mentions(u"tsarea: 沒有指明要變更哪些資料列")));
        EXPECT_THAT(stored(tables::areas, u"areano imaxno"), ElementsAre(u"A|3", u"O'許|1"));
    }
}

TEST_P(Sources, FillAWorkTableThatLeavesNoFileBehind) {
    Order(host).selectHeader();
    {
        // Creating the work table selects it and puts it on its first row. The inner block ends
        // its life, which must delete its file and select the order's header again.
        const WorkTable work(context, source.fields(tables::areas), source.rows(tables::areas));
        EXPECT_EQ(context.workspace().selected(), &context.workspace()[work.alias()]);
        EXPECT_EQ(fieldsOf(work.cursor(), u"areano imaxno opened"), u"A|3|2024/01/02");
        EXPECT_EQ(work.cursor().count(), 3);
    }
    EXPECT_EQ(context.workspace().selected(), &header());
    EXPECT_THAT(QDir(folder.path(u"temp"_s)).entryList(QDir::Files), IsEmpty());
}

TEST_P(Sources, TellWhichDaysAPromotionAppliesOn) {
    const QDate friday(2024, 1, 5);
    const QDate holidayFriday(2024, 1, 12);
    table(tables::holidays, u"holdate D", {{{u"holdate", holidayFriday}}});
    using enum DayVerdict;
    // Both dates are Fridays, day 5. Day 8 excludes holidays and wins over day 9, which admits
    // holidays only. Day 10 turns a pass into a refusal: 5 and 8 pass on the holiday, 5, 8 and 10
    // refuse. With no flag at all every day applies.
    const std::vector<std::tuple<std::vector<int>, DayVerdict, DayVerdict>> cases{
        {{}, applies, applies}, {{5}, applies, applies},  {{1}, passes, passes},    {{5, 8}, applies, passes},
        {{9}, passes, applies}, {{8, 9}, passes, passes}, {{10}, refuses, refuses}, {{5, 8, 10}, applies, refuses},
    };
    for (const auto& [flags, onAFriday, onAHoliday] : cases) {
        Row row;
        // All ten fields are written, 1 for a flagged day and 0 for the others.
        for (int day = 1; day <= 10; ++day) row.set(numbered(u"day", day), std::ranges::count(flags, day));
        EXPECT_EQ(verdictOn(friday, row, {true, true, true}, source), onAFriday) << testing::PrintToString(flags);
        EXPECT_EQ(verdictOn(holidayFriday, row, {true, true, true}, source), onAHoliday)
            << testing::PrintToString(flags);
    }
}

}  // namespace
}  // namespace qm::ordering
