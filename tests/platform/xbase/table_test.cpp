/*
 * Puts a table through writing, seeking, transactions, packing and indexing, and checks the result
 * through the same table, a second session or the bytes of the file. Most expectations are record
 * numbers, which count from 1 in the order of appending; a tag is given by its position, counted
 * from 0 in the order of creation. Two tests go past what a transaction keeps in memory and also
 * look for files left in the folder. The last test turns to a container, which supplies field
 * names that the table file cannot hold.
 */
#include <QDir>

#include "platform/values/files.h"
#include "platform/xbase/container.h"
#include "platform/xbase/fixtures.h"

namespace qm::xbase {
namespace {

using testing::ElementsAre;
using Tables = ItemsTest;

/// Two hundred fields of 250 bytes: 400 records of them are more than a transaction keeps in memory.
Fields wideFields() {
    // A record takes 200 x 250 = 50,000 bytes, so 400 of them come to 20 MB.
    Fields wide;
    for (int i = 0; i < 200; ++i) wide.push_back({u"f%1"_s.arg(i), FieldType::character, 250});
    return wide;
}

TEST_F(Tables, EveryTypeReadsBackAsWrittenAndEmptyWhenNot) {
    Table::create(session, path,
                  parseFields(u"c C(6), v V(6) NULL, n N(7,2), f N(3,2), i I NULL, d D, t T, l L, m M NULL, g G"));
    // The values sit on edges: 許, 功 and 蓋 have the byte of a backslash as their second one in
    // Big5, "ab " must keep its blank, "123456" fills its field and the binary value begins with a
    // zero byte. The later rows set the nullable fields to null or leave them out, which is not
    // the same: a field left out reads as empty.
    const Row rows[] = {
        {{u"c", u"許功蓋"},
         {u"v", u"ab "},
         {u"n", -12.5_d},
         {u"f", 0.25_d},
         {u"i", -7},
         {u"d", QDate(2024, 2, 29)},
         {u"t", QDateTime({2024, 1, 5}, {13, 14, 15})},
         {u"l", true},
         {u"m", QString(5000, u'茶')},
         {u"g", QByteArray("\0\1\xFF", 3)}},
        {{u"v", u"123456"}, {u"i", Value()}, {u"m", Value()}},
        {{u"v", Value()}},
        {},
    };
    // A table is opened for each row and closed again, so the reading below depends on what
    // reached the file.
    for (const Row& row : rows) Table(session, path).append(row);

    Table table(session, path);
    for (int recno = 0; const Row& row : rows) {
        const Record record = table.read(++recno).value();
        for (const Field& field : table.fields())
            EXPECT_EQ(valueOf(table, record, field.name),
                      row.has(field.name) ? row.get(field.name) : Value::emptyOf(field.valueType()))
                << recno << qPrintable(field.name);
    }
}

TEST_F(Tables, ARefusedWriteChangesNothing) {
    Table table(session, path);
    // The refusals happen inside a transaction that goes on and commits. They must undo only their
    // own write and keep the records A and B.
    transact(session, [&] {
        table.append(item(u"A"_s));
        table.append(item(u"B"_s));
        EXPECT_THROW(table.append(item(u"A"_s)), DuplicateKeyError);
        EXPECT_THROW(table.update(2, item(u"A"_s, u"新"_s)), DuplicateKeyError);
        // The name alone would be accepted, but it comes with a price that does not fit. Neither
        // may be stored.
        EXPECT_THROW(table.update(2, {{u"name", u"新"}, {u"price", 100'000}}), ValueError);
        EXPECT_THROW(table.update(2, {{u"name", u"简"}}), ValueError);
    });
    EXPECT_THAT(column(table, u"name", byName), ElementsAre(u"品", u"品"));

    // Deleting record 1 frees its key, so A can be added again, as record 3. In code order it
    // comes before B, which is record 2.
    table.remove(1);
    table.append(item(u"A"_s));
    EXPECT_THAT(recnos(table, byCode), ElementsAre(3, 2));
}

TEST_F(Tables, SeeksWholeKeysAndPassesOverDeletedRecords) {
    Table table(session, path);
    for (const QString& code : {u"AB"_s, u"A"_s, u"0123456789"_s, u"茶"_s}) table.append(item(code, code));
    table.remove(2);
    // AB begins with A but is another key, and the real A is deleted. A seek for the whole key
    // therefore finds nothing, while seekFrom goes on to AB.
    EXPECT_FALSE(table.seek(byName, u"A"));
    EXPECT_EQ(table.seekFrom(byName, u"A")->recno, 1);
    // Blanks at the end do not count, but a further character does: the longer key is not cut down
    // to the stored one. It sorts behind it, so seekFrom lands on AB.
    EXPECT_EQ(table.seek(byCode, u"0123456789   ")->recno, 3);
    EXPECT_FALSE(table.seek(byCode, u"0123456789X"));
    EXPECT_EQ(table.seekFrom(byCode, u"0123456789X")->recno, 1);
    // A character that the table cannot store is simply not found, whereas a number given for a
    // text key is an error.
    EXPECT_FALSE(table.seek(byCode, u"简"));
    EXPECT_FALSE(table.seekFrom(byCode, u"简"));
    EXPECT_THROW(table.seek(byCode, 5), ValueError);
    EXPECT_EQ(table.previous(byName, *table.read(1))->recno, 3);
    // Record 2 is deleted but can still be read and can serve as the starting point of a walk.
    EXPECT_EQ(table.next(byName, *table.read(2))->recno, 1);
}

TEST_F(Tables, AnExclusiveTableSeeksWhatItHasJustWrittenOrUndone) {
    // Nobody else writes an exclusive table, so a seek that lands again on a record found sound need not read it: until
    // this table writes or rolls back. The name tag keeps a deleted record's entry, and deleting changes no tag.
    const QString plain = folder.path(u"PLAIN.DBF"_s);
    // The tags are created with name first and code second, the positions that byName and byCode
    // must stand for here.
    Table::create(session, plain, parseFields(u"code C(10), name C(10)"),
                  {{u"name"_s, u"name"_s}, {u"code"_s, u"code"_s}});
    Table table(session, plain, Sharing::exclusive);
    for (const QString& code : {u"A"_s, u"B"_s, u"C"_s}) table.append({{u"code", code}, {u"name", code}});
    // Gives 0 where nothing is found, which cannot be mistaken for a record, as their numbers
    // start at 1.
    const auto found = [&](int tag, const QString& key) {
        const std::optional<Record> record = table.seek(tag, key);
        return record ? record->recno : 0;
    };
    // The second pass lands on records that the first one has already found sound, the case in
    // which they need not be read again.
    for (int pass = 0; pass < 2; ++pass) {
        EXPECT_EQ(found(byCode, u"B"_s), 2);
        EXPECT_EQ(found(byName, u"C"_s), 3);
    }
    table.update(2, {{u"code", u"X"_s}, {u"name", u"X"_s}});
    EXPECT_EQ(found(byCode, u"B"_s), 0);
    EXPECT_EQ(found(byCode, u"X"_s), 2);
    session.begin();
    table.update(1, {{u"code", u"Y"_s}, {u"name", u"Y"_s}});
    EXPECT_EQ(found(byCode, u"Y"_s), 1);
    // Finds C by name once more, so that it counts as sound just before its removal. The entry
    // stays in the name tag, and only a fresh look at the record can tell that it is deleted.
    EXPECT_EQ(found(byName, u"C"_s), 3);
    table.remove(3);
    EXPECT_EQ(found(byCode, u"C"_s), 0);
    EXPECT_EQ(found(byName, u"C"_s), 0);
    session.rollback();
    // The rollback has to undo what the seeks have learned too: Y is gone, A is back and C is no
    // longer deleted.
    EXPECT_EQ(found(byCode, u"Y"_s), 0);
    EXPECT_EQ(found(byCode, u"A"_s), 1);
    EXPECT_EQ(found(byName, u"C"_s), 3);
    table.remove(3);
    table.pack();
    // The deleted C was the last record, so the pack leaves A and X their numbers 1 and 2.
    EXPECT_EQ(found(byCode, u"X"_s), 2);
    EXPECT_EQ(found(byName, u"A"_s), 1);
    EXPECT_EQ(found(byName, u"C"_s), 0);
}

TEST_F(Tables, TagsOfEveryKindOrderAlikeWhenKeptUpAndWhenRebuilt) {
    Table::create(session, path, parseFields(u"n N(6,1), i I, d D, c C(3) NULL"),
                  {{u"n"_s, u"n"_s},
                   {u"i"_s, u"i"_s},
                   {u"d"_s, u"d"_s},
                   {u"c"_s, u"c"_s},
                   {.name = u"down"_s, .key = u"n"_s, .descending = true},
                   {.name = u"once"_s, .key = u"i"_s, .unique = true},
                   {u"some"_s, u"DTOS(d)+STR(i,4)"_s, u"n > 0"_s}});
    Table table(session, path, Sharing::exclusive);
    table.append({{u"n", 2.5_d}, {u"i", 3}, {u"d", QDate(2024, 1, 2)}, {u"c", u"b"}});
    table.append({{u"n", -10}, {u"i", -4}, {u"c", u""}});
    table.append({{u"n", -0.5_d}, {u"i", 3}, {u"d", QDate(1999, 1, 2)}, {u"c", Value()}});
    table.append({{u"n", 100}, {u"i", 0}, {u"d", QDate(2000, 1, 1)}, {u"c", u"a"}});
    // One list for each tag, in the order above. Equal keys go by record number, as 1 and 3 do
    // under i; an empty date comes first, and null comes before empty text. The unique tag leaves
    // out record 3, whose 3 is already there, and the last one keeps only records 1 and 4, where n
    // is above 0.
    const std::vector<int> expected[] = {{2, 3, 1, 4}, {2, 4, 1, 3}, {2, 3, 4, 1}, {3, 2, 4, 1},
                                         {4, 1, 3, 2}, {2, 4, 1},    {4, 1}};
    // The first round sees the tags as the appends kept them up, the second as reindex rebuilt
    // them.
    for (int round = 0; round < 2; ++round, table.reindex())
        for (int tag = 0; tag < std::ssize(expected); ++tag) EXPECT_EQ(recnos(table, tag), expected[tag]) << tag;
    EXPECT_EQ(table.seek(3, Value())->recno, 3);
    // The tag descends through 100, 2.5, -0.5 and -10, so the first key at or past 0 is -0.5, in
    // record 3.
    EXPECT_EQ(table.seekFrom(4, 0)->recno, 3);
    // A fraction is not rounded to fit an integer tag: from -3.5 the next key is 0, in record 4,
    // and 3.5 equals none.
    EXPECT_EQ(table.seekFrom(1, -3.5_d)->recno, 4);
    EXPECT_FALSE(table.seek(1, 3.5_d));
}

TEST_F(Tables, InnerTransactionsAreUndoneAlone) {
    Table table(session, path);
    table.append(item(u"A"_s));
    session.begin();
    table.append(item(u"B"_s));
    table.append(item(u"C"_s));
    session.begin();
    table.update(3, item(u"X"_s));
    // This innermost transaction commits, but only into the one around it, whose rollback must
    // then take back the removal and the 500 records as well.
    transact(session, [&] {
        table.remove(1);
        for (int i = 0; i < 500; ++i) table.append(item(QString::number(i), QString::number(i * 7919)));
    });
    session.rollback();
    // With the 500 records gone, D takes number 4, right behind C.
    table.append(item(u"D"_s));
    session.commit();

    Session other;
    Table seen(other, path);
    EXPECT_THAT(column(seen, u"note", byCode), ElementsAre(u"說明 A", u"說明 B", u"說明 C", u"說明 D"));
    EXPECT_THAT(recnos(seen, byName), ElementsAre(1, 2, 3, 4));
}

TEST_F(Tables, ATransactionLargerThanMemoryShouldHoldCommitsOrLeavesNoTrace) {
    Table::create(session, path, wideFields());
    Table table(session, path);
    constexpr int count = 400;
    const auto appendAll = [&] {
        // Only one field is filled, yet the record is written at its full width, so 400 of them
        // are enough to pass the limit.
        for (int i = 0; i < count; ++i) table.append({{u"f0", u"old"}});
    };
    const QByteArray empty = readFile(path);
    session.begin();
    appendAll();
    session.rollback();
    // Compares the whole file, so a record count left in the header or space left at the end would
    // show too.
    EXPECT_EQ(readFile(path), empty);

    transact(session, appendAll);
    transact(session, [&] {
        // Changes each record twice in one transaction; the later text has to win.
        for (const QString& text : {u"first"_s, u"new"_s})
            for (int recno = 1; recno <= count; ++recno) table.update(recno, {{u"f199", text}});
    });
    EXPECT_EQ(column(table, u"f199"), QStringList(count, u"new"_s));
    // Neither the rollback nor the commits may leave a spool file beside the table.
    EXPECT_EQ(QDir(folder.path()).entryList(QDir::Files), QStringList{u"ITEMS.DBF"_s});
}

TEST_F(Tables, ChangesLargerThanMemoryAreReadBackAndCommitOrLeaveTheFileAsItWas) {
    // Of a committed record only the bytes that change are kept; past 16 MB of them, whole records, in the spool.
    Table::create(session, path, wideFields());
    Table table(session, path);
    constexpr int count = 400;
    // Sets all 200 fields, so that hardly a byte of the record stays the same and the changes add
    // up to more than the limit.
    const auto everyField = [](const QString& text) {
        Row row;
        for (int i = 0; i < 200; ++i) row.add({u"f%1"_s.arg(i), text});
        return row;
    };
    transact(session, [&] {
        for (int i = 0; i < count; ++i) table.append(everyField(u"old"_s));
    });
    const QByteArray committed = readFile(path);
    const auto changeAll = [&](const QString& text) {
        for (int recno = 1; recno <= count; ++recno) table.update(recno, everyField(text + QString::number(recno)));
    };

    session.begin();
    changeAll(u"new"_s);
    table.remove(count);
    // Both ends of the changed range are read back before the commit, while the file itself still
    // holds the old text.
    EXPECT_EQ(valueOf(table, *table.read(1), u"f0"), Value(u"new1"));
    EXPECT_EQ(valueOf(table, *table.read(count - 1), u"f199"), Value(u"new399"));
    session.rollback();
    EXPECT_EQ(readFile(path), committed);

    transact(session, [&] {
        changeAll(u"first"_s);
        // The inner rollback must bring back the outer changes, not the committed records: "first"
        // has to return, not "old".
        session.begin();
        changeAll(u"undone"_s);
        session.rollback();
        // Changes a single field of a record that the same transaction has already changed; its
        // neighbours must keep "first1" and "first3".
        table.update(2, {{u"f100", u"last"}});
        table.remove(count);
    });
    Session other;
    Table seen(other, path);
    EXPECT_EQ(column(seen, u"f0").size(), count - 1);
    EXPECT_EQ(column(seen, u"f199").at(count - 2), u"first399");
    EXPECT_THAT(column(seen, u"f100").mid(0, 3), ElementsAre(u"first1", u"last", u"first3"));
    EXPECT_EQ(QDir(folder.path()).entryList(QDir::Files), QStringList{u"ITEMS.DBF"_s});
}

TEST_F(Tables, MemosThatAnotherSessionCommitsAfterARolledBackSaveReadAsWritten) {
    Table mine(session, path);
    mine.append(item(u"A"_s));
    // Has mine read a memo first, so that it already knows the memo file before the other session
    // makes it grow.
    EXPECT_EQ(valueOf(mine, *mine.read(1), u"note"), Value(u"說明 A"));
    Session other;
    Table theirs(other, path);
    const QString longNote = u"長"_s.repeated(700'000);
    other.begin();
    for (int i = 0; i < 3; ++i) theirs.append({{u"code", u"X%1"_s.arg(i)}, {u"note", longNote}});
    // The three long memos are undone, and the records saved next must not be mixed up with what
    // was written for them.
    other.rollback();
    theirs.append(item(u"B"_s));
    theirs.append({{u"code", u"C"}, {u"note", longNote}});
    theirs.append(item(u"D"_s));
    EXPECT_THAT(column(mine, u"note"), ElementsAre(u"說明 A", u"說明 B", longNote, u"說明 D"));
    mine.append(item(u"E"_s));
    EXPECT_EQ(column(theirs, u"note").back(), u"說明 E");
}

TEST_F(Tables, PackDropsDeletedRecordsAndTheirMemosAndStaysExclusive) {
    EXPECT_THAT(errorOf([&] { Table(session, path).pack(); }), Mentions(u"exclusively"));
    Table table(session, path, Sharing::exclusive);
    for (const QString& code : {u"C"_s, u"B"_s, u"A"_s}) table.append(item(code));
    // The long memo belongs to the record that is about to go. The memo file can only end below
    // 1000 bytes if the pack drops it.
    table.update(2, {{u"note", QString(9000, u'x')}});
    table.remove(2);
    table.pack();
    EXPECT_THAT(column(table, u"note", byCode), ElementsAre(u"說明 A", u"說明 C"));
    EXPECT_EQ(table.recordCount(), 2);
    EXPECT_LT(readFile(folder.path(u"ITEMS.FPT"_s)).size(), 1000);

    table.zap();
    table.append(item(u"C"_s));
    EXPECT_THAT(recnos(table, byCode), ElementsAre(1));
    // The pack and the zap put new files in place of those that were opened, and the exclusive
    // hold must cover the new ones as well.
    Session other;
    EXPECT_THROW(Table(other, path), InUseError);
}

TEST_F(Tables, ATableWithoutTagsCanBeGivenSome) {
    Table::create(session, path, parseFields(u"code C(3)"));
    Table table(session, path, Sharing::exclusive);
    for (const QString& code : {u"B"_s, u"A"_s, u"B"_s}) table.append({{u"code", code}});
    // B occurs twice, so a tag that forbids duplicates is refused. The table must stay fit for the
    // plain tag that follows.
    EXPECT_THROW(table.reindex({{u"code"_s, u"code"_s, {}, true}}), DuplicateKeyError);
    table.reindex({{u"code"_s, u"code"_s}});
    EXPECT_THAT(recnos(table, 0), ElementsAre(2, 1, 3));
}

TEST_F(Tables, AContainerGivesLongNamesAlsoInACopyOfItsFolder) {
    const QString container = folder.path(u"ST.DBC"_s);
    Container::create(session, container);
    // Both names begin with the same ten characters, "descriptio", and a DBF header has room for
    // no more. Only the container can tell them apart.
    const Fields fields = parseFields(u"description1 C(5), description2 C(5)");
    {
        Container database(session, container, Sharing::exclusive);
        database.createTable(u"NOTES"_s, parseFields(u"old C(1)"));
        // Creating the table again replaces the first one: only one table is listed, and its
        // fields are the new ones.
        database.createTable(u"NOTES"_s, fields, {{u"second"_s, u"description2"_s}});
        database.addView({u"NOTES_V"_s, u"NOTES"_s, u"SELECT * FROM st!notes"_s, fields});
        EXPECT_THAT(database.tables(), ElementsAre(u"notes"));
        EXPECT_THAT(database.views(), ElementsAre(u"notes_v"));
        Session other;
        EXPECT_THROW(Table(other, folder.path(u"NOTES.DBF"_s)), InUseError);
    }
    const ScratchFolder copy;
    // The copies get endings in lower case, so the table has to find its container by another
    // spelling than the one it was created with.
    for (const QFileInfo& file : QDir(folder.path()).entryInfoList(QDir::Files))
        copy.write(file.baseName() + u'.' + file.suffix().toLower(), readFile(file.filePath()));

    Table notes(session, copy.path(u"NOTES.dbf"_s));
    EXPECT_EQ(notes.fields(), fields);
    notes.append({{u"description2", u"x"}});
    EXPECT_TRUE(notes.seek(0, u"x"));
    Session other;
    // The open table keeps the copied container in use, not the original: the copy must lead to
    // the container beside it, not back to the first folder.
    EXPECT_THROW(Container(other, copy.path(u"ST.dbc"_s), Sharing::exclusive), InUseError);
    EXPECT_NO_THROW(Container(other, container, Sharing::exclusive));
}

}  // namespace
}  // namespace qm::xbase
