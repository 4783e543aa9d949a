/*
 * Checks how a printer's page setup is listed, how the setup dialog hands that listing on, and how
 * paper settings are written into a stored report. The listing is a cursor named csResult, which
 * becomes the selected table, so the first two tests look it up in the workspace. The last test
 * works on a layout file on disk: it writes one, lets set92pzno change it, and reopens it as a
 * table to read the header record.
 */
#include "core/printer_setup.h"

#include <QDialog>
#include <QPrinter>

#include "core/marks.h"
#include "labels/reports/printer_dialogs.h"
#include "platform/layouts/layout_file.h"
#include "platform/values/files.h"
#include "support/screen_driver.h"
#include "support/workstation.h"

namespace qm {
namespace {

class PrinterSetup : public WorkstationTest {};

TEST_F(PrinterSetup, ListsAnA4PageAsTheRowsSay) {
    QPrinter printer;
    // PDF output does not depend on an installed printer, so the A4 size set next holds on
    // whatever machine runs the test.
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setPageSize(QPageSize(QPageSize::A4));
    makePageSetupResult(context, pageSetupOf(printer));
    Cursor* result = context.workspace().selected();
    ASSERT_TRUE(result);
    EXPECT_EQ(result->alias().compare(u"csResult", Qt::CaseInsensitive), 0);
    const Rows rows = result->rows();
    ASSERT_EQ(rows.size(), 29U);
    // Joins the three columns of a row into one string, so a single comparison covers section,
    // name and value; trimming removes any padding around them.
    const auto row = [&](size_t i) {
        return rows[i].text(u"src").trimmed() + u'|' + rows[i].text(u"name").trimmed() + u'|' +
               rows[i].text(u"value").trimmed();
    };
    // The two dialog rows count in tenths of a millimetre: A4 is 210 by 297 mm, which gives
    // 2100.00 and 2970.00.
    EXPECT_EQ(row(0), u"PAGESETUPDLG|紙張寬(Paper width)|2100.00");
    EXPECT_EQ(row(1), u"PAGESETUPDLG|紙張高(Paper height)|2970.00");
    EXPECT_EQ(row(15), u"DEVMODE|頁號(Paper size)|9.00");
    EXPECT_EQ(row(16), u"DEVMODE|紙張長(Paper length)|2970.00");
    EXPECT_EQ(row(17), u"DEVMODE|紙張寬(Paper width)|210.00");
    EXPECT_EQ(row(13), u"DEVMODE|DEVMODE structure size|156.00");

    context.setMark(marks::english, u"!"_s);
    const Rows english = pageSetupRows(pageSetupOf(printer), Language::english);
    EXPECT_EQ(english[0].text(u"name"), u"Paper width");
    EXPECT_EQ(english[24].text(u"name"), u"Ditherting type");
    EXPECT_EQ(english[28].text(u"name"), u"The printer is default");
}

TEST_F(PrinterSetup, SetprinterFillsTheResultOnOkOnly) {
    addPrinterDialogs(context);
    withDialog([&] { context.procedures().call(u"setprinter"); },
               [](QWidget& dialog) { static_cast<QDialog&>(dialog).accept(); });
    Cursor* result = context.workspace().find(u"csResult");
    ASSERT_TRUE(result);
    EXPECT_EQ(result->rows().size(), 29U);
    EXPECT_EQ(context.workspace().selected(), result);

    // Cancel leaves the result of the call before as it was.
    result->append({{u"src", u"MINE"_s}});
    withDialog([&] { context.procedures().call(u"setprinter"); },
               [](QWidget& dialog) { static_cast<QDialog&>(dialog).reject(); });
    ASSERT_EQ(context.workspace().find(u"csResult"), result);
    EXPECT_EQ(result->rows().size(), 30U);
}

TEST_F(PrinterSetup, WritesThePrinterLinesIntoAReportAndDropsTheDriverData) {
    makeFolder(context.paths().resolve(u"rpt"_s));
    const QString file = context.paths().resolve(u"rpt\\list.dbf"_s);
    Layout layout = Layout::report();
    // COPIES has blanks around it to show that a padded line is still matched, and DUPLEX has no
    // counterpart in the paper values below, so it must come through unchanged.
    layout.printerLines = {u"PAPERSIZE=9"_s, u"PAPERLENGTH=2970"_s, u"PAPERWIDTH=2100"_s,
                           u" COPIES=1 "_s,  u"DEFAULTSOURCE=7"_s,  u"DUPLEX=1"_s};
    writeLayout(context.environment(), file, layout);
    const PrinterPaper letter{.size = 1, .width = 2159, .length = 2794, .source = 15, .copies = 2};

    const QByteArray before = readFile(file);
    // With this mark at 0 the call must leave the file alone, which the comparison of all its
    // bytes proves; with 1 the same call rewrites it.
    context.setMark(marks::paperNumber, u"0"_s);
    set92pzno(context, file, letter);
    EXPECT_EQ(readFile(file), before);

    context.setMark(marks::paperNumber, u"1"_s);
    set92pzno(context, file, letter);
    Cursor& table = context.workspace().open(file);
    goToLayoutHeader(table);
    // Lines keep their order and only the values change: 2159 and 2794 are 215.9 and 279.4 mm in
    // tenths.
    EXPECT_THAT(table.text(u"expr"), Mentions(u"PAPERSIZE=1\rPAPERLENGTH=2794\rPAPERWIDTH=2159\rCOPIES=2\r"
                                              u"DEFAULTSOURCE=15\rDUPLEX=1\r"_s));
    EXPECT_EQ(table.text(u"tag"), u"");
    EXPECT_EQ(table.text(u"tag2"), u"");
    // Zero copies become one, the empty line disappears, and PAPERSIZE goes as well because no
    // size is given.
    EXPECT_EQ(printerLinesFor(u"COPIES=5\r\rPAPERSIZE=9\r"_s, {.copies = 0}), u"COPIES=1\r");
    // Closed before the procedure below changes the same file, so that the later open reads the
    // new contents.
    context.workspace().close(table.alias());

    // Through the procedure, from the current printer: its paper and its bin, here the automatic one.
    addPrinterDialogs(context);
    QPrinter current;
    context.procedures().call(u"set92pzno", {u"rpt\\list.dbf"_s});
    Cursor& again = context.workspace().open(file);
    goToLayoutHeader(again);
    // The expected number is taken from the printer object itself, since the default paper differs
    // between machines.
    EXPECT_THAT(again.text(u"expr"), Mentions(u"PAPERSIZE=%1\r"_s.arg(current.pageLayout().pageSize().windowsId())));
    EXPECT_THAT(again.text(u"expr"), Mentions(u"DEFAULTSOURCE=7\r"_s));
}

}  // namespace
}  // namespace qm
