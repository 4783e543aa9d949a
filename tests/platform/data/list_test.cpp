/*
 * Checks cursors that keep their rows in memory or get them through functions of the caller. The
 * List tests share one cursor, adopted by a workspace so that queries and expressions can reach it
 * by name. Queries read what is stored, while the cursor itself also shows changes that still
 * wait. The last test needs no workspace and logs the calls that an update makes.
 */
#include "codes.h"
#include "platform/data/fetched_cursor.h"
#include "platform/data/workspace.h"
#include "support/testing.h"

namespace qm {
namespace {

const Fields lineFields = parseFields(u"code C(4), qty N(5,1)");

Rows linesOf(const QString& codes) {
    Rows rows;
    for (const QChar code : codes) rows.push_back({{u"code", QString(code)}, {u"qty", 1}});
    return rows;
}

class List : public testing::Test {
protected:
    Environment environment{Paths(u"."_s)};
    Workspace workspace{environment};
    Cursor& lines = workspace.adopt(u"Lines"_s, memoryCursor(lineFields, linesOf(u"cab"_s)));
};

TEST_F(List, StopsAtBothEndsAndKeepsThePlaceOfARemovedRow) {
    lines.skip(-1);
    EXPECT_TRUE(lines.bof());
    EXPECT_EQ(lines.text(u"CODE"), u"c");
    lines.skip();
    lines.remove();
    // The removed a still holds its place between c and b, so one step back gives c.
    lines.skip(-1);
    EXPECT_EQ(lines.text(u"code"), u"c");
    lines.skip(5);
    EXPECT_TRUE(lines.eof());
    // There is no row at the end, so the write goes nowhere and the field reads as 0.
    lines.set(u"qty", 9);
    EXPECT_EQ(lines.number(u"qty"), 0);
    lines.skip(-1);
    EXPECT_EQ(lines.text(u"code"), u"b");
    EXPECT_EQ(lines.count(), 2);
    EXPECT_EQ(lines.recordCount(), 3);
}

TEST_F(List, FitsWhatIsWrittenOrStoresNothing) {
    lines.set({{u"code", u"简体字"}, {u"qty", 1.25_d}});
    // The 10000 does not fit N(5,1), and the x that came with it must not be stored either.
    EXPECT_THAT(errorOf([&] { lines.set({{u"code", u"x"}, {u"qty", 10000}}); }), Mentions(u"qty"));
    EXPECT_EQ(lines.row(), (Row{{u"code", u"简体"}, {u"qty", 1.3_d}}));
}

TEST_F(List, SortsAndSeeksByAField) {
    lines.setOrder(u"code"_s);
    lines.append({{u"code", u"a1"}});
    EXPECT_EQ(codesOf(lines.rows()), u"aa1bc");
    EXPECT_FALSE(lines.seek(u"a0"));
    // There is no a2, so seekFrom stops at the next key in the order a, a1, b, c.
    EXPECT_TRUE(lines.seekFrom(u"a2"));
    EXPECT_EQ(lines.text(u"code"), u"b");
}

TEST_F(List, ShowsWaitingChangesToItselfButNotToQueries) {
    lines.setBuffering(Buffering::table);
    lines.remove();
    lines.append({{u"code", u"d"}});
    lines.append({{u"code", u"e"}});
    ASSERT_TRUE(lines.locate(Row{{u"code", u"a"}}));
    lines.set(u"code", u"z");
    EXPECT_FALSE(lines.locate(Row{{u"code", u"a"}}));
    EXPECT_EQ(codesOf(lines.rows()), u"zbde");
    // The failed locate left the cursor at the end; three steps back pass e and d and reach b.
    lines.skip(-3);
    EXPECT_EQ(lines.text(u"code"), u"b");
    EXPECT_EQ(codesOf(workspace.rows({.from = u"lines"_s, .orderBy = {u"code"_s}, .descending = true})), u"cba");
    lines.bottom();
    // The cursor stands on e, which was never stored, so dropping the changes leaves it without a
    // row.
    lines.revert();
    EXPECT_TRUE(lines.eof());
    EXPECT_EQ(codesOf(lines.rows()), u"cab");
}

TEST_F(List, WaitsAgainAfterARollback) {
    lines.setBuffering(Buffering::table);
    lines.remove();
    lines.append({{u"code", u"d"}});
    {
        // Nothing commits, so the end of the block rolls the update back. The removal of c and the
        // new d wait again, together with the 7 set after the update.
        const Transaction transaction(workspace);
        lines.update();
        EXPECT_FALSE(lines.isModified());
        lines.set(u"qty", 7);
    }
    EXPECT_EQ(codesOf(workspace.rows({.from = u"lines"_s})), u"cab");
    EXPECT_EQ(lines.row(), (Row{{u"code", u"d"}, {u"qty", 7}}));
    lines.update();
    EXPECT_EQ(codesOf(workspace.rows({.from = u"lines"_s})), u"abd");
}

TEST_F(List, AnswersQueriesAndExpressions) {
    lines.append({{u"code", u"a"}, {u"qty", 2}});
    const Query distinct{.from = u"lines"_s, .columns = {u"code"_s}, .orderBy = {u"code"_s}, .distinct = true};
    EXPECT_EQ(codesOf(workspace.cursor(distinct)->rows()), u"abc");
    const auto second =
        workspace.first({.from = u"lines"_s, .equal = {{u"code", u"a  "}}, .where = [](const FieldReader& row) {
                             return row.number(u"qty") > 1;
                         }});
    EXPECT_EQ(second, lines.row());
    workspace.select(&lines);
    // The append left the cursor on record 4 with quantity 2, hence the 8, behind a code filled up
    // to four characters.
    EXPECT_EQ(workspace.evaluate(Expression(u"code+STR(lines.qty*RECNO(),1)"_s)).text(), u"a   8");
    workspace.close(u"LINES");
    EXPECT_EQ(workspace.selected(), nullptr);
}

TEST(FetchedCursor, WritesAllRowsBackOrNone) {
    QString log;
    bool refuse = true;
    const auto cursor = fetchedCursor({
        .fields = lineFields,
        .fetch = [] { return linesOf(u"ab"_s); },
        .insert = [&](const Row& row) { log += refuse ? throw ConflictError(u"taken") : u'+' + row.text(u"code"); },
        .update = [&](const Row& row, const Row& changed,
                      OnConflict) { log += row.text(u"code") + changed.begin()->name; },
        .remove = [&](const Row& row, OnConflict) { log += u'-' + row.text(u"code"); },
    });
    cursor->setBuffering(Buffering::table);
    cursor->set({{u"code", u"a"}, {u"qty", 3}});
    cursor->skip();
    cursor->remove();
    cursor->append({{u"code", u"b"}});
    EXPECT_THROW(cursor->update(), ConflictError);
    log.clear();
    refuse = false;
    cursor->update();
    // Removals go first, which frees the key b for the added row, then changes, then additions.
    // Only qty is named for a, whose code was set to what it already was.
    EXPECT_EQ(log, u"-baqty+b");
    EXPECT_EQ(codesOf(cursor->rows()), u"ab");
}

}  // namespace
}  // namespace qm
