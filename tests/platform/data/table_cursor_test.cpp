/*
 * Checks cursors on a table on disk, with two workspaces in the parts of two users. Changes mostly
 * go in through one; the other shows what has really reached the table, or gets in the way with
 * changes and locks of its own. With row buffering a change waits until update or until the cursor
 * leaves the row, with table buffering until update. Several tests let a write fail and then write
 * again, since refused changes must still wait.
 */
#include "codes.h"
#include "platform/data/workspace.h"
#include "platform/values/files.h"
#include "support/testing.h"

namespace qm {
namespace {

/// Two workspaces on a table that holds the codes c, a and b, in that order.
class TableCursor : public testing::Test {
protected:
    TableCursor() {
        // The tag bycode refuses duplicates but leaves out deleted rows, so a code can be used
        // again once its row is removed. All three rows share one key in byname.
        Cursor& items = mine.create(u"items"_s, parseFields(u"code C(4), name C(10), qty N(5,1), note M"),
                                    {{u"bycode"_s, u"code"_s, u".NOT.DELETED()"_s, true}, {u"byname"_s, u"name"_s}});
        for (const char16_t* code : {u"c", u"a", u"b"}) items.append({{u"code", code}, {u"name", u"茶"}});
        // A table just created is in exclusive use, so it has to be closed before the other
        // workspace can open it.
        mine.closeAll();
    }

    static Cursor& open(Workspace& workspace, Buffering buffering = Buffering::none) {
        return workspace.open(u"ITEMS"_s, {.order = u"bycode"_s, .buffering = buffering});
    }

    // Reads through the other workspace, so changes that wait in mine, or in its open transaction,
    // do not show.
    QString stored() { return codesOf(theirs.rows({.from = u"items"_s, .orderBy = {u"code"_s}})); }

    ScratchFolder folder;
    Environment environment{Paths(folder.path())};
    Workspace mine{environment};
    Workspace theirs{environment};
};

TEST_F(TableCursor, WalksItsOrderPastDeletedRows) {
    Cursor& items = open(mine);
    ASSERT_TRUE(items.seek(u"b"));
    items.remove();
    items.skip();
    EXPECT_EQ(items.text(u"code"), u"c");
    items.setOrder({});
    // Without an order the records follow as they were added, c, a, b, so the step from c leads to
    // a.
    items.skip();
    EXPECT_EQ(items.text(u"code"), u"a");
    // Record 3 is the removed b, and no row comes after it.
    items.go(3);
    EXPECT_TRUE(items.eof());
    EXPECT_EQ(items.count(), 2);
    EXPECT_EQ(items.recordCount(), 3);
    EXPECT_THAT(errorOf([&] { items.seek(u"a"); }), Mentions(u"order"));
}

TEST_F(TableCursor, LocatesTheFirstInItsOwnOrderThroughAnotherTag) {
    Cursor& items = open(mine);
    // All three rows have this name. The first record among them is c, but the cursor's own order
    // puts a first.
    EXPECT_TRUE(items.locate(Row{{u"name", u"茶"}}));
    EXPECT_EQ(items.text(u"code"), u"a");
    // A key that the field cannot hold, being too long, outside the code page, of another type or
    // null, is just not found and raises no error.
    for (const Value& key : {Value(u"a-too-long"), Value(u"简"), Value(1), Value()})
        EXPECT_FALSE(items.locate(Row{{u"code", key}}));
    EXPECT_EQ(codesOf(mine.rows({.from = u"items"_s, .orderBy = {u"code"_s}, .descending = true, .limit = 2})), u"cb");
}

TEST_F(TableCursor, WritesABufferedRowWhenItIsLeft) {
    Cursor& items = open(mine, Buffering::row);
    items.append({{u"code", u"a1"}});
    items.set(u"note", u"long text");
    EXPECT_EQ(items.count(), 4);
    EXPECT_EQ(stored(), u"abc");
    // Leaving the row writes it, and the step goes by the new key: a1 lies between a and b.
    items.skip();
    EXPECT_EQ(items.text(u"code"), u"b");
    EXPECT_EQ(theirs.first({.from = u"items"_s, .equal = {{u"code", u"a1"}}}).value().text(u"note"), u"long text");

    items.append({{u"code", u"a"}});
    // The write on leaving fails because a is taken, and the cursor stays on the row so that its
    // code can be changed. The refused try uses up no record: a1 is number 4 and a2 becomes 5.
    EXPECT_THROW(items.top(), DuplicateKeyError);
    items.set(u"code", u"a2");
    items.update();
    EXPECT_EQ(items.recno(), 5);
    EXPECT_EQ(items.text(u"code"), u"a2");
}

TEST_F(TableCursor, RefusesOrOverridesAnotherUsersChange) {
    Cursor& items = open(mine, Buffering::row);
    Cursor& other = open(theirs);
    other.set({{u"qty", 5}, {u"name", u"theirs"}});
    items.set(u"qty", 7);
    EXPECT_THROW(items.update(), ConflictError);
    // Overriding writes only the field changed here: 7 replaces the other user's 5, but their name
    // stays.
    items.update(Extent::currentRow, OnConflict::override);
    EXPECT_EQ(items.number(u"qty"), 7);
    EXPECT_EQ(items.text(u"name"), u"theirs");

    items.set(u"qty", 8);
    other.remove();
    // With the record removed there is nothing left to override, so this is still a conflict.
    EXPECT_THROW(items.update(Extent::currentRow, OnConflict::override), ConflictError);
    items.revert();
    EXPECT_TRUE(items.eof());
}

TEST_F(TableCursor, WritesAllBufferedRowsOrNone) {
    Cursor& items = open(mine, Buffering::table);
    items.remove();
    items.append({{u"code", u"a"}, {u"qty", 2}});
    items.append({{u"code", u"b"}});
    Transaction transaction(mine);
    EXPECT_THROW(items.update(), DuplicateKeyError);
    // The second b was refused, which also undid the removal of a and the adding of its successor:
    // the stored a has quantity 0, not 2.
    EXPECT_EQ(mine.first({.from = u"items"_s, .equal = {{u"code", u"a"}}}).value().number(u"qty"), 0);
    // Drops the refused b alone; the changes to a keep waiting and can now be written.
    items.revert(Extent::currentRow);
    EXPECT_TRUE(items.seek(u"a"));
    items.update();
    transaction.commit();
    EXPECT_EQ(stored(), u"abc");
    EXPECT_EQ(open(theirs).number(u"qty"), 2);
}

TEST_F(TableCursor, ForgetsWhatIsRolledBackButKeepsItWaiting) {
    Cursor& direct = mine.open(u"items"_s, {.alias = u"direct"_s});
    Cursor& items = open(mine, Buffering::row);
    items.append({{u"code", u"d"}});
    {
        const Transaction transaction(mine);
        direct.set(u"qty", 9);
        items.update();
        EXPECT_EQ(stored(), u"abc");
    }
    // The unbuffered cursor must not go on showing the 9, while the buffered one must still hold d
    // for the next update.
    EXPECT_EQ(direct.number(u"qty"), 0);
    EXPECT_EQ(items.text(u"code"), u"d");
    items.update();
    EXPECT_EQ(stored(), u"abcd");
}

TEST_F(TableCursor, KeepsTheBytesOfFieldsThatWereNotChanged) {
    // A2CC is a second code for 十, which is written as A451.
    const QString unindexed = folder.path(u"plain.dbf"_s);
    mine.create(unindexed, parseFields(u"name C(4), qty I")).append({{u"name", u"十"}});
    mine.closeAll();
    replaceFile(unindexed, readFile(unindexed).replace("\xA4\x51", "\xA2\xCC"));
    Cursor& plain = mine.open(unindexed, {.buffering = Buffering::row});
    plain.set({{u"name", plain.get(u"name")}, {u"qty", 1}});
    plain.update();
    EXPECT_TRUE(readFile(unindexed).contains("\xA2\xCC"));
}

TEST_F(TableCursor, WritesTextInTheCodePageOfTheTable) {
    const QString western = folder.path(u"western.dbf"_s);
    mine.create(western, parseFields(u"name C(5)"));
    mine.closeAll();
    replaceFile(western, readFile(western).replace(29, 1, "\x03"));  // code page 1252
    Cursor& cursor = mine.open(western, {.buffering = Buffering::row});
    cursor.append({{u"name", u"Grüße!"}});
    cursor.update();
    // The literal is split because the e would otherwise be read as another digit of the escape
    // before it.
    EXPECT_TRUE(
        readFile(western).contains("Gr\xFC\xDF"
                                   "e"));
    EXPECT_EQ(cursor.get(u"name"), u"Grüße");
    EXPECT_THAT(errorOf([&] { cursor.set({{u"name", u"茶"}}); }), Mentions(u"1252"));
}

TEST_F(TableCursor, NamesTheTableWhenATagIsNotThere) {
    const QString unindexed = folder.path(u"plain.dbf"_s);
    mine.create(unindexed, parseFields(u"name C(4)"));
    for (const QString& table : {unindexed, u"items"_s}) {
        Cursor& cursor = mine.open(table);
        EXPECT_THAT(errorOf([&] { cursor.setOrder(u"name"_s); }),
                    Mentions(table == unindexed ? unindexed : folder.path(u"items.dbf"_s)));
    }
}

TEST_F(TableCursor, AppendsByFieldNameAndPacks) {
    Cursor& items = open(mine);
    items.remove();
    Cursor& copy = mine.create(u"copy"_s, parseFields(u"extra D, code C(2)"));
    copy.appendFrom(items);
    copy.appendFrom(*memoryCursor(parseFields(u"code C(9), other I"), {{{u"code", u"xyz"}}}));
    // Copying from itself takes the three rows there at the start and does not run on into those
    // it adds, which makes six.
    copy.appendFrom(copy);
    EXPECT_EQ(codesOf(copy.rows()), u"bcxybcxy");
    EXPECT_THROW(theirs.open(u"copy"_s), InUseError);
    copy.remove();
    copy.pack();
    EXPECT_EQ(copy.recordCount(), 5);
    copy.zap();
    EXPECT_TRUE(copy.eof());
}

TEST_F(TableCursor, LocksKeepAnotherWorkspaceOutUntilItIsClosed) {
    Cursor& other = open(theirs);
    EXPECT_TRUE(open(mine).tryLockRecord());
    EXPECT_FALSE(other.tryLockRecord());
    // One locked record is enough to refuse a lock on the whole table.
    EXPECT_FALSE(other.tryLockTable());
    mine.close(u"items");
    EXPECT_TRUE(other.tryLockTable());
}

}  // namespace
}  // namespace qm
