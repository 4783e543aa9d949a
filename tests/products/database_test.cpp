/*
 * Creates the product database in a scratch folder and works on it through tables and views as two
 * users would. One workspace belongs to the context under test, the other stores rows beforehand
 * or changes them in between. Some views take their start key from a variable when they are
 * queried, so a test that sets the key has to requery. Where cursors cannot show enough, the tests
 * compare file bytes, write into a file directly or ask an outside reader.
 */
#include "products/database.h"

#include <QDir>
#include <QFileInfo>
#include <QProcess>

#include "platform/values/files.h"
#include "support/workstation.h"

namespace qm {
namespace {

// Joins the values with blanks, so it suits only fields whose values contain none.
QString listed(Cursor& cursor, QStringView field) {
    QStringList values;
    for (const Row& row : cursor.rows()) values << row.get(field).toString();
    return values.join(u' ');
}

class Database : public WorkstationTest {
protected:
    // The folder has to exist and the database to be added to the context before _index can create
    // the tables there.
    Database() {
        makeFolder(data);
        addDatabase(context);
        _index(context);
        setStartKey({});
    }

    void setStartKey(const QString& key) { context.variables().set(u"pkeyvalue", key); }

    // Codes may repeat: goods takes two products with the same one.
    void addProducts(std::initializer_list<const char16_t*> codes) {
        for (const char16_t* code : codes) other.use(u"goods"_s).append({{u"goodno", code}});
    }

    void addPhrase(const char16_t* group, int number, const char16_t* text) {
        other.use(u"phrase"_s).append({{u"phmstno", group}, {u"pkno", number}, {u"phrasename", text}});
    }

    const QString data = folder.path(dataFolder);
    Workspace& workspace = context.workspace();
    Workspace other{context.environment()};
};

TEST_F(Database, IsReadByAnotherProgram) {
    other.use(u"goods"_s).append({{u"goodno", u"許1"}, {u"desc2", u"功蓋 說明"}, {u"gw", -1.5_d}});
    other.use(u"phmst"_s).append({{u"phmstno", u"共用片語"}, {u"imaxno", 7}, {u"datadate", QDate(2024, 2, 29)}});
    QProcess python;
    // Needs Python with the dbfread module. The script prints text through ascii(), so the result
    // does not depend on the encoding of the output.
    python.start(u"/usr/bin/python3"_s,
                 {u"-c"_s,
                  u"import sys, dbfread\n"
                  "t = dbfread.DBF(sys.argv[1])\n"
                  "r = next(iter(t))\n"
                  "print(len(t.fields), t.header.recordlen, *t.field_names[34:36], t.field_names[78],"
                  " ascii(r['GOODNO']), ascii(r['DESC2']), r['GW'])\n"
                  "print(*map(ascii, next(iter(dbfread.DBF(sys.argv[2]))).values()))"_s,
                  data + u"/GOODS.DBF"_s, data + u"/PHMST.DBF"_s});
    python.waitForFinished();
    // Checked before the output, so that a failure shows the message from Python itself.
    EXPECT_EQ(python.readAllStandardError(), "");
    EXPECT_EQ(QString::fromUtf8(python.readAllStandardOutput()),
              u"79 5676 FTNQTY10 FTNQTY21 GW '\\u8a311' '\\u529f\\u84cb \\u8aaa\\u660e' "
              u"-1.5\n'\\u5171\\u7528\\u7247\\u8a9e' 7 datetime.date(2024, 2, 29)\n");
}

TEST_F(Database, IsReplacedWholeOnlyWhileNobodyUsesIt) {
    // A file in the same folder that does not belong to the database, and is not even a table.
    // Creating the database anew must leave it alone.
    const QString bystander = folder.write(u"data/GEAN13.DBF"_s, "kept");
    addProducts({u"A"});
    EXPECT_THROW(_index(context), InUseError);
    EXPECT_THROW(openDatabaseExclusively(workspace, data), InUseError);
    other.closeAll();
    {
        // Another program, which holds a table but not its container.
        const auto held = xbase::nativeFileSystem()->open(pathIn(data, u"WORDSET.DBF"_s));
        ASSERT_TRUE(held->tryShare(Sharing::shared));
        // The container is free this time, so the table itself has to be tried before anything is
        // replaced. The error names the file that is in use.
        EXPECT_THAT(errorOf([&] { _index(context); }), Mentions(u"WORDSET.DBF"));
    }
    // The product is still there: the refused attempts have replaced nothing.
    EXPECT_EQ(workspace.open(u"goods"_s).count(), 1);

    messages.statuses.clear();
    context.procedures().call(u"_indexst");
    EXPECT_EQ(messages.statuses.size(), 14);
    EXPECT_EQ(messages.statuses.value(1), u"Creating table GOODS...");
    EXPECT_EQ(messages.statuses.value(12), u"Creating view GOODS_V...");
    EXPECT_EQ(readFile(bystander), "kept");
    const auto database = openDatabaseExclusively(workspace, data);
    // The workspace that holds the database exclusively can still open its tables and views. They
    // are empty now, as product A went with the old files.
    for (const QString& name : database->tables() + database->views()) EXPECT_TRUE(workspace.open(name).isEmpty());
    EXPECT_EQ(workspace.aliases().size(), 12);
    // Closing the cursors does not end the exclusive hold, which lasts as long as database does.
    workspace.closeAll();
    EXPECT_THROW(other.open(u"goods"_s), InUseError);
}

TEST_F(Database, ReportsAFileThatItCannotCreate) {
    // The cases stop the creation at different points: the container, two tables and the index of
    // a table. The last status must be that of the step that failed.
    const std::pair<QString, QString> cases[] = {{u"ST.DBC"_s, u"Creating database..."_s},
                                                 {u"PHRASE.DBF"_s, u"Creating table PHRASE..."_s},
                                                 {u"GOODS.CDX"_s, u"Creating table GOODS..."_s},
                                                 {u"WORDSET8.DBF"_s, u"Creating table WORDSET8..."_s}};
    for (const auto& [file, status] : cases) {
        const QString place = u"new-"_s + file;
        const QString inTheWay = folder.path(place + u'/' + file + u"/in-the-way"_s);
        // Puts a folder that is not empty where the file should go, so the file cannot be created
        // there. Each case has a place of its own.
        makeFolder(inTheWay);
        EXPECT_THAT(errorOf([&] { _indexst(context, place); }),
                    Mentions(place + u"/"_s + file + u": the file cannot"_s));
        EXPECT_EQ(messages.statuses.last(), status);
        // Where a folder may be moved like a file, it must not be moved aside to make room.
        EXPECT_TRUE(QFileInfo(inTheWay).isDir()) << file.toStdString();
    }
}

TEST_F(Database, IsCompletedWithoutLoss) {
    addProducts({u"A"});
    other.closeAll();
    // Removes one table and the container, but leaves goods. Completing must bring back what is
    // gone and take the goods table as it is, with its product.
    for (const QString& file : QDir(data).entryList({u"PHMST.*"_s, u"ST.*"_s})) QDir(data).remove(file);
    completeDatabase(data);
    context.procedures().call(u"MakeTable_WORDSET");
    EXPECT_EQ(workspace.open(u"goods"_s).count(), 1);
    EXPECT_TRUE(workspace.open(u"phmst_v"_s).isEmpty());
}

TEST_F(Database, ListsProductsFromAStartKey) {
    addProducts({u"C1", u"AZ", u"B1", u"B", u"B"});
    Cursor& list = workspace.open(u"goods_sv"_s);
    EXPECT_EQ(listed(list, u"goodno"), u"AZ B B B1 C1");
    // A key of nothing but blanks counts as empty and lists from the beginning. "B   " likewise
    // means B, and the list starts there rather than showing B alone.
    setStartKey(QString(20, u' '));
    list.requery();
    EXPECT_EQ(listed(list, u"goodno"), u"AZ B B B1 C1");
    setStartKey(u"B   "_s);
    list.requery();
    EXPECT_EQ(listed(list, u"goodno"), u"B B B1 C1");
    // AZ lies before the start key, so the cursor does not hold it, although the table does.
    EXPECT_FALSE(list.locate(Row{{u"goodno", u"AZ"}}));
    // Going back too far stops at the first row: bof is set, but the row can still be read.
    list.skip(-9);
    EXPECT_TRUE(list.bof());
    EXPECT_EQ(list.text(u"goodno"), u"B");
    setStartKey(u"D"_s);
    list.requery();
    EXPECT_TRUE(list.isEmpty());
}

TEST_F(Database, ListsReadOnlyTheRowsThatAreShown) {
    constexpr int products = 300;
    {
        Transaction transaction(other);
        // Codes padded to four digits sort like their numbers, so the price of a row equals its
        // place in the list.
        for (int i = 0; i < products; ++i)
            other.use(u"goods"_s).append({{u"goodno", u"P%1"_s.arg(i, 4, 10, QChar(u'0'))}, {u"listprice", i}});
        transaction.commit();
    }
    other.closeAll();
    // The last product, last also in code order, gets a price that no program writes.
    constexpr qint64 records = 296 + 32 * 79;
    constexpr qint64 recordLength = 5676;
    // One byte for the deletion mark, then the widths of the fields before the price: 264 in all.
    constexpr qint64 priceAt = 1 + 20 + 98 + 98 + 25 + 4 + 4 + 14;
    const QString goods = pathIn(data, u"GOODS.DBF"_s);
    QFile file(goods);
    ASSERT_TRUE(file.open(QIODevice::ReadWrite));
    // The header takes 296 + 32 x 79 = 2824 bytes. The 299 records before the last take 1,697,124,
    // so the price is written at 1,700,212.
    file.seek(records + (products - 1) * recordLength + priceAt);
    file.write("1x");
    file.close();

    for (const QString& name : {u"goods_sv"_s, u"goods"_s}) {
        SCOPED_TRACE(qPrintable(name));
        Cursor& list = workspace.open(name, {.order = name == u"goods" ? u"goodn"_s : QString()});
        // Reading twenty rows must not touch the last product, whose price cannot be read as a
        // number. Going to the bottom does, and the error names the table file even through the
        // view.
        for (int line = 0; line < 20; ++line, list.skip()) EXPECT_EQ(list.number(u"listprice"), line);
        EXPECT_THAT(errorOf([&] {
                        list.bottom();
                        list.row();
                    }),
                    Mentions(goods));
    }
}

TEST_F(Database, RefusesNullsAndNumbersThatDoNotFit) {
    Cursor& goods = other.use(u"goods"_s);
    const QByteArray written = readFile(pathIn(data, u"GOODS.DBF"_s));
    // One value that cannot be stored in each row. In effdays -10'000 needs six places with its
    // sign, while 99'999 below fits into five.
    for (const Row& row : {Row{{u"goodno", Value()}}, Row{{u"gw", 100'000}}, Row{{u"effdays", -10'000}},
                           Row{{u"listprice", Decimal(1'000'000'000)}}})
        EXPECT_THROW(goods.append(row), ValueError) << qPrintable(row.begin()->name);
    // Compares the bytes rather than the count, so a half-written record or a changed header would
    // be noticed.
    EXPECT_EQ(readFile(pathIn(data, u"GOODS.DBF"_s)), written);
    goods.append({{u"gw", -999.999_d}, {u"effdays", 99'999}, {u"listprice", Decimal(1'000'000'000) - 0.0001_d}});
    EXPECT_EQ(goods.count(), 1);
    EXPECT_EQ(goods.number(u"gw"), -999.999_d);
}

TEST_F(Database, KeepsChangesToReadOnlyViewsInTheirCursors) {
    addProducts({u"A", u"B"});
    Cursor& list = workspace.open(u"goods_bv"_s);
    // Removes A, the row on which the cursor stands after opening. This change and the append of C
    // are made without buffering, those that follow with it, and neither kind may reach the table.
    list.remove();
    list.append({{u"goodno", u"C"}});
    list.setBuffering(Buffering::table);
    list.append({{u"goodno", u"D"}});
    ASSERT_TRUE(list.seek(u"B"));
    list.set(u"goodno", u"B2");
    list.update();
    EXPECT_EQ(listed(list, u"goodno"), u"B2 C D");
    // The requery drops the cursor's changes and fetches A and B, which are still stored as they
    // were.
    list.requery();
    EXPECT_EQ(listed(list, u"goodno"), u"A B");

    workspace.open(u"wordset8_tv"_s).append({{u"line_no", 1}});
    EXPECT_TRUE(other.open(u"wordset8"_s).isEmpty());
}

TEST_F(Database, WritesPhrasesBackByTheirKeys) {
    addPhrase(u"g", 10, u"b");
    addPhrase(u"g", 9, u"a");
    addPhrase(u"h", 1, u"ab");
    workspace.open(u"phmst_v"_s).append({{u"phmstno", u"g"}});
    Cursor& phrases = workspace.open(u"phrase_v"_s, {.buffering = Buffering::table});
    // Number 9 comes before 10, which shows that the order goes by number and not by text. The
    // phrase of group h is left out.
    EXPECT_EQ(listed(phrases, u"phrasename"), u"a b");
    Cursor& all = workspace.open(u"phrase_sv"_s);
    EXPECT_EQ(listed(all, u"phrasename"), u"a ab b");
    setStartKey(u"h"_s);
    all.requery();
    EXPECT_EQ(listed(all, u"phrasename"), u"ab");

    const Rows before = phrases.rows();
    phrases.removeAll();
    // The same keys are removed and added again within one buffer, so the update must not take
    // them for duplicates. The cursor then stands on the row added last, number 10, and its text
    // becomes c.
    for (const Row& row : before) phrases.append(row);
    phrases.set(u"phrasename", u"c");
    phrases.update();
    EXPECT_EQ(listed(other.open(u"phrase"_s, {.order = u"phrasen"_s}), u"phrasename"), u"a c ab");
}

TEST_F(Database, RefusesOnlyChangesThatMeetAnotherUsers) {
    Cursor& stored = other.open(u"phmst"_s);
    stored.append({{u"phmstno", u"g"}});
    Cursor& groups = workspace.open(u"phmst_v"_s, {.buffering = Buffering::row});
    // Changes imaxno after groups has read its row. Saving datadate does not collide with that,
    // but saving imaxno does, since groups still knows the older value.
    stored.set(u"imaxno", 5);
    groups.set(u"datadate", QDate(2024, 1, 5));
    groups.update();
    groups.set(u"imaxno", 1);
    EXPECT_THROW(groups.update(), ConflictError);
    stored.remove();
    // The stored row is now deleted altogether. Overriding must put it back with the value from
    // the cursor, 1.
    groups.update(Extent::allRows, OnConflict::override);
    EXPECT_EQ(listed(stored, u"imaxno"), u"1");
    // Overriding has stored g again, so a second row with this key is refused as a duplicate, not
    // as a conflict.
    groups.append({{u"phmstno", u"g"}});
    EXPECT_THROW(groups.update(), DuplicateKeyError);
}

}  // namespace
}  // namespace qm
