/*
 * Builds table and memo files with false headers, has them repaired, and reads the bytes back.
 * UFIXDBF answers a negative number for damage it will not touch and leaves the file as it was,
 * while FixTable repairs more and counts its repairs; UFIXFPT deals with the memo file. The last
 * test joins them on real tables, through commands typed into the console.
 */
#include "shell/header_repair.h"

#include <QtEndian>

#include "platform/values/files.h"
#include "platform/xbase/table.h"
#include "shell/service_console.h"
#include "support/screen_driver.h"
#include "upkeep.h"

namespace qm {
namespace {

/// A table file of `size` bytes whose header says type, record count, header length and record length.
QByteArray tableFile(int type, quint32 count, quint16 headerLength, quint16 recordLength, qint64 size) {
    // The blanks also serve as record contents, and a blank in the first byte of a record means it
    // is not deleted. The numbers are stored low byte first at offsets 4, 8 and 10, so `size` must
    // be at least 12.
    QByteArray bytes(size, ' ');
    bytes[0] = static_cast<char>(type);
    qToLittleEndian(count, bytes.data() + 4);
    qToLittleEndian(headerLength, bytes.data() + 8);
    qToLittleEndian(recordLength, bytes.data() + 10);
    return bytes;
}

quint32 storedCount(const QString& path) {
    return qFromLittleEndian<quint32>(readFile(path).constData() + 4);
}

class HeaderRepair : public UpkeepTest {};

TEST_F(HeaderRepair, MendsTheRecordCountFromTheFileSize) {
    struct Case {
        QByteArray file;
        int ufixdbf;    // its result
        int fixTable;   // the repairs it counts
        quint32 count;  // stored afterwards
    };
    // The true count is the size less the header, divided by the record length and rounded down:
    // (1029 - 328) / 100 gives 7, and with a header of 32 it gives 9. The case of 70000 records,
    // (140066 - 66) / 2, needs more than 16 bits and has no end-of-file byte. A type of zero with
    // a wrong count makes two repairs. Files too short for their header end with a count of 0.
    const Case cases[] = {
        {tableFile(0x30, 5, 328, 100, 1029), 0x30, 1, 7},  // seven records and the end-of-file byte
        {tableFile(0x30, 7, 328, 100, 1029), 0, 0, 7},
        {tableFile(0x31, 5, 328, 100, 1029), 0x31, 1, 7},
        {tableFile(0x30, 70000, 66, 2, 66 + 140000), 0, 0, 70000},
        {tableFile(0x30, 5, 328, 100, 64), -11, 1, 0},
        {tableFile(0x00, 5, 328, 100, 1029), -12, 2, 7},
        {tableFile(0x30, 5, 32, 100, 1029), -13, 1, 9},
        {tableFile(0x30, 5, 328, 100, 200), -13, 1, 0},  // shorter than its header
        {tableFile(0x30, 5, 328, 0, 1029), -13, 0, 5},   // no record length: the count cannot be known
    };
    for (int at = 0; const Case& test : cases) {
        // The position in the table is added to a failure's message, since the cases share one
        // file name.
        SCOPED_TRACE(at++);
        const QString path = folder.write(u"T.DBF"_s, test.file);
        EXPECT_EQ(UFIXDBF(path), test.ufixdbf);
        // A refusal must leave every byte alone.
        if (test.ufixdbf < 0) {
            EXPECT_EQ(readFile(path), test.file);
        }
        // A second run finds nothing to mend after a repair, but refuses again where it refused
        // before.
        EXPECT_EQ(UFIXDBF(path), test.ufixdbf < 0 ? test.ufixdbf : 0);
        // UFIXDBF may have mended the file by now, so the damaged one is written anew before
        // FixTable counts its repairs.
        folder.write(u"T.DBF"_s, test.file);
        EXPECT_EQ(FixTable(context, path, 0, 0), test.fixTable);
        EXPECT_EQ(storedCount(path), test.count);
        EXPECT_EQ(FixTable(context, path, 0, 0), 0);
    }
    EXPECT_EQ(UFIXDBF(folder.path(u"none.dbf"_s)), -2);
    EXPECT_EQ(FixTable(context, folder.path(u"none.dbf"_s), 0, 0), -2);
}

TEST_F(HeaderRepair, KeepsACopyFirstAndTellsItsSteps) {
    const QByteArray damaged = tableFile(0x30, 5, 328, 100, 1029);
    const QString path = folder.write(u"GOODS.DBF"_s, damaged);
    // The third argument asks for the copy and the fourth for the messages: the console test below
    // passes 1 and 0, and gets the copy without a message.
    EXPECT_EQ(FixTable(context, path, 1, 1), 1);
    EXPECT_EQ(readFile(folder.path(u"GOODS.FIX"_s)), damaged);
    EXPECT_THAT(messages.statuses, testing::ElementsAre(u"------開始檢查文件錯誤\n1、檢查文件類型字節"_s,
                                                        u"2、檢查表記錄數目     錯誤！！已修復！"_s));
    EXPECT_THAT(messages.take(), testing::ElementsAre(u"共修覆    1個錯誤,修覆完成"_s));

    // Without its copy it repairs nothing.
    EXPECT_EQ(FixTable(context, folder.path(u"none.dbf"_s), 1, 1), -3);
    // The copy is attempted first, so the missing file gives -3 here and not the -2 it gives when
    // no copy is asked for.
    EXPECT_THAT(messages.take(), testing::ElementsAre(u"表格無法備份,未作修復!"_s));
    // Without a path a dialog opens to ask for one; closing it gives -1 and no message.
    withDialog([&] { EXPECT_EQ(FixTable(context, {}, {}, {}), -1); }, [](QWidget& dialog) { dialog.close(); });
    EXPECT_TRUE(messages.take().isEmpty());
}

TEST_F(HeaderRepair, RoundsTheMemosNextFreeBlockUp) {
    const auto memo = [&](quint16 blockSize, qint64 size) {
        QByteArray bytes(size, 'm');
        // In a memo file the header is stored high byte first: the next free block at offset 0,
        // the block size at offset 6. The free block is set to 1, which is too low for these
        // sizes.
        qToBigEndian(quint32{1}, bytes.data());
        qToBigEndian(blockSize, bytes.data() + 6);
        return folder.write(u"T.FPT"_s, bytes);
    };
    const auto header = [](const QString& path) { return readFile(path).left(8).toHex(); };
    // 1152 / 64 is exactly 18, hex 12. One byte more begins another block, so 1153 gives 19, hex
    // 13. A block size of 0 counts in single bytes, and 1152 is hex 480. Bytes 4 and 5 held the
    // letter m and are written as zero.
    EXPECT_EQ(UFIXFPT(memo(64, 1152)), 0);
    EXPECT_EQ(header(folder.path(u"T.FPT"_s)), "0000001200000040");
    UFIXFPT(memo(64, 1153));
    EXPECT_EQ(header(folder.path(u"T.FPT"_s)), "0000001300000040");
    UFIXFPT(memo(0, 1152));
    EXPECT_EQ(header(folder.path(u"T.FPT"_s)), "0000048000000000");
    EXPECT_EQ(UFIXFPT(folder.path(u"none.fpt"_s)), -2);
}

TEST_F(HeaderRepair, ByteOrdersAndErrors) {
    // 258 is 1 * 256 + 2, and the low byte comes first. A single byte, as in FF below, is read as
    // the low one.
    EXPECT_EQ(Dec2Word(258), QString::fromLatin1("\x02\x01"));
    EXPECT_EQ(Word2Dec(QString::fromLatin1("\x02\x01")), 258);
    EXPECT_EQ(Word2Dec(QString::fromLatin1("\xFF")), 255);
    // Here the high byte comes first. The length 4 has to be given, because fromLatin1() would
    // otherwise stop at the first zero byte.
    EXPECT_EQ(UnMSBLSB(QString::fromLatin1("\x01\x00\x00\x00", 4)), 16777216);
    EXPECT_EQ(ToMSBLSB(16777218, Value(4)), QString::fromLatin1("\x01\x00\x00\x02", 4));
    // Without a width only one byte is written, the low one: 258 leaves 2.
    EXPECT_EQ(ToMSBLSB(258, std::nullopt), QString::fromLatin1("\x02"));

    errHandler(context, 1234, u"File does not exist"_s, u"use goods"_s, u"SCR_GOODS"_s, 7);
    EXPECT_THAT(messages.statuses, testing::ElementsAre(u"Error number: 1234\nError message: File does not exist\n"
                                                        u"Line of code with error: use goods\nLine number of error: 7\n"
                                                        u"Program with error: SCR_GOODS"_s));
}

/// The damage that a workstation leaves when it stops in the middle of an append, mended from the console.
TEST_F(HeaderRepair, ADamagedTableOpensAgainAfterTheRepairTypedIntoTheConsole) {
    const QString goods = pathIn(data(), u"GOODS.DBF"_s);
    const QString memos = pathIn(data(), u"GOODS.FPT"_s);
    QByteArray table = readFile(goods);
    const QByteArray memo = readFile(memos);
    // Two things are now wrong in the table, its type and its record count, and `table` keeps this
    // state for the comparison at the end.
    table[0] = '\0';
    qToLittleEndian(quint32{1}, table.data() + 4);
    replaceFile(goods, table);
    QByteArray stale = memo;
    qToBigEndian(quint32{1}, stale.data());
    replaceFile(memos, stale);
    // Shows that the damage really stops the tables from being read; otherwise the repair would
    // prove nothing.
    EXPECT_THROW(contentOf(data()), FileError);

    ServiceConsole console(context);
    openScreen(console);
    type(console, u"C\n");
    // The raw string hands the doubled backslashes on to the console, where the script reads each
    // pair as one.
    type(console, uR"(print(FixTable("data\\goods.dbf", 1, 0), UFIXFPT("data\\goods.fpt")))"_s + u'\n');
    EXPECT_EQ(valueOf(console, u"command").toString(),
              uR"(print(FixTable("data\\goods.dbf", 1, 0), UFIXFPT("data\\goods.fpt")))"_s);
    EXPECT_TRUE(messages.take().isEmpty());

    EXPECT_EQ(contentOf(data()), filled);
    // A new memo goes after the last one, which keeps its text.
    Workspace workspace(context.environment());
    // The new row has a memo text, so it is written at the free block that the repair worked out.
    // Had that stayed at 1, the text would land on blocks already in use.
    workspace.use(u"goods"_s).append({{u"goodno", u"D001"}, {u"desc2", u"新的"}});
    const QStringList after = contentOf(data());
    EXPECT_THAT(after, testing::IsSupersetOf(filled));
    // Together with the superset this means exactly one line was added and no old one changed.
    EXPECT_EQ(after.size(), filled.size() + 1);
    // The copy holds the table as it was before the repair, damage included.
    EXPECT_EQ(readFile(pathIn(data(), u"GOODS.FIX"_s)), table);
}

}  // namespace
}  // namespace qm
