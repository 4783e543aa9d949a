/*
 * Exports one set of three product pages in seven kinds and reads the results back, with pdftotext
 * and Python's parsers where another program should understand them and with readDocument for the
 * two kinds it reads. The expected texts and counts follow from productPages, so a change there
 * moves them all. Pictures, password protection, refused files and page ranges are tested on the
 * same pages. The tests need pdftotext on the search path and Python at /usr/bin/python3.
 */
#include "platform/pages/exports.h"

#include <QFile>
#include <QImage>
#include <QProcess>

#include "platform/pages/paged_output.h"
#include "platform/values/error.h"
#include "platform/values/files.h"
#include "support/testing.h"

namespace qm {
namespace {

/// Three pages of a product list: a heading line and two product lines each, and a frame.
Pages productPages() {
    Pages pages;
    for (int n = 1; n <= 3; ++n) {
        Page page{{210_mm, 297_mm}};
        page.items.push_back(BoxItem{{10_mm, 10_mm, 190_mm, 277_mm}});
        page.items.push_back(TextItem{{20_mm, 20_mm, 60_mm, 6_mm}, u"商品清單 第%1頁"_s.arg(n)});
        for (int row = 0; row < 2; ++row) {
            // The rows lie at 40 and 48 mm, far enough apart to be lines of their own.
            const Length y = 40_mm + 8_mm * row;
            const QString code = u"A%1%2"_s.arg(n).arg(row);
            // The name comes first in the items, but lies right of the code on the page.
            page.items.push_back(TextItem{{60_mm, y, 80_mm, 6_mm}, u"凍頂烏龍茶#%1 <特級> & =1+1"_s.arg(code)});
            // Half a millimetre lower than the name, yet on the same line: lines must be gathered
            // with some tolerance and then ordered from left to right.
            page.items.push_back(TextItem{{20_mm, y + 0.5_mm, 30_mm, 6_mm}, code});
        }
        pages.push_back(std::move(page));
    }
    return pages;
}

QString output(const QString& program, const QStringList& arguments) {
    QProcess process;
    process.start(program, arguments);
    // A program that is missing or hangs fails here, and the caller's check then sees whatever was
    // printed so far.
    EXPECT_TRUE(process.waitForFinished(60'000));
    EXPECT_EQ(process.exitCode(), 0) << process.readAllStandardError().toStdString();
    return QString::fromUtf8(process.readAllStandardOutput());
}

/// The text of every cell or paragraph, as an independent XML or HTML reader sees it.
QString python(const QString& script, const QString& path) {
    // Python is told to print UTF-8 whatever the locale, because output decodes it as that. The
    // path reaches the script as sys.argv[1].
    return output(u"/usr/bin/python3"_s, {u"-Xutf8"_s, u"-c"_s, script, path});
}

TEST(Exports, LinesFollowThePageNotTheItems) {
    const std::vector<QStringList> lines = linesOf(productPages()[1]);
    // The heading and two product lines; the frame has no text and adds none.
    ASSERT_EQ(lines.size(), 3U);
    EXPECT_EQ(lines[0], QStringList{u"商品清單 第2頁"_s});
    EXPECT_EQ(lines[1], (QStringList{u"A20"_s, u"凍頂烏龍茶#A20 <特級> & =1+1"_s}));
}

TEST(Exports, EveryKindIsAFileThatOtherProgramsRead) {
    const ScratchFolder folder;
    const Pages pages = productPages();
    const auto path = [&](ExportKind kind) { return folder.path(u"output."_s + extensionOf(kind)); };
    for (ExportKind kind : {ExportKind::pdf, ExportKind::txt, ExportKind::html, ExportKind::xls, ExportKind::doc,
                            ExportKind::document, ExportKind::xml})
        exportPages(pages, kind, path(kind), u"商品清單"_s);

    const QString pdf = output(u"pdftotext"_s, {u"-layout"_s, path(ExportKind::pdf), u"-"_s});
    // pdftotext ends each page with a form feed, so the count is that of the pages.
    EXPECT_EQ(pdf.count(u'\f'), 3);
    EXPECT_THAT(pdf, Mentions(u"凍頂烏龍茶#A31"_s));

    const QString text = QString::fromUtf8(readFile(path(ExportKind::txt)));
    EXPECT_THAT(text, Mentions(u"A11\t凍頂烏龍茶#A11 <特級> & =1+1\r\n"_s));

    const QString html = python(
        uR"(import sys, html.parser
class P(html.parser.HTMLParser):
    def handle_data(self, d): print(d)
P().feed(open(sys.argv[1], encoding='utf-8').read()))"_s,
        path(ExportKind::html));
    EXPECT_THAT(html, Mentions(u"凍頂烏龍茶#A21 <特級> & =1+1\n"_s));

    // A spreadsheet cell holds the text, never a formula or a number.
    const QString cells = python(
        uR"(import sys, xml.etree.ElementTree as E
ns = '{urn:schemas-microsoft-com:office:spreadsheet}'
for row in E.parse(sys.argv[1]).iter(ns + 'Row'):
    print('|'.join(d.get(ns + 'Type') + ':' + d.text for d in row.iter(ns + 'Data'))))"_s,
        path(ExportKind::xls));
    // Three lines on each of three pages, with no row for the frame or for a page break.
    EXPECT_EQ(cells.count(u'\n'), 9);
    EXPECT_THAT(cells, Mentions(u"String:A30|String:凍頂烏龍茶#A30 <特級> & =1+1\n"_s));
    // Its columns are as wide as their texts: the long names' column wider than the codes'.
    const QStringList widths = python(
                                   uR"(import sys, xml.etree.ElementTree as E
ns = '{urn:schemas-microsoft-com:office:spreadsheet}'
print(' '.join(c.get(ns + 'Width') for c in E.parse(sys.argv[1]).iter(ns + 'Column'))))"_s,
                                   path(ExportKind::xls))
                                   .split(u' ');
    ASSERT_GE(widths.size(), 2);
    EXPECT_GT(widths[1].toInt(), widths[0].toInt());
    EXPECT_GE(widths[1].toInt(), 26 * 6) << "26 places of 凍頂烏龍茶#A30 <特級> & =1+1";

    const QByteArray rtf = readFile(path(ExportKind::doc));
    EXPECT_TRUE(rtf.startsWith("{\\rtf1"));
    // The breaks stand between the pages, so three pages have two.
    EXPECT_EQ(rtf.count("\\page"), 2);
    // RTF writes a character as a signed 16-bit number: the second one is 38914, above 32767, and
    // so becomes 38914 - 65536 = -26622. The question mark is for readers without Unicode.
    EXPECT_TRUE(rtf.contains("\\u20941?\\u-26622?"));  // 凍頂, readable by any RTF reader

    // Both kinds must give back equal pages, with every box and position, not just the texts.
    EXPECT_EQ(readDocument(path(ExportKind::document)), pages);
    EXPECT_EQ(readDocument(path(ExportKind::xml)), pages);
    EXPECT_THAT(python(u"import sys, xml.etree.ElementTree as E; print(len(E.parse(sys.argv[1]).findall('page')))"_s,
                       path(ExportKind::xml)),
                Mentions(u"3"_s));
}

TEST(Exports, PicturesAreOneAPageAndAFailureLeavesNone) {
    const ScratchFolder folder;
    const QStringList written = writePictures(productPages(), folder.path(u"page"_s), 50);
    EXPECT_EQ(written,
              (QStringList{folder.path(u"page1.JPG"_s), folder.path(u"page2.JPG"_s), folder.path(u"page3.JPG"_s)}));
    const QImage first(written[0], "JPG");
    // At 50 dots per inch, 210 mm are 413.4 pixels and 297 mm are 584.6, each rounded to the
    // nearest.
    EXPECT_EQ(first.size(), QSize(413, 585));

    EXPECT_THROW(writePictures(productPages(), folder.path(u"missing/page"_s), 50), FileError);
    EXPECT_FALSE(QFile::exists(folder.path(u"missing/page1.JPG"_s)));
}

TEST(Exports, RefusedFilesAreNamedAndLeaveNothing) {
    const ScratchFolder folder;
    const QString unwritable = folder.path(u"no such folder/output.PDF"_s);
    EXPECT_THAT(errorOf([&] { exportPages(productPages(), ExportKind::pdf, unwritable); }), Mentions(unwritable));
    EXPECT_FALSE(QFile::exists(unwritable));

    const QString damaged = folder.write(u"damaged.QMR"_s, "QMRPT\1garbage");
    EXPECT_THAT(errorOf([&] { readDocument(damaged); }), Mentions(damaged));
}

TEST(Exports, APasswordProtectsThePdf) {
    const ScratchFolder folder;
    const QString path = folder.write(u"locked.pdf"_s, protectedPdf(toPdf(productPages()), u"1234"_s, {}));
    QProcess reader;
    // Started directly, because the helper output expects an exit code of 0 and this reader has to
    // fail without the password.
    reader.start(u"pdftotext"_s, {path, u"-"_s});
    reader.waitForFinished();
    EXPECT_NE(reader.exitCode(), 0);
    EXPECT_THAT(output(u"pdftotext"_s, {u"-upw"_s, u"1234"_s, path, u"-"_s}), Mentions(u"凍頂烏龍茶#A10"_s));
}

TEST(PageRanges, AreReadAsTheRangeDialogsAnswer) {
    // A first page of 0 counts as 1, reversed ends are swapped, and a missing end repeats the
    // start, so 5- is page 5 alone. Blank text and ALL give no range.
    const std::pair<QString, std::optional<PageRange>> cases[]{
        {u"ALL"_s, std::nullopt},        {u"  "_s, std::nullopt},    {u"0-0"_s, PageRange{1, 1}},
        {u"7-3"_s, PageRange{3, 7}},     {u"5-"_s, PageRange{5, 5}}, {u"    1-100"_s, PageRange{1, 100}},
        {u"  5-  9"_s, PageRange{5, 9}},
    };
    for (const auto& [text, range] : cases) {
        const std::optional<PageRange> read = PageRange::parse(text);
        EXPECT_EQ(read.has_value(), range.has_value()) << text.toStdString();
        // A mismatch is already reported above; this keeps an empty optional from being read.
        if (read && range) {
            EXPECT_EQ(std::pair(read->first, read->last), std::pair(range->first, range->last));
        }
    }
    // Page 9 does not exist, so the range ends at the last page and gives pages 2 and 3.
    EXPECT_EQ(pagesIn(productPages(), PageRange{2, 9}).size(), 2U);
    // Ranges handed on as they were typed, without the dialog's reading.
    EXPECT_EQ(pagesIn(productPages(), PageRange{3, 2}).size(), 2U);
    // Only numbers from 1 to 3 yield pages: 0 to 1 gives the first page, and -4 to 0 gives none.
    EXPECT_EQ(pagesIn(productPages(), PageRange{0, 1}).size(), 1U);
    EXPECT_EQ(pagesIn(productPages(), PageRange{-4, 0}).size(), 0U);
}

}  // namespace
}  // namespace qm
