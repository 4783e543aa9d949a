#include <QFileInfo>
#include <QtEndian>

#include "platform/values/files.h"
#include "platform/xbase/fixtures.h"

namespace qm::xbase {
namespace {

class Damage : public ItemsTest {
protected:
    Damage() {
        Table table(session, path);
        transact(session, [&] {
            for (int i = 10; i < 40; ++i) table.append(item(QString::number(i), QString::number(i).repeated(20)));
        });
    }

    QStringList readAll() {
        Table table(session, path);
        return column(table, u"note") + column(table, u"price") + column(table, u"code", byName) +
               column(table, u"name", byCode);
    }

    QByteArray allBytes() const { return readFile(path) + readFile(memos) + readFile(index); }

    const QString memos = folder.path(u"ITEMS.FPT"_s);
    const QString index = folder.path(u"ITEMS.CDX"_s);
};

TEST_F(Damage, ATruncatedFileIsNamedAndLeftAsItIs) {
    for (const QString& file : {path, memos, index}) {
        const QByteArray whole = readFile(file);
        for (qsizetype size = whole.size() - 60; size >= 0; size -= 211) {
            nativeFileSystem()->open(file)->truncate(size);
            const QByteArray before = allBytes();
            EXPECT_THAT(errorOf([&] { readAll(); }), Mentions(file)) << size;
            EXPECT_THAT(errorOf([&] { Table(session, path).append(item(u"0"_s, u"0"_s)); }), Mentions(file)) << size;
            ASSERT_TRUE(allBytes() == before) << size;
        }
        replaceFile(file, whole);
    }
}

TEST_F(Damage, WrongBytesAreNamed) {
    constexpr int records = 296 + 4 * 32;
    const std::tuple<QString, int, QByteArray> cases[] = {
        {path, 0, "\x8B"},                                     // the kind of file
        {path, 4, "\x05"},                                     // fewer records than there are
        {path, 7, "\xFF"},                                     // a negative number of them
        {path, 10, "\x01"},                                    // the length of a record
        {path, 32 + 16, "\x0B"},                               // the width of a field
        {path, records, "?"},                                  // neither live nor deleted
        {path, records + 109, "1x"},                           // a number
        {memos, 6, QByteArray(2, '\0')},                       // the size of a block
        {memos, 512, QByteArray(8, '\0')},                     // a memo wiped out
        {memos, 512 + 4, "\x7F"},                              // its length
        {index, 1024, QByteArray::fromHex("00040000")},        // a root
        {index, 1024 + 512, "nom"},                            // a key expression
        {index, 2048 + 12, "0"},                               // a key in an interior node
        {index, 2048 + 114, QByteArray::fromHex("00000800")},  // a child that is its own parent
    };
    for (const auto& [file, offset, bytes] : cases) {
        const QByteArray whole = readFile(file);
        nativeFileSystem()->open(file)->write(offset, bytes);
        EXPECT_THAT(errorOf([&] { readAll(); }), Mentions(file)) << offset;
        replaceFile(file, whole);
    }
}

TEST_F(Damage, AnIndexFromBeforeGivesNoWrongRowAndCanBeRebuilt) {
    const QByteArray old = readFile(index);
    Table(session, path).update(1, item(u"new"_s));
    replaceFile(index, old);

    Table table(session, path, Sharing::exclusive);
    EXPECT_THAT(errorOf([&] { table.seek(byCode, u"10"); }), Mentions(index));
    const QByteArray before = allBytes();
    session.begin();
    EXPECT_THAT(errorOf([&] { table.remove(1); }), Mentions(index));
    EXPECT_THROW(session.commit(), FileError);
    EXPECT_EQ(allBytes(), before);

    table.reindex();
    EXPECT_EQ(table.seek(byCode, u"new")->recno, 1);
}

TEST_F(Damage, AnEntryThatLeadsToAnotherKeysRecordIsNamedAfterThatRecordWasFound) {
    // The code tag is one leaf, codes 10 to 39 for records 1 to 30; the entry of 11 is made to lead to record 1.
    QByteArray bytes = readFile(index);
    std::vector<qsizetype> leaves;
    for (qsizetype page = 1024; page + 512 <= bytes.size(); page += 512)
        if ((bytes[page] & 2) != 0 && qFromLittleEndian<quint16>(bytes.constData() + page + 2) == 30)
            leaves.push_back(page);
    ASSERT_EQ(leaves.size(), 1u);
    // The slots follow the leaf's header of 24 bytes, each as long as its byte 23 says, the record number in their low
    // bits, as many as its byte 20 says.
    const qsizetype slot = leaves[0] + 24 + static_cast<quint8>(bytes[leaves[0] + 23]);  // the second one
    ASSERT_GE(static_cast<quint8>(bytes[leaves[0] + 20]), 8);
    ASSERT_EQ(bytes[slot], 2);
    bytes[slot] = 1;
    replaceFile(index, bytes);

    // Only the place of an entry in the tree vouches for it: the record having been found true to another does not.
    Table table(session, path, Sharing::exclusive);
    for (int pass = 0; pass < 2; ++pass) EXPECT_EQ(table.seek(byCode, u"10")->recno, 1);
    EXPECT_THAT(errorOf([&] { table.seek(byCode, u"11"); }), Mentions(index));
}

TEST_F(Damage, AnIndexThatLacksTheLatestRecordsIsNamed) {
    const QByteArray old = readFile(index);
    Table(session, path).append(item(u"new"_s));
    replaceFile(index, old);
    EXPECT_THAT(errorOf([&] { Table(session, path).seek(byCode, u"new"); }), Mentions(index));
}

TEST_F(Damage, WithoutItsIndexATableIsReadButNotWritten) {
    QFile::remove(index);
    Table table(session, path, Sharing::exclusive);
    EXPECT_EQ(column(table, u"code").size(), 30);
    EXPECT_THAT(errorOf([&] { table.remove(1); }), Mentions(index));
    table.reindex({{u"code"_s, u"code"_s}});
    EXPECT_TRUE(table.seek(0, u"39"));
}

TEST_F(Damage, GrowthPastTwoGigabytesIsRefused) {
    constexpr qint64 limit = 0x7FFFFFFF;
    nativeFileSystem()->open(memos)->truncate(limit - 63);
    EXPECT_THAT(errorOf([&] { Table(session, path).append(item(u"X"_s)); }), Mentions(u"FPT: the file cannot grow"));

    // An index grows when a page splits: the record whose key needs the new page is refused, the others stay.
    Table::create(session, path, parseFields(u"code C(10)"), {{u"code"_s, u"code"_s}});
    nativeFileSystem()->open(index)->truncate(limit / 512 * 512);
    {
        Table keyed(session, path);
        const auto code = [](int number) { return u"%1"_s.arg(number, 10); };
        int added = 0;
        try {
            for (; added < 1000; ++added) keyed.append({{u"code", code(added)}});
        } catch (const FileError& error) {
            EXPECT_THAT(error.text().in(Language::english), Mentions(u"CDX: the file cannot grow"));
        }
        ASSERT_LT(added, 1000);
        EXPECT_EQ(keyed.recordCount(), added);
        EXPECT_EQ(keyed.seek(0, code(added - 1))->recno, added);
        EXPECT_FALSE(keyed.seek(0, code(added)));
    }

    Table::create(session, path, parseFields(u"code C(99)"));
    const qint64 start = QFileInfo(path).size() - 1;
    const auto oneShort = static_cast<quint32>((limit - 1 - start) / 100 - 1);
    const quint32 count = qToLittleEndian(oneShort);
    nativeFileSystem()->open(path)->truncate(start + qint64{oneShort} * 100);
    nativeFileSystem()->open(path)->write(4, {reinterpret_cast<const char*>(&count), sizeof count});
    Table table(session, path);
    table.append({});
    EXPECT_THAT(errorOf([&] { table.append({}); }), Mentions(u"DBF: the file cannot grow"));
}

}  // namespace
}  // namespace qm::xbase
