/*
 * Writes small text files, reads them back as rows of values, and compares exports byte for byte
 * after decoding. The same text goes in as UTF-8 with and without a mark and as Big5, and must
 * give the same rows each time.
 */
#include "platform/data/text_export.h"
#include "platform/data/text_import.h"
#include "platform/values/big5.h"
#include "platform/values/files.h"
#include "support/testing.h"

namespace qm {
namespace {

/// "line:value|value" for each row.
QStringList rowsOf(TextImport&& file) {
    QStringList rows;
    while (const auto values = file.next()) rows << u"%1:%2"_s.arg(file.line()).arg(values->join(u'|'));
    EXPECT_EQ(file.percent(), 100);
    return rows;
}

QList<QByteArray> inEveryEncoding(const QString& text) {
    return {text.toUtf8(), "\xEF\xBB\xBF" + text.toUtf8(), big5::encode(text)};
}

TEST(TextImport, ReadsQuotedValuesInEveryEncoding) {
    const ScratchFolder folder;
    const QString text = u"code,name\r\nA,\"許,\"\"功\"\"\r\n蓋\",\n\r\n , ,\nB, \"x\" ,5\" nail\r\nC\x1A"_s;
    for (const QByteArray& bytes : inEveryEncoding(text))
        EXPECT_EQ(rowsOf(TextImport(folder.write(u"a.csv"_s, bytes))),
                  QStringList({u"1:code|name"_s, u"2:A|許,\"功\"\r\n蓋|"_s, u"6:B|x|5\" nail"_s, u"7:C"_s}));
}

TEST(TextImport, CountsColumnsInBig5Bytes) {
    const ScratchFolder folder;
    // Widths count Big5 bytes whatever the file's encoding: 許功 fills the 4, though it takes 6
    // bytes in UTF-8.
    for (const QByteArray& bytes : inEveryEncoding(u"A 許功 12\r\n   \r\nB x\n"_s))
        EXPECT_EQ(rowsOf(TextImport(folder.write(u"a.txt"_s, bytes), {2, 4, 3})),
                  QStringList({u"1:A |許功| 12"_s, u"3:B |x|"_s}));
}

TEST(TextImport, NamesTheFileAndLineItCannotRead) {
    const ScratchFolder folder;
    const auto errorFor = [&](const QByteArray& bytes) {
        return errorOf([&] { rowsOf(TextImport(folder.write(u"a.csv"_s, bytes))); });
    };
    // The quote runs on to the end of the file, but the error names the line that opened it.
    EXPECT_THAT(errorFor("a\n\"open\nb\n"), Mentions(u"line 2"));
    EXPECT_THAT(errorFor(QByteArray("\xFF\xFEx\0", 4)), Mentions(u"line 1"));
    EXPECT_THAT(errorOf([&] { TextImport(folder.path(u"none.csv"_s)); }), Mentions(u"none.csv"));
}

TEST(TextExport, WritesBig5LinesWithoutMemos) {
    const ScratchFolder folder;
    const auto cursor = memoryCursor(parseFields(u"name C(6), note M, price N(6,2), day D"),
                                     {{{u"name", u"許\"a"}, {u"price", 1.5_d}, {u"day", QDate(2024, 1, 5)}}, {}});
    exportCsv(*cursor, folder.path(u"a.csv"_s));
    exportFixedWidth(*cursor, folder.path(u"a.txt"_s));
    EXPECT_EQ(big5::decode(readFile(folder.path(u"a.csv"_s))),
              u"name,price,day\r\n\"許\"\"a\",1.50,2024/01/05\r\n\"\",0.00,\r\n");
    // The name is filled up to 6 bytes, of which 許 takes two, and the price to 6 from the left.
    EXPECT_EQ(big5::decode(readFile(folder.path(u"a.txt"_s))), u"許\"a    1.5020240105\r\n        0.00        \r\n");
}

}  // namespace
}  // namespace qm
