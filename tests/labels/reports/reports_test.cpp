/*
 * Drives the report windows and procedures the way a user does and judges them by the files,
 * messages and selected table they leave behind. The fixture writes one layout, fills the goods
 * table from the sample products and selects it; reports then take their rows from that selection.
 * Dialogs are answered by a script passed along with the call that opens them, and messages are
 * collected and read with take(), which the tests also use to prove silence. Outside tools such as
 * pdftotext read the results back, so a file has to make sense to another program too.
 */
#include "labels/reports/reports.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLineEdit>
#include <QPrinterInfo>
#include <QProcess>
#include <QRadioButton>
#include <QTest>

#include "core/core_procedures.h"
#include "core/marks.h"
#include "core/settings_marks.h"
#include "framework/framework.h"
#include "framework/pdf_pages.h"
#include "framework/pdf_preview.h"
#include "labels/reports/report_dialogs.h"
#include "labels/reports/report_preview.h"
#include "platform/layouts/layout_file.h"
#include "platform/values/files.h"
#include "support/screen_driver.h"
#include "support/stand_in_programs.h"
#include "support/workstation.h"

namespace qm {
namespace {

using Kind = LayoutItem::Kind;

// Every field starts 1 mm down and is 6 mm high, so it ends at 7 mm and fits the 10 mm bands of
// the list below.
LayoutItem field(Length x, Length width, const QString& expression) {
    return {.kind = Kind::field, .box = {x, 1_mm, width, 6_mm}, .content = expression};
}

/// A list of the products, seven to a page: three pages for the twenty samples.
Layout productList() {
    Layout layout{.kind = Layout::Kind::report, .paper = {148_mm, 100_mm}, .margin = 5_mm};
    layout.bands = {
        {BandKind::pageHeader,
         {10_mm,
          {{.kind = Kind::text, .box = {10_mm, 1_mm, 60_mm, 6_mm}, .content = u"商品清單"_s},
           field(100_mm, 30_mm, u"STR(_pageno,1)"_s)}}},
        {BandKind::detail,
         {10_mm,
          {field(10_mm, 25_mm, u"goodno"_s), field(40_mm, 70_mm, u"goodname"_s), field(115_mm, 25_mm, u"price"_s)}}}};
    return layout;
}

// Runs a program for at most 60 seconds and returns what it wrote to standard output. The exit
// code and the error output are not looked at, so a tool that refuses its input simply yields an
// empty string; the password test relies on that.
QString output(const QString& program, const QStringList& arguments) {
    QProcess process;
    process.start(program, arguments);
    EXPECT_TRUE(process.waitForFinished(60'000));
    return QString::fromUtf8(process.readAllStandardOutput());
}

// Gives each test the procedures, the folders rpt and prg, a layout called products and a filled,
// selected goods table. A test that selects another table must select goods again before it builds
// a report from this layout.
class Reports : public WorkstationTest {
protected:
    Reports() {
        addCoreProcedures(context);
        addFramework(context);
        addReports(context);
        makeFolder(context.paths().resolve(u"rpt"_s));
        makeFolder(context.paths().resolve(u"prg"_s));
        writeLayout(context.environment(), context.paths().resolve(u"rpt\\products.dbf"_s), productList());
        QFile samples(QStringLiteral(QT_TESTCASE_SOURCEDIR "/../installation/samples/products.json"));
        // EXPECT is used because the ASSERT macros return from the function, which GoogleTest does
        // not allow in a constructor.
        EXPECT_TRUE(samples.open(QIODevice::ReadOnly));
        for (const QJsonValue product : QJsonDocument::fromJson(samples.readAll()).array())
            goods.append({{u"goodno", product[u"goodno"_s].toString()},
                          {u"goodname", product[u"goodname"_s].toString()},
                          {u"price", Decimal(product[u"listprice"_s].toInt())}});
        // The layout names its fields without a table, as in goodno, so they are looked up in the
        // selected one.
        context.workspace().select(&goods);
    }

    QString path(const QString& name) const { return context.paths().resolve(name); }

    /// Presses an export button of the preview and fills its options dialog.
    void exportFrom(qmpreview& preview, QStringView button, const QString& file, const QString& range = {}) {
        withDialog([&] { click(preview, button); },
                   [&](QWidget& options) {
                       fill(options, u"Text2", file);
                       screenshot(options, u"export_options"_s);
                       // Without a range the dialog keeps the choice it opens with, which exports
                       // the whole report.
                       if (!range.isEmpty()) {
                           click(options, u"Option2");
                           fill(options, u"Text1", range);
                       }
                       click(options, u"Command1");
                   });
    }

    // Takes the place of desktop programs such as xdg-open and records the arguments they are
    // started with, so that no real window opens.
    StandInPrograms programs;
    // The workspace holds the cursor and this is only a reference to it. The initializer runs
    // before the constructor's body, which can therefore append rows at once.
    Cursor& goods = context.workspace().adopt(
        u"goods"_s, memoryCursor(parseFields(u"goodno C(20), goodname C(60), price N(10,2)")));
};

TEST_F(Reports, PreviewPagesZoomsAndFinds) {
    qmpreview preview(context);
    openScreen(preview, {u"products"_s});
    ASSERT_EQ(preview.shown().size(), 3U);
    EXPECT_EQ(preview.pworkalias, u"goods");
    EXPECT_EQ(member<QLabel>(preview, u"pageno").text(), u"1 / 3");
    // Pages are numbered from 0 inside and from 1 on the label. Three clicks from page 0 go to 1,
    // then 2, and the third must stay at 2, the last page.
    click(preview, u"nextbtn");
    click(preview, u"nextbtn");
    click(preview, u"nextbtn");
    EXPECT_EQ(preview.currentPage(), 2);
    // Only compared with the width after zooming, so the test does not depend on the screen's
    // resolution.
    const int width = member<QLabel>(preview, u"page").pixmap().width();
    click(preview, u"zoominbtn");
    EXPECT_GT(member<QLabel>(preview, u"page").pixmap().width(), width);

    // Back to the first page, so that finding the last product has to move the preview to page 2
    // by itself.
    click(preview, u"topbtn");
    fill(preview, u"findtext", goods.rows().back().get(u"goodname").text().trimmed());
    click(preview, u"findbtn");
    EXPECT_EQ(preview.currentPage(), 2);
    EXPECT_FALSE(preview.find(u"沒有這個商品"_s));
    preview.find(u"凍頂"_s);
    EXPECT_EQ(member(preview, u"findbtn").toolTip(), u"Seek string data");
    const std::pair<QStringView, QStringView> tips[]{
        {u"printbtn", u"列印文件"},  {u"Command5", u"轉EXCEL"},         {u"Command2", u"轉WORD"},
        {u"Command3", u"轉英文PDF"}, {u"Command4", u"轉HTML"},          {u"Command6", u"轉JPG"},
        {u"txtbtn", u"轉文字檔TXT"}, {u"qmmailbtn", u"E-MAIL電子郵件"}, {u"quitbtn", u"結束"}};
    for (const auto& [button, tip] : tips)
        EXPECT_EQ(member(preview, button).toolTip(), tip) << button.toString().toStdString();
    // Qt does not shrink a window below the minimum its layout asks for, so a width of exactly
    // 1024 shows that all the buttons fit.
    preview.resize(1024, 728);
    EXPECT_EQ(preview.width(), 1024);
    screenshot(preview, u"report_preview"_s);

    context.setMark(marks::english, u"!"_s);
    // A second window is made after the mark is set, because the first was built with the other
    // captions.
    qmpreview english(context);
    openScreen(english, {u"products"_s});
    english.resize(1024, 728);
    EXPECT_EQ(english.width(), 1024) << "the English captions fit a 1024-pixel screen too";
    const auto& box = member<QLineEdit>(english, u"findtext");
    EXPECT_GE(box.width(), box.fontMetrics().horizontalAdvance(box.placeholderText())) << "the find box's word shows";
    screenshot(english, u"report_preview_english"_s);
}

TEST_F(Reports, EveryExportIsAFileThatOtherProgramsRead) {
    qmpreview preview(context);
    openScreen(preview, {u"products"_s});
    // With a table selected that has no goodno, the exports must work for the preview's own table
    // and still leave this one selected afterwards.
    Cursor& other = context.workspace().adopt(u"other"_s, memoryCursor(parseFields(u"code C(4)")));
    context.workspace().select(&other);
    const QString last = goods.rows().back().get(u"goodname").text().trimmed();
    exportFrom(preview, u"Command3", u"list.pdf"_s);
    exportFrom(preview, u"txtbtn", u"list.txt"_s);
    exportFrom(preview, u"Command4", u"list.html"_s);
    exportFrom(preview, u"Command5", u"list.xls"_s);
    exportFrom(preview, u"Command2", u"list.doc"_s);
    exportFrom(preview, u"qmrbtn", u"list.qmr"_s);
    EXPECT_EQ(context.workspace().selected(), &other) << "the caller's selection is kept";
    EXPECT_TRUE(messages.take().isEmpty());

    const QString pdf = output(u"/usr/bin/pdftotext"_s, {path(u"list.pdf"_s), u"-"_s});
    // pdftotext ends each page with a form feed, so counting them counts the pages.
    EXPECT_EQ(pdf.count(u'\f'), 3);
    EXPECT_THAT(pdf, Mentions(u"池上香米"_s));
    EXPECT_THAT(pdf, Mentions(last));
    // Text export separates the columns with tabs. The price field has two decimals, yet a whole
    // price is written as 260.
    EXPECT_THAT(QString::fromUtf8(readFile(path(u"list.txt"_s))), Mentions(u"A001\t池上香米\t260"_s));
    EXPECT_THAT(QString::fromUtf8(readFile(path(u"list.html"_s))), Mentions(u"<td>池上香米</td>"_s));
    // Parsing the .xls as XML proves it is well formed and uses the spreadsheet namespace. The
    // script prints one line per row with the cells joined by a bar; -Xutf8 keeps the Chinese text
    // independent of the locale.
    const QString cells = output(u"/usr/bin/python3"_s, {u"-Xutf8"_s, u"-c"_s,
                                                         uR"(import sys, xml.etree.ElementTree as E
ns = '{urn:schemas-microsoft-com:office:spreadsheet}'
for row in E.parse(sys.argv[1]).iter(ns + 'Row'): print('|'.join(d.text for d in row.iter(ns + 'Data'))))"_s,
                                                         path(u"list.xls"_s)});
    EXPECT_THAT(cells, Mentions(u"A001|池上香米|260\n"_s));
    // The title stands in the page header, so it comes once for each of the three pages.
    EXPECT_EQ(cells.count(u"商品清單"_s), 3);
    // The .doc file holds RTF, recognised here by its opening characters.
    EXPECT_TRUE(readFile(path(u"list.doc"_s)).startsWith("{\\rtf1"));

    // Open reads our own document back, and its XML form too.
    preview.openDocument(path(u"list.qmr"_s));
    // The fresh report needs goods selected again, as the other table has been selected since the
    // exports. Equal pages mean that the saved document lost nothing.
    context.workspace().select(&goods);
    EXPECT_EQ(preview.shown(), Report(context, u"products"_s).pages());
    exportPages(preview.shown(), ExportKind::xml, path(u"list.xml"_s));
    preview.openDocument(path(u"list.xml"_s));
    EXPECT_EQ(preview.shown().size(), 3U);
}

TEST_F(Reports, EnterInTheFileNameWritesTheFile) {
    qmpreview preview(context);
    openScreen(preview, {u"products"_s});
    // No button is pressed in either dialog of this test: the first is confirmed by Enter from the
    // keyboard, the second is left with Esc.
    withDialog([&] { click(preview, u"txtbtn"); },
               [&](QWidget& options) {
                   fill(options, u"Text2", u"entered.txt");
                   type(options, u"\n");
               });
    EXPECT_THAT(QString::fromUtf8(readFile(path(u"entered.txt"_s))), Mentions(u"A001\t池上香米"_s));

    withDialog([&] { click(preview, u"txtbtn"); },
               [&](QWidget& options) {
                   fill(options, u"Text2", u"escaped.txt");
                   press(options, Qt::Key_Escape);
               });
    EXPECT_FALSE(QFile::exists(path(u"escaped.txt"_s))) << "Esc still cancels";
}

TEST_F(Reports, ASavedDocumentIsShownAndExportedWithoutItsTable) {
    // The extension is in capitals here and in small letters in the export test; both must be
    // recognised as a saved document.
    exportPages(Report(context, u"products"_s).pages(), ExportKind::document, path(u"saved.QMR"_s));
    // With the table closed, whatever the preview shows can only come from the saved file.
    context.workspace().close(u"goods");
    frmpreviewer preview(context);
    openScreen(preview, {u"saved.QMR"_s});
    EXPECT_EQ(preview.shown().size(), 3U);
    exportFrom(preview, u"txtbtn", u"saved.txt"_s, u"3-3"_s);
    // T002 is on the third page and A001 on the first, so finding one without the other proves
    // that 3-3 wrote that single page.
    EXPECT_THAT(QString::fromUtf8(readFile(path(u"saved.txt"_s))), Mentions(u"T002"_s));
    EXPECT_THAT(QString::fromUtf8(readFile(path(u"saved.txt"_s))), testing::Not(Mentions(u"A001"_s)));
}

TEST_F(Reports, ExportsKeepToThePageRange) {
    qmpreview preview(context);
    openScreen(preview, {u"products"_s});
    exportFrom(preview, u"Command3", u"two.pdf"_s, u"2-3"_s);
    EXPECT_EQ(messages.statuses.back(), u"2-3");
    EXPECT_EQ(output(u"/usr/bin/pdftotext"_s, {path(u"two.pdf"_s), u"-"_s}).count(u'\f'), 2);

    // Pictures follow the range too, and lose their extension in any letter case.
    exportFrom(preview, u"Command6", u"page.jpg"_s, u"2-3"_s);
    EXPECT_TRUE(QFile::exists(path(u"page2.JPG"_s)));
    EXPECT_TRUE(QFile::exists(path(u"page3.JPG"_s)));
    EXPECT_FALSE(QFile::exists(path(u"page1.JPG"_s)));
    // The message gives the number of pictures, padded to five places, and the name of the first
    // one written.
    EXPECT_THAT(messages.take(), testing::ElementsAre(u"轉檔完成,共轉    2張,主檔名為:page2.JPG...."));
}

TEST_F(Reports, PrintingWithoutAPrinterShowsThePagesAndWhereTheyAre) {
    // A default printer would take the job and no PDF window would open, so the test stops here at
    // once.
    ASSERT_TRUE(QPrinterInfo::defaultPrinterName().isEmpty()) << "this test wants a computer without printers";
    QString shown;
    // Mode 1 prints; pages 2 to 3 of the report make a PDF of two pages.
    withDialog([&] { xReport2(context, 1, u"products"_s, 2, 3, {}); },
               [&](QWidget& window) {
                   EXPECT_EQ(dynamic_cast<pdfpreview&>(window).pages().pageCount(), 2);
                   // Read while the window is open, since the file is examined only after it has
                   // closed.
                   shown = valueOf(window, u"path").text();
                   QTest::qWait(200);  // the view draws its pages in the background
                   screenshot(window, u"report-pdf-preview"_s);
                   click(window, u"closebtn");
               });
    ASSERT_TRUE(QFile::exists(QDir::fromNativeSeparators(shown)));
    EXPECT_EQ(messages.statuses.back(), u"沒有印表機,報表已存為 "_s + shown);
    EXPECT_EQ(output(u"/usr/bin/pdftotext"_s, {shown, u"-"_s}).count(u'\f'), 2);
}

TEST_F(Reports, PrintingWithoutAPrinterOpensThePdfInTheDesktopsProgramWhenAsked) {
    ASSERT_TRUE(QPrinterInfo::defaultPrinterName().isEmpty()) << "this test wants a computer without printers";
    context.setMark(marks::pdfInDesktopProgram, u"1"_s);
    programs.add(u"xdg-open"_s);
    // Reads the PDF handed to the desktop program most recently. If none was started, value(0) is
    // an empty name, pdftotext prints nothing and the page counts below fail.
    const auto printed = [&] {
        const QString pdf = programs.argumentsOf(u"xdg-open"_s).value(0);
        return output(u"/usr/bin/pdftotext"_s, {pdf, u"-"_s});
    };
    qmpreview preview(context);
    openScreen(preview, {u"products"_s});
    withDialog([&] { click(preview, u"printbtn"); },
               [](QWidget& panel) {
                   click(panel, u"Option2");
                   // Entered back to front on purpose: 3-2 must print the same two pages as 2-3.
                   fill(panel, u"Text1", u"3-2");
                   click(panel, u"Command1");
               });
    EXPECT_EQ(printed().count(u'\f'), 2);

    xReport2(context, 1, u"products"_s, 0, 9, {});
    EXPECT_EQ(printed().count(u'\f'), 3) << "either page 0 means all";
    xReport2(context, 1, u"products"_s, 3, 3, {});
    EXPECT_THAT(printed(), Mentions(u"T002"_s));
    xReport2(context, 1, u"products"_s, 3, 2, {});
    EXPECT_EQ(printed().count(u'\f'), 2) << "a reversed range from the print panel prints its pages";
}

TEST_F(Reports, FirstRunnerAsksForPagesAsItsSettingSaysAndWritesByKind) {
    context.setMark(marks::pdfInDesktopProgram, u"1"_s);
    programs.add(u"xdg-open"_s);
    const auto printed = [&] {
        return output(u"/usr/bin/pdftotext"_s, {programs.argumentsOf(u"xdg-open"_s).value(0), u"-"_s});
    };
    xReport(context, 1, u"products"_s, 0);
    EXPECT_EQ(printed().count(u'\f'), 3) << "all pages, without asking";

    // From here on the same call asks for the pages first; above, without the mark, it printed all
    // three.
    context.setMark(marks::askPageRange, u"1"_s);
    withDialog([&] { xReport(context, 1, u"products"_s, 0); },
               [](QWidget& window) {
                   EXPECT_EQ(member<QLabel>(window, u"total").text(), u"總頁數:100") << "no nTotpage: 100";
                   fill(window, u"lnbegpageno", u"2");
                   fill(window, u"lnendpageno", u"3");
                   click(window, u"ok");
               });
    const QString pages = printed();
    EXPECT_EQ(pages.count(u'\f'), 2);
    // A001 is on page 1, so its absence shows that pages 2 and 3 were printed and not simply the
    // first two.
    EXPECT_THAT(pages, testing::Not(Mentions(u"A001"_s)));

    int listings = 0;
    // Stands in for the Excel listing and only counts its calls, so the choice of output can be
    // checked without a file.
    context.procedures().addTyped(u"eprint", [&] { ++listings; });
    context.setMark(marks::reportOutputKind, u"1"_s);
    xReport(context, 3, u"products"_s, 0);
    EXPECT_EQ(listings, 1) << "kind 0 takes the setting's 1, the Excel listing";
    // Neither call may raise the count: a kind given by the caller goes before the setting, and
    // mode 4 does not list at all.
    xReport(context, 3, u"products"_s, 2);
    xReport(context, 4, u"products"_s, 0);
    EXPECT_EQ(listings, 1);
    EXPECT_TRUE(messages.take().isEmpty()) << "kind 2 and mode 4 do nothing and say nothing";
}

TEST_F(Reports, FailuresAreNamedAndLeaveNoFile) {
    qmpreview preview(context);
    openScreen(preview, {u"products"_s});
    // The folder gone does not exist. An export into it must fail with a message and must not
    // create the folder.
    exportFrom(preview, u"Command6", u"gone/page.JPG"_s);
    exportFrom(preview, u"Command3", u"gone/list.pdf"_s);
    const QStringList said = messages.take();
    // One message for each export: the pictures stop at page1.JPG, the first that cannot be
    // written, and do not complain three times.
    ASSERT_EQ(said.size(), 2);
    EXPECT_THAT(said[0], Mentions(u"page1.JPG"_s));
    EXPECT_THAT(said[1], Mentions(u"list.pdf"_s));
    EXPECT_THAT(said[0], testing::Not(Mentions(u"轉檔完成"_s))) << "a failure is not reported as done";
    EXPECT_FALSE(QDir(path(u"gone"_s)).exists());

    // A range past the report's last page is refused, not written as an empty file.
    exportFrom(preview, u"Command3", u"past.pdf"_s, u"9-12"_s);
    exportFrom(preview, u"Command6", u"past.JPG"_s, u"9-12"_s);
    EXPECT_THAT(messages.take(), testing::ElementsAre(u"報表沒有第9至12頁,共3頁", u"報表沒有第9至12頁,共3頁"));
    EXPECT_FALSE(QFile::exists(path(u"past.pdf"_s)));
    EXPECT_FALSE(QFile::exists(path(u"past9.JPG"_s)));

    // Building the report is what fails, before any page is shown, and the error carries the name
    // that was asked for.
    EXPECT_THAT(errorOf([&] { Report(context, u"nosuch"_s); }), Mentions(u"nosuch"_s));
    Layout wrong = productList();
    // An expression that cannot be evaluated; the error must quote it, so that the faulty field
    // can be found in the layout.
    wrong.bands[BandKind::detail].items[0].content = u"goodno +* 2"_s;
    writeLayout(context.environment(), path(u"rpt\\wrong.dbf"_s), wrong);
    EXPECT_THAT(errorOf([&] { Report(context, u"wrong"_s); }), Mentions(u"goodno +* 2"_s));
}

TEST_F(Reports, CancelledOptionsWriteNothing) {
    qmpreview preview(context);
    openScreen(preview, {u"products"_s});
    withDialog([&] { click(preview, u"Command3"); }, [](QWidget& options) { click(options, u"Command2"); });
    // The name box was left as it opened, so output.PDF is the file that confirming would have
    // written.
    EXPECT_FALSE(QFile::exists(path(u"output.PDF"_s)));
    EXPECT_TRUE(messages.take().isEmpty());
}

TEST_F(Reports, MailStartsAnEmptyMessageOrSaysTheServiceIsMissing) {
    qmpreview preview(context);
    openScreen(preview, {u"products"_s});
    // No qmmail procedure is registered yet, so the click must end in the message about the
    // missing service.
    click(preview, u"qmmailbtn");
    EXPECT_THAT(messages.take(), testing::ElementsAre(u"電子郵件服務程式未安裝完整,請洽硬體資訊人員"));

    Cursor& other = context.workspace().adopt(u"other"_s, memoryCursor(parseFields(u"code C(4)")));
    Values given;
    // Records its arguments and selects another table, as a real procedure might, so the button
    // has to restore the selection itself.
    context.procedures().add(u"qmmail", [&](const Values& arguments) {
        given = arguments;
        context.workspace().select(&other);
        return Value();
    });
    click(preview, u"qmmailbtn");
    // Four empty strings are passed, so the message starts blank.
    EXPECT_EQ(given, (Values{QString(), QString(), QString(), QString()}));
    EXPECT_TRUE(messages.take().isEmpty());
    EXPECT_EQ(context.workspace().selected(), &goods) << "the window's table is selected again";
}

TEST_F(Reports, PageRangePanelAnswers) {
    // Pairs each way of leaving the panel with its answer: ALL for everything, a first-last range,
    // or NOPRT when the panel is cancelled.
    const std::vector<std::pair<std::function<void(QWidget&)>, QString>> cases{
        {[](QWidget& panel) { click(panel, u"Command1"); }, u"ALL"_s},
        {[](QWidget& panel) { press(panel, Qt::Key_Return); }, u"ALL"_s},
        {[](QWidget& panel) {
             // Choosing the range without typing anything returns the range the panel opens with,
             // 1-100.
             click(panel, u"Option2");
             screenshot(panel, u"page_range"_s);
             click(panel, u"Command1");
         },
         u"1-100"_s},
        {[](QWidget& panel) {
             // Switching to the range and back must disable its box again and answer ALL, with no
             // trace of the range.
             click(panel, u"Option2");
             click(panel, u"Option1");
             EXPECT_FALSE(member(panel, u"Text1").isEnabled());
             click(panel, u"Command1");
         },
         u"ALL"_s},
        {[](QWidget& panel) { press(panel, Qt::Key_Escape); }, u"NOPRT"_s},
        {[](QWidget& panel) { click(panel, u"Command2"); }, u"NOPRT"_s},
    };
    for (const auto& [script, answer] : cases) {
        QString scope;
        withDialog([&] { scope = askPageScope(context, {u"列印頁數選擇視窗"}); }, script);
        EXPECT_EQ(scope, answer);
        // The answer is left in the variable lcPagescope as well as returned, and the two must
        // agree.
        EXPECT_EQ(context.variables().get(u"lcPagescope").text(), answer);
    }
}

TEST_F(Reports, ProgramButtonRunsItsProgramOrSaysItIsMissing) {
    qmpreview screen(context);
    // The button's name decides its program: Command1 runs prg\Command1_click.js, looked up at
    // each click, so a file added while the window is open is found.
    auto* button = new udfbtn(screen, u"Command1");
    screen.body().addWidget(button);
    openScreen(screen, {u"products"_s});
    click(*button);
    EXPECT_THAT(messages.take(), testing::ElementsAre(u"程式檔Command1_click未建立,請先建立!"));
    QFile program(path(u"prg\\Command1_click.js"_s));
    ASSERT_TRUE(program.open(QIODevice::WriteOnly));
    program.write("lcPagescope = 'clicked';\n");
    // Closing writes the buffered text to disk before the click runs the program.
    program.close();
    // Emptied first, so that the value found afterwards can only have been set by the program.
    context.variables().set(u"lcPagescope", QString());
    click(*button);
    EXPECT_TRUE(messages.take().isEmpty());
    EXPECT_EQ(context.variables().get(u"lcPagescope").text(), u"clicked");
}

TEST_F(Reports, PageWindowSwapsAReversedRange) {
    // The procedure takes no arguments and returns its answer through these two variables of its
    // caller, so they must exist before the call. Both start at 1, which differs from the expected
    // 3 and 9.
    Variables::Frame caller(context.variables(), {{u"lnbegpageno", 1}, {u"lnendpageno", 1}});
    withDialog([&] { context.procedures().call(u"getpageno"); },
               [&](QWidget& window) {
                   EXPECT_EQ(member<QLineEdit>(window, u"lnendpageno").text(), u"100");
                   fill(window, u"lnbegpageno", u"9");
                   fill(window, u"lnendpageno", u"3");
                   screenshot(window, u"getpageno"_s);
                   click(window, u"ok");
               });
    // The user is told about the swap, with both numbers padded to five places.
    EXPECT_THAT(messages.take(), testing::ElementsAre(u"頁數起迄輸入錯誤,電腦自動調整為從    3 至     9"));
    EXPECT_EQ(context.variables().get(u"lnbegpageno").integer(), 3);
    EXPECT_EQ(context.variables().get(u"lnendpageno").integer(), 9);
}

TEST_F(Reports, PlainTextGoesToTheTemporaryFolder) {
    xReport(context, 3, u"products"_s, 0);
    const QStringList said = messages.take();
    ASSERT_EQ(said.size(), 1);
    EXPECT_TRUE(said[0].endsWith(u".txt  轉檔完成")) << said[0].toStdString();
    // Cuts the file name out of the message: everything after the first colon, up to the next
    // blank.
    const QString name = said[0].section(u':', 1).section(u' ', 0, 0);
    EXPECT_THAT(QString::fromUtf8(readFile(path(name))), Mentions(u"A001\t池上香米"_s));
    EXPECT_THAT(messages.statuses.back(), Mentions(name));
}

TEST_F(Reports, PagesAreCountedAsTheSettingAndTheCallerSay) {
    // Opens the preview with a page count supplied by the caller and returns the count left in
    // nTotpage. The value is read before the frame ends, because the variable belongs to that
    // frame.
    const auto countWith = [&](QChar method, int given) {
        context.setMark(marks::pageCountMethod, QString(method));
        Variables::Frame caller(context.variables(), {{u"nTotpage", given}});
        xReport2(context, 2, u"products"_s, 0, 0, {});
        return context.variables().get(u"nTotpage").integer();
    };
    // The preview blocks until it is closed, so the call runs inside withDialog and its result is
    // carried out through total.
    const auto closing = [&](std::function<int()> call) {
        int total = 0;
        withDialog([&] { total = call(); }, [](QWidget& preview) { click(preview, u"quitbtn"); });
        return total;
    };
    // Method 0 keeps a positive count from the caller, even 25 for a report of three pages. Method
    // 1 counts for itself, and so does method 0 when the given count is 0 or negative.
    EXPECT_EQ(closing([&] { return countWith(u'0', 25); }), 25);
    EXPECT_EQ(closing([&] { return countWith(u'1', 25); }), 3);
    EXPECT_EQ(closing([&] { return countWith(u'0', 0); }), 3);
    EXPECT_EQ(closing([&] { return countWith(u'0', -1); }), 3);
    EXPECT_EQ(QDir(path(u"temp"_s)).entryList(QDir::Files), QStringList()) << "the counting file is gone";
}

TEST_F(Reports, DataExportRunsTheProgramOrOffersTheRawDataOrTheTemplate) {
    QStringList opened;
    context.procedures().addTyped(u"excelopen", [&](const QString& file, int) { opened << file; });
    // One answer is queued per question. Here yes accepts the raw data, offered because ex_goods
    // has no program yet.
    messages.answers = {Button::yes};
    // The blanks around the name must go: the message below speaks of prg\ex_goods.js.
    xReport2(context, 6, {}, 0, 0, u" ex_goods "_s);
    ASSERT_EQ(opened.size(), 1);
    EXPECT_THAT(QString::fromUtf8(readFile(opened[0])), Mentions(u"A001"_s));
    EXPECT_THAT(messages.take(), testing::ElementsAre(u"匯出格式檔未製作,檔名:prg\\ex_goods.js  !以原始資料匯出EXCEL"));

    QFile::copy(QStringLiteral(QT_TESTCASE_SOURCEDIR "/../installation/prg/stdrptexport.js"),
                path(u"prg\\stdrptexport.js"_s));
    // No declines the raw data and yes accepts the template, which is copied unchanged under the
    // name of this export.
    messages.answers = {Button::no, Button::yes};
    xReport2(context, 6, {}, 0, 0, u"ex_goods"_s);
    EXPECT_TRUE(messages.take().back().startsWith(u"自生匯出格式檔:prg\\ex_goods.* 已完成"));
    EXPECT_EQ(readFile(path(u"prg\\ex_goods.js"_s)), readFile(path(u"prg\\stdrptexport.js"_s)));

    // Now the program is there, and runs.
    xReport2(context, 6, {}, 0, 0, u"ex_goods"_s);
    // The first file came from the raw data and the second from the program; making the template
    // in between opened nothing.
    EXPECT_EQ(opened.size(), 2U);
    EXPECT_TRUE(messages.take().isEmpty());
}

TEST_F(Reports, PdfFileIsProtectedByTheGivenPassword) {
    bz_rpt2pdf(context, {u"BZ"_s, u"products"_s, u"locked.pdf"_s, u"secret"_s});
    // Without the password pdftotext cannot read the file and prints nothing; with it, the next
    // check finds the text.
    EXPECT_EQ(output(u"/usr/bin/pdftotext"_s, {path(u"locked.pdf"_s), u"-"_s}), QString());
    EXPECT_THAT(output(u"/usr/bin/pdftotext"_s, {u"-upw"_s, u"secret"_s, path(u"locked.pdf"_s), u"-"_s}),
                Mentions(u"池上香米"_s));
    // The argument list may end early: with no password given, the file opens for everyone.
    bz_rpt2pdf(context, {QString(), u"products"_s, u"open.pdf"_s});
    EXPECT_THAT(output(u"/usr/bin/pdftotext"_s, {path(u"open.pdf"_s), u"-"_s}), Mentions(u"池上香米"_s));
    EXPECT_TRUE(messages.take().isEmpty()) << "no progress unless it is asked for";
}

TEST_F(Reports, PdfFileShowsItsProgressAndItsEndOnlyAfterSuccess) {
    const QString no = u"no"_s, never = u"never"_s, yes = u"yes"_s;
    // Arguments go by position, so the ones in between must be filled to reach the last two, which
    // are yes here. Index 2 is the file name, the only value the failing call below changes.
    const Values showing{u"BZ"_s, u"products"_s, u"shown.pdf"_s, QString(), QString(), no, never, never, no, yes, yes};
    bz_rpt2pdf(context, showing);
    EXPECT_THAT(messages.statuses.back(), Mentions(u"shown.pdf"_s));
    EXPECT_THAT(messages.take(), testing::ElementsAre(u"PDF轉檔完成:shown.pdf"));

    Values failing = showing;
    failing[2] = u"gone/shown.pdf"_s;
    // The failure arrives as an error naming the file, and the closing message must not appear.
    EXPECT_THAT(errorOf([&] { bz_rpt2pdf(context, failing); }), Mentions(u"shown.pdf"_s));
    EXPECT_TRUE(messages.take().isEmpty()) << "a failed PDF is not reported as written";
    EXPECT_FALSE(QDir(path(u"gone"_s)).exists());
}

TEST_F(Reports, PdfPrinterIsBlankOrItsOwnNameAndAnyOtherMustBeThere) {
    // The second name has blanks around it, which must not stop it from being recognised.
    for (const QString& pdfPrinter : {u"BZ"_s, u" Bullzip PDF Printer "_s}) {
        bz_rpt2pdf(context, {pdfPrinter, u"products"_s, u"named.pdf"_s});
        // remove() fails when the file is missing, so it checks that the PDF was written and also
        // clears it away for the next round and for the last check.
        EXPECT_TRUE(QFile::remove(path(u"named.pdf"_s))) << pdfPrinter.toStdString();
    }
    // A printer that is neither of these and is not installed must raise an error with its name,
    // and no PDF may be written in its place.
    EXPECT_THAT(errorOf([&] {
                    bz_rpt2pdf(context, {u"Nowhere Laser"_s, u"products"_s, u"named.pdf"_s});
                }),
                Mentions(u"Nowhere Laser"_s));
    EXPECT_FALSE(QFileInfo::exists(path(u"named.pdf"_s))) << "that printer would not have written the file";
}

}  // namespace
}  // namespace qm
