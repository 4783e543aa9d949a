/*
 * Checks that the engine and other programs can work on the same files. Random changes go to a
 * table and to a list of its live records, and Python and Perl scripts must then read from the
 * files what the list holds. Further tests write bytes straight into the files, as another program
 * may leave them, and check what the engine reads, keeps and rewrites. The last two take locks
 * through a separate handle and check who is refused.
 */
#include <QProcess>
#include <QtEndian>

#include <random>

#include "platform/values/files.h"
#include "platform/xbase/container.h"
#include "platform/xbase/fixtures.h"

namespace qm::xbase {
namespace {

// Runs a script from the COMPANIONS folder and gives its output by line. Anything on its error
// output fails the test. Empty lines are dropped, so a script cannot report an empty value by a
// blank line.
QStringList linesOf(const QString& program, const QString& script, const QStringList& arguments) {
    QProcess process;
    process.start(program, QStringList{QStringLiteral(COMPANIONS "/") + script} + arguments);
    EXPECT_TRUE(process.waitForFinished());
    EXPECT_EQ(process.readAllStandardError(), "");
    return QString::fromUtf8(process.readAllStandardOutput()).split(u'\n', Qt::SkipEmptyParts);
}

QStringList readByPython(const QStringList& arguments) {
    return linesOf(u"/usr/bin/python3"_s, u"read_table.py"_s, arguments);
}

/// Random changes to a table, and to a plain list of what it should hold.
class OtherPrograms : public ItemsTest {
protected:
    struct Item {
        QString name;
        Decimal price;
        QString note;
    };

    OtherPrograms() {
        const QString live = u".NOT.DELETED()"_s;
        Table::create(session, path, parseFields(u"name C(98), price N(8,2), note M"),
                      {{u"name"_s, u"name"_s, live}, {u"price"_s, u"price"_s, live}});
        table.emplace(session, path, Sharing::exclusive);
    }

    QString words(int most) {
        static const QString characters = u"許功蓋茶葉蛋一二三Aa1"_s;
        QString text;
        for (int count = 1 + static_cast<int>(random() % most); count > 0; --count)
            text += characters[static_cast<int>(random() % characters.size())];
        return text;
    }

    void changeAtRandom(int changes, unsigned percentRemoved) {
        transact(session, [&] {
            for (int i = 0; i < changes; ++i) {
                // The name takes at most 80 bytes in Big5, within the field's 98. Quarters from
                // 0.25 to 2499.75 are exact with two decimals, and few enough that prices repeat
                // and the order of equal keys is tested.
                const Item item{words(40), Decimal(1 + random() % 9999) / 4, words(200)};
                const Row row{{u"name", item.name}, {u"price", item.price}, {u"note", item.note}};
                // Removed records leave gaps in the list, so this takes the first live record from
                // a random number on. If there is none, a record is appended.
                const auto some = items.lower_bound(static_cast<int>(random() % (table->recordCount() + 1)));
                if (some != items.end() && random() % 100 < percentRemoved) {
                    table->remove(some->first);
                    items.erase(some);
                } else {
                    // A quarter of the changes that found a record and did not remove it are
                    // updates.
                    const bool updates = some != items.end() && random() % 4 == 0;
                    items[(updates ? table->update(some->first, row) : table->append(row)).recno] = item;
                }
            }
        });
    }

    void expectTagInOrder(int tag, const QString& type, const std::function<Value(const Item&)>& key) {
        std::vector<int> expected;
        for (const auto& [recno, item] : items) expected.push_back(recno);
        // The sort is stable and starts from rising record numbers, so equal keys stay in that
        // order, as the tag must list them.
        std::ranges::stable_sort(expected, [&](int a, int b) { return key(items[a]) < key(items[b]); });
        EXPECT_EQ(recnos(*table, tag), expected);
        std::vector<int> theirs;
        // The script reads the index file itself, so an error that the engine makes alike in
        // writing and reading still shows.
        for (const QString& line :
             linesOf(u"perl"_s, u"read_tag.pl"_s, {index, table->tags()[tag].name.toUpper(), type}))
            theirs.push_back(line.toInt());
        EXPECT_EQ(theirs, expected);
    }

    void expectReadAlike() {
        QStringList expected;
        // The list is in the order of record numbers, the order in which the script must print the
        // records.
        for (const auto& [recno, item] : items) expected.append(item.name + u'|' + item.note);
        EXPECT_EQ(readByPython({path, u"NAME"_s, u"NOTE"_s}), expected);
        expectTagInOrder(0, u"C"_s, [](const Item& item) { return item.name; });
        expectTagInOrder(1, u"N"_s, [](const Item& item) { return item.price; });
    }

    /// Of the first tag, whose header follows that of the directory.
    int levels() const {
        const QByteArray bytes = readFile(index);
        int count = 1;
        // Walks down the left edge of the tree until a page has the leaf bit, so a root that is a
        // leaf counts as one level. The first entry of a page starts at byte 12 with the key of 98
        // bytes and a record number of 4; the number of the page below follows at byte 114. The
        // root's number is little-endian, those inside pages are big-endian.
        for (auto page = qFromLittleEndian<quint32>(bytes.data() + 1024); (bytes[page] & 2) == 0; ++count)
            page = qFromBigEndian<quint32>(bytes.data() + page + 12 + 98 + 4);
        return count;
    }

    const QString index = folder.path(u"ITEMS.CDX"_s);
    std::optional<Table> table;
    std::map<int, Item> items;
    std::mt19937 random{static_cast<unsigned>(GTEST_FLAG_GET(random_seed))};
};

TEST_F(OtherPrograms, ReadOurTablesMemosAndTagsAfterRandomChanges) {
    for (int i = 0; i < 3; ++i) changeAtRandom(600, 15);
    // Makes sure the changes built a tree with pages above pages, or the checks would say little
    // about splits.
    EXPECT_GE(levels(), 4);
    expectReadAlike();

    // Pages run empty, and are used again.
    const qsizetype size = readFile(index).size();
    changeAtRandom(1100, 95);
    expectReadAlike();
    changeAtRandom(400, 0);
    // The index may grow by less than a tenth, which it would exceed if emptied pages were not
    // used again.
    EXPECT_LT(readFile(index).size(), size * 11 / 10);
    expectReadAlike();

    table->reindex();
    // Changes the rebuilt tags too, as they must be fit for writing and not just for reading.
    changeAtRandom(100, 30);
    expectReadAlike();
}

TEST_F(OtherPrograms, SeeNothingOfATransactionUnderWay) {
    table->append({{u"name", u"saved"}});
    session.begin();
    for (int i = 0; i < 12'000; ++i) table->append({});
    // A record takes at least 107 bytes, so 12,000 of them come to over 1.2 million. The size
    // shows that they are in the file before any commit, and the script must still not see them.
    ASSERT_GT(readFile(path).size(), 1'000'000);
    EXPECT_THAT(readByPython({path, u"NAME"_s, u"NOTE"_s}), testing::ElementsAre(u"saved|"));
}

TEST_F(OtherPrograms, ReadOurContainer) {
    const QString container = folder.path(u"ST.DBC"_s);
    Container::create(session, container);
    Container(session, container).createTable(u"A"_s, parseFields(u"a_long_field_name C(5)"));
    // The first eight bytes are not compared, as the date of the last change is among them.
    const QByteArray header = readFile(container).first(32);
    EXPECT_EQ(header.sliced(8, 4), QByteArray::fromHex("2802a500"));
    EXPECT_EQ(header.sliced(12), QByteArray(16, '\0') + QByteArray::fromHex("07780000"));
    EXPECT_TRUE(
        readFile(folder.path(u"ST.DCT"_s)).contains(QByteArray::fromHex("08000000010002010D000000010001") + "a.dbf"));

    // dbfread looks for memos under the usual name only.
    copyFile(folder.path(u"ST.DCT"_s), folder.path(u"ST.FPT"_s));
    // Skips the five records that come before those of the table. The table is thus the sixth,
    // which is the parent that its field names.
    EXPECT_THAT(readByPython({container, u"PARENTID"_s, u"OBJECTTYPE"_s, u"OBJECTNAME"_s}).mid(5),
                testing::ElementsAre(u"1|Table|a", u"6|Field|a_long_field_name"));
}

/// Files with the liberties that other programs take.
class ForeignFiles : public ItemsTest {
protected:
    // Goes around the engine: no tag, record count or end mark is brought up to date, so a test
    // has to patch those itself or reindex.
    void patch(const QString& name, qint64 offset, const QByteArray& bytes) {
        nativeFileSystem()->open(folder.path(name))->write(offset, bytes);
    }
};

TEST_F(ForeignFiles, UntouchedFieldsAndUnknownTypesKeepTheirBytes) {
    Fields fields = parseFields(u"code C(4), price N(6,2), other C(4)");
    fields.push_back({u"money"_s, static_cast<FieldType>('Y'), 8, 4});
    Table::create(session, path, fields, {{u"both"_s, u"code+STR(price,6)"_s}});
    // A character that has two codes, half a character, too few decimals; and no end mark.
    const QByteArray record = QByteArray(" \xF9\xFAx\xA4   1.5old ") + QByteArray::fromHex("1027000000000000");
    // The empty table ends with its end mark, and the record is written over it.
    const qint64 start = readFile(path).size() - 1;
    patch(u"ITEMS.DBF"_s, start, record);
    // The record count in the header, which was zero.
    patch(u"ITEMS.DBF"_s, 4, "\1");

    Table table(session, path, Sharing::exclusive);
    // The tag knows nothing of a record that was patched in.
    table.reindex();
    EXPECT_EQ(valueOf(table, table.update(1, {{u"other", u"new"}}), u"price"), Value(1.5_d));
    table.appendCopy(table, table.first(0).value());
    table.pack();
    const QByteArray changed = QByteArray(record).replace("old", "new");
    // The updated record differs in the changed field alone and keeps its one decimal. The copy
    // has its price written anew with two. The end mark is back behind them.
    EXPECT_EQ(readFile(path).sliced(start), changed + QByteArray(changed).replace("   1.5", "  1.50") + '\x1A');
}

TEST_F(ForeignFiles, LeavesWithOtherEntrySizesAreReadAndKeptUp) {
    Table::create(session, path, parseFields(u"code C(10)"), {{u"code"_s, u"code"_s}});
    for (const QString& code : {u"AB3"_s, u"AB12"_s, u"AB3"_s}) Table(session, path).append({{u"code", code}});
    // Entries of two bytes, rubbish in the gap, and an attribute bit that means nothing.
    const QByteArray leaf = QByteArray::fromHex(
        "07000300ffffffffffffffffdd01ff0000000f0f08040402"
        "0260"
        "0172"
        "0373");
    // A whole page of 512 bytes: 507 and the 5 of the text. Key text is stored from the end of the
    // page backwards, without what a key shares with the one before: AB12 first, then just the 3
    // of AB3, and nothing for the second AB3.
    patch(u"ITEMS.CDX"_s, 2048, leaf.leftJustified(507, '?') + "3AB12");

    Table table(session, path);
    table.append({{u"code", u"AB2"}});
    // The new AB2, record 4, goes between AB12 in record 2 and the two AB3 in records 1 and 3.
    EXPECT_THAT(recnos(table, 0), testing::ElementsAre(2, 4, 1, 3));
}

TEST_F(ForeignFiles, AKeyWithTheTablesOwnAliasIsThatField) {
    // A binary field, whose bytes no code page decodes; the key names it as "Table1.bin1".
    const QString table1 = folder.path(u"Table1.dbf"_s);
    Table::create(session, table1, parseFields(u"bin1 C(4), code C(2)"), {{u"bin1"_s, u"bin1"_s}});
    const QByteArray keys[] = {"\xFF\x01", "\x81\x40\xFF", "AB", "\x80", "\x80\x80"};
    for (int i = 0; i < std::ssize(keys); ++i) Table(session, table1).append({});
    // The records start after three blocks of 32 bytes, the end byte of the field list and 263
    // more. Each takes 7 bytes: the deletion mark, 4 for bin1 and 2 for code.
    for (int i = 0; i < std::ssize(keys); ++i) patch(u"Table1.dbf"_s, 32 * 3 + 1 + 263 + i * 7 + 1, keys[i]);
    patch(u"Table1.dbf"_s, 32 + 18, "\x04");
    // The tag was built before the keys were patched in and the field was made binary.
    Table(session, table1, Sharing::exclusive).reindex();
    const QString index = folder.path(u"Table1.cdx"_s);
    // The key's text stands 512 bytes into the header of its tag. If it were not found, the result
    // would be negative and the next line would stop the test.
    const qsizetype header = readFile(index).indexOf(QByteArray("bin1\0", 5)) - 512;
    ASSERT_GT(header, 0);
    patch(u"Table1.cdx"_s, header + 512, QByteArray("Table1.bin1\0\0", 13));
    // The new key has 11 characters and a null, 12 bytes or 0c, and the header's numbers that
    // depend on this length must follow.
    for (const int at : {504, 510}) patch(u"Table1.cdx"_s, header + at, QByteArray::fromHex("0c00"));
    patch(u"Table1.cdx"_s, header + 506, QByteArray::fromHex("0100"));

    Table table(session, table1, Sharing::exclusive);
    EXPECT_EQ(table.tags().at(0).key, u"Table1.bin1");
    // By unsigned bytes: AB starts with 41, then come 80 with a blank, 80 80, 81 and FF.
    EXPECT_THAT(recnos(table, 0), testing::ElementsAre(3, 4, 5, 2, 1));
    EXPECT_EQ(table.seek(0, QByteArray("\x81\x40\xFF")).value().recno, 2);
    table.remove(4);
    table.pack();
    // Record 5 has moved up to 4 and kept its place in the order.
    EXPECT_THAT(recnos(table, 0), testing::ElementsAre(3, 4, 2, 1));
    QStringList theirs = linesOf(u"perl"_s, u"read_tag.pl"_s, {index, u"BIN1"_s, u"C"_s});
    EXPECT_EQ(theirs, QStringList({u"3"_s, u"4"_s, u"2"_s, u"1"_s}));
}

TEST_F(ForeignFiles, AGeneralFieldThatPointsWithTenDigitsKeepsItsBytes) {
    Table::create(session, path, parseFields(u"code C(4), pic C(10)"));
    Table(session, path).append({{u"code", u"A"}, {u"pic", u"0000000012"}});
    // The type byte of the second field. The table is made with a character field so that the ten
    // digits can be written as text first.
    patch(u"ITEMS.DBF"_s, 32 * 2 + 11, "G");

    Table table(session, path);
    EXPECT_EQ(table.fields()[1].type, FieldType::general);
    EXPECT_EQ(valueOf(table, *table.read(1), u"pic"), Value(QByteArray("0000000012")));
    const QByteArray before = readFile(path);
    table.update(1, {{u"code", u"B"}});
    // Putting the old code back must give the old file, so the update touched nothing else.
    EXPECT_EQ(readFile(path).replace(" B ", " A "), before);
    EXPECT_EQ(valueOf(table, table.append({{u"code", u"C"}}), u"pic"), Value(QByteArray(10, ' ')));
}

TEST_F(ForeignFiles, TheirLocksAreHeeded) {
    Table table(session, path);
    table.append(item(u"A"_s));
    const std::pair<QString, ByteRange> locks[] = {{u"ITEMS.DBF"_s, {0x7FFFFFFE}},
                                                   {u"ITEMS.DBF"_s, {0x7FFFFFFE - 1}},
                                                   {u"ITEMS.DBF"_s, {0x77FFFFFF, 0x07FFFFFF}},
                                                   {u"ITEMS.CDX"_s, {0x7FFFFFFE}},
                                                   {u"ITEMS.FPT"_s, {0}},
                                                   {u"ITEMS.FPT"_s, {0x40000000}}};
    for (const auto& [name, range] : locks) {
        // The handle lasts for one turn of the loop, so that one lock at a time is in the way.
        const auto file = nativeFileSystem()->open(folder.path(name));
        ASSERT_TRUE(file->tryLock(range, Sharing::exclusive));
        EXPECT_THROW(table.update(1, item(u"B"_s)), InUseError) << range.first;
        if (range.length > 1) {
            EXPECT_THROW(table.append(item(u"B"_s)), InUseError);
        }
    }
}

TEST_F(ForeignFiles, EveryRecordThatATransactionChangesStaysLockedToItsEnd) {
    // Past 500 record locks the transaction locks the table in their place, unless another program has a record
    // locked; then it locks each record as before.
    constexpr int count = 1300;
    Table table(session, path);
    transact(session, [&] {
        for (int i = 1; i <= count; ++i) table.append(item(QString::number(i)));
    });
    const auto theirs = nativeFileSystem()->open(path);
    // Frees the record at once, so that asking does not get in the way of the transaction.
    const auto mayLock = [&](int recno) {
        const ByteRange record{0x7FFFFFFE - recno};
        if (!theirs->tryLock(record, Sharing::exclusive)) return false;
        theirs->unlock(record);
        return true;
    };
    // An even number, as the transaction changes the odd ones; their lock must not stand in its
    // way.
    const int theirOwn = count;
    const int untouched = 2;
    for (const bool haveOneLocked : {false, true}) {
        SCOPED_TRACE(haveOneLocked ? "with a record of theirs locked" : "alone");
        if (haveOneLocked) {
            ASSERT_TRUE(theirs->tryLock({0x7FFFFFFE - theirOwn}, Sharing::exclusive));
        }
        session.begin();
        // Changes 650 records, well past the limit. The price differs between the two rounds, so
        // the second one changes something as well.
        for (int recno = 1; recno < count; recno += 2) table.update(recno, {{u"price", recno + int{haveOneLocked}}});
        // Record 999 is the 500th to change and 1001 the 501st, so both sides of the limit are
        // looked at.
        for (const int changed : {1, 499, 999, 1001, count - 1}) EXPECT_FALSE(mayLock(changed)) << changed;
        // Alone, the lock on the table covers this record too; with record locks it stays free.
        EXPECT_EQ(mayLock(untouched), haveOneLocked);
        session.commit();
        for (const int recno : {1, untouched, count - 1}) EXPECT_TRUE(mayLock(recno)) << recno;
    }
    // The second round wrote the record number plus one: 1299 + 1 is 1300.
    EXPECT_EQ(valueOf(table, *table.read(count - 1), u"price"), Value(count));
}

}  // namespace
}  // namespace qm::xbase
