/*
 * Checks the PDF preview window and the printing of PDF pages, using a made file whose pages can
 * be told apart by measuring. Each page carries a bar as many millimetres long as its number, so
 * reading the bars of a printed file gives back the page order. The preview tests open the window
 * through `showMadePdf` and work its dialogs from inside; the print test sends pages to another
 * PDF and measures that.
 */
#include "framework/pdf_preview.h"

#include <QDir>
#include <QFileDialog>
#include <QLabel>
#include <QPainter>
#include <QPdfWriter>
#include <QPrintDialog>
#include <QPrinter>
#include <QTest>

#include <numeric>

#include "core/settings_marks.h"
#include "framework/pdf_pages.h"
#include "platform/values/files.h"
#include "support/scanning.h"
#include "support/screen_driver.h"
#include "support/stand_in_programs.h"
#include "support/workstation.h"

namespace qm {
namespace {

/// A PDF of `count` pages of 40 x 30 mm. Page n has a bar of n millimetres along its top, and says its number.
void writeLabels(const QString& path, int count) {
    QPdfWriter pdf(path);
    pdf.setPageSize(QPageSize(QSizeF(40, 30), QPageSize::Millimeter));
    pdf.setPageMargins({});
    pdf.setResolution(254);  // 10 dots a millimetre
    QPainter painter(&pdf);
    for (int page = 1; page <= count; ++page) {
        // The writer starts out on its first page; a new page before page 1 would leave an empty
        // one in front.
        if (page > 1) pdf.newPage();
        // At 10 dots a millimetre the bar is 4 mm high, and page 20 gets 200 dots, half of the
        // 400-dot width, so no bar is cut off.
        painter.fillRect(0, 0, page * 10, 40, Qt::black);
        painter.setFont(QFont(u"WenQuanYi Zen Hei"_s, 12));
        painter.drawText(painter.viewport(), Qt::AlignCenter, u"標籤 %1"_s.arg(page));
    }
}

/// The length of the bar of each page, in millimetres, as another program draws the pages.
std::vector<int> barsOf(const QString& path) {
    std::vector<int> bars;
    for (const QImage& page : pdfPages(path, 254)) {
        int dark = 0;
        // Row 2 runs through the bar and well above the centred text. A bar of 30 dark dots gives
        // 3; rounding absorbs a few dots lost or gained at the edge.
        for (int x = 0; x < page.width(); ++x) dark += qGray(page.pixel(x, 2)) < 128 ? 1 : 0;
        bars.push_back(qRound(dark / 10.0));
    }
    return bars;
}

// Gives each test its own 20-page file. The path is a member initializer, so it is set before the
// constructor's body writes to it.
class PdfOfLabels : public WorkstationTest {
protected:
    PdfOfLabels() { writeLabels(pdf, 20); }

    const QString pdf = folder.path(u"labels-abc.pdf"_s);
};

/// No test reaches the real desktop.
class PdfPreview : public PdfOfLabels {
protected:
    StandInPrograms programs;
};

TEST_F(PdfPreview, ShowsThePagesAndWhereTheyLieAndSavesACopy) {
    // The folder and file name differ from the original's, and the blank in the name must survive
    // the dialog.
    const QString copy = folder.path(u"kept/first labels.pdf"_s);
    makeFolder(folder.path(u"kept"_s));
    // The first function blocks while the window is open, and the second works the window
    // meanwhile. The save and print dialogs nest in the same way, so each has to be closed before
    // the next step.
    withDialog([&] { showMadePdf(context, pdf); },
               [&](QWidget& window) {
                   auto& preview = dynamic_cast<pdfpreview&>(window);
                   EXPECT_EQ(preview.pages().pageCount(), 20);
                   EXPECT_EQ(valueOf(window, u"path").text(), QDir::toNativeSeparators(pdf));
                   EXPECT_EQ(member<QLabel>(window, u"pagecount").text(), u"共 20 頁");
                   QTest::qWait(200);  // the view draws its pages in the background
                   screenshot(window, u"pdf-preview"_s);
                   withDialog([&] { click(window, u"savebtn"); },
                              [&](QWidget& dialog) {
                                  ASSERT_NE(qobject_cast<QFileDialog*>(&dialog), nullptr);
                                  fill(dialog, u"fileNameEdit", copy);
                                  press(dialog, Qt::Key_Return);
                              });
                   withDialog([&] { click(window, u"printbtn"); },
                              [&](QWidget& dialog) {
                                  EXPECT_NE(qobject_cast<QPrintDialog*>(&dialog), nullptr);
                                  press(dialog, Qt::Key_Escape);
                              });
                   // Ends the window, without which `showMadePdf` would not return.
                   press(window, Qt::Key_Escape);
               });
    EXPECT_EQ(readFile(copy), readFile(pdf));
    EXPECT_THAT(messages.statuses, testing::Contains(u"已另存為 "_s + QDir::toNativeSeparators(copy)));
}

TEST_F(PdfPreview, OpensInTheDesktopsProgramWhenTheSettingsSaySo) {
    context.setMark(marks::pdfInDesktopProgram, u"1"_s);
    programs.addDocumentOpener(u".pdf"_s);
    // Called without `withDialog`, since no preview window may open here to wait for an answer.
    showMadePdf(context, pdf);
    EXPECT_EQ(programs.openedDocument(), pdf);
}

TEST_F(PdfOfLabels, PrintsTheChosenPagesOnTheirOwnPaper) {
    PdfPages pages(*new stdforms(context, u"holder"), u"pages", {u"沒有檔案"});
    pages.load(pdf);
    // A `from` of 0 means that no range is set, so the whole file is printed. `bars` is the
    // expected page order.
    struct Case {
        int from, to, copies;
        std::vector<int> bars;
    };
    std::vector<int> all(20);
    std::iota(all.begin(), all.end(), 1);
    // Pages 3 to 4 in two copies must come out as 3, 4, 3, 4: complete sets, not each page twice
    // in a row.
    for (const Case& c : {Case{0, 0, 1, all}, Case{3, 4, 2, {3, 4, 3, 4}}}) {
        QPrinter printer(QPrinter::HighResolution);
        printer.setOutputFormat(QPrinter::PdfFormat);
        const QString out = folder.path(u"printed.pdf"_s);
        printer.setOutputFileName(out);
        if (c.from > 0) {
            printer.setPrintRange(QPrinter::PageRange);
            printer.setFromTo(c.from, c.to);
        }
        printer.setCopyCount(c.copies);
        printPdf(pages.view(), printer);
        EXPECT_EQ(barsOf(out), c.bars);
        desktop::PdfView printed(nullptr);
        ASSERT_TRUE(printed.load(out));
        // Converts points to millimetres: 113 points are 39.9 mm. The tolerance of 0.5 allows for
        // sizes rounded to whole points, yet would catch a label put on ordinary paper.
        const QSizeF size = printed.pagePointSize(0) * 25.4 / 72;
        EXPECT_NEAR(size.width(), 40, 0.5);
        EXPECT_NEAR(size.height(), 30, 0.5);
    }
}

}  // namespace
}  // namespace qm
