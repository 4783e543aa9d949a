#include "labels/reports/excel_listing.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>

#include "core/core_procedures.h"
#include "labels/reports/reports.h"
#include "platform/values/files.h"
#include "support/stand_in_programs.h"
#include "support/system_gaps.h"
#include "support/workstation.h"

namespace qm {
namespace {

/// The sheet as openpyxl reads it: one line a cell, "A1|value|type|font|size|bold|left top right bottom|wrap".
const QString readSheet =
    uR"(import sys, openpyxl
sheet = openpyxl.load_workbook(sys.argv[1]).worksheets[0]
for row in sheet.iter_rows():
    for c in row:
        if c.value is None and not c.border.left.style and not c.border.top.style: continue
        b = c.border
        print('|'.join(map(str, [c.coordinate, c.value, c.data_type, c.font.name, c.font.sz, c.font.b,
              ' '.join(str(s.style) for s in (b.left, b.top, b.right, b.bottom)), c.alignment.wrap_text])))
for letter in 'ABC': print(letter, round(sheet.column_dimensions[letter].width or 0, 2))
)"_s;

bool anyStartsWith(const QStringList& lines, const QString& start) {
    return std::ranges::any_of(lines, [&](const QString& line) { return line.startsWith(start); });
}

class ExcelListing : public WorkstationTest {
protected:
    ExcelListing() {
        programs.addOfficePrograms();
        addCoreProcedures(context);
        addReports(context);
        makeFolder(context.paths().resolve(u"prg"_s));
        // The data holds the awkward cases: a '#', which also separates cells in a row text, and a
        // leading '=', which a spreadsheet would take for a formula. The price is a character
        // field, so its column has to convert it with VAL.
        for (const auto& [kind, code, name, price] : {std::tuple{u"茶", u"T1", u"凍頂#烏龍", u"12.345"},
                                                      {u"茶", u"T2", u"=1+1", u"10"},
                                                      {u"米", u"R1", u"池上米", u"7"}})
            goods.append({{u"gkind", kind}, {u"goodno", code}, {u"goodname", name}, {u"price", price}});
        // Appending leaves the table on its last row, from which the listing would otherwise
        // start.
        goods.top();
        context.workspace().select(&goods);
        // A column text has eight parts; among them are the width third, the font and its size
        // fourth and fifth, and the heading and the expression last. The type S marks the column
        // that is summed, here with one decimal.
        const Row caller{{u"nfieldn", 4},
                         {u"cFldtype1", u"C,0,10.5,12,11,00,類別,gkind"_s},
                         {u"cFldtype2", u"C,0,8   ,11,11,00,編號,goodno"_s},
                         {u"cFldtype3", u"C,0,20  ,21,12,00,品名,goodname"_s},
                         {u"cFldtype4", u"S,1,0   ,11,11,00,價格,VAL(price)"_s},
                         {u"nmidcol", 2},
                         {u"cfunction", u"商品價格表"_s},
                         {u"nheadline", 1},
                         {u"cHead1", u"!說明"_s},
                         {u"ncontentline", 1},
                         {u"nlinetype", 3},
                         {u"cSubmark", u"1"_s},
                         {u"cSubtotprg", u"*"_s},
                         {u"cEndprg", u"*"_s}};
        for (const auto& [name, value] : caller) context.variables().set(name, value);
    }

    /// Runs the listing and gives the workbook that went to the spreadsheet program, as openpyxl reads it.
    QStringList list() {
        context.procedures().call(u"eprint");
        const QString book = programs.openedInSpreadsheet();
        // The book is read by a separate library, so the checks do not rest on the code that wrote
        // it. If the script fails, its error output becomes the failure message.
        const HostRun python =
            runHostProgram(u"/usr/bin/python3"_s, {u"-Xutf8"_s, u"-c"_s, readSheet, hostPath(book)}, 60);
        EXPECT_EQ(python.exitCode, 0) << python.errors.toStdString();
        return QString::fromUtf8(python.output).split(u'\n', Qt::SkipEmptyParts);
    }

    StandInPrograms programs;
    Cursor& goods = context.workspace().adopt(
        u"goods"_s, memoryCursor(parseFields(u"gkind C(8), goodno C(8), goodname C(20), price C(10)")));
};

TEST_F(ExcelListing, WritesTitlesGroupsSumsFontsBordersAndWidths) {
    const QStringList cells = list();
    // The bar after the address keeps "A1" from matching the line of A11. An address without a
    // line gives an empty text, which fails the comparison instead of stopping the test.
    const auto cell = [&](const QString& at) {
        for (const QString& line : cells)
            if (line.startsWith(at + u'|')) return line;
        return QString();
    };
    // Rows 1 to 5 hold the company, the date, the title, the head line and the column headings.
    // The first group then fills rows 6 and 7 with its subtotal in 8, the second fills 9 with its
    // subtotal in 10, and the total is in 11.
    EXPECT_EQ(cell(u"B1"_s), u"B1|嵐石商行|s|標楷體|18.0|True|None None None None|None");
    // The year counts from 1912 as year 1, so 113 is 2024.
    EXPECT_EQ(cell(u"A2"_s), u"A2|列印日期:113.01.05/頁次:0|s|標楷體|10.0|False|None None None None|None");
    EXPECT_EQ(cell(u"B3"_s), u"B3|商品價格表|s|標楷體|14.0|True|None None None None|None");
    // The exclamation mark that opens cHead1 is an instruction and not text: the cell shows the
    // rest and wraps.
    EXPECT_EQ(cell(u"A4"_s), u"A4|說明|s|標楷體|11.0|False|None None None None|True");
    EXPECT_EQ(cell(u"C5"_s), u"C5|品名|s|新細明體|12.0|False|thin medium thin medium|None");
    // A group's key shows on its first row only; a '#' and a leading '=' in the data stay text.
    EXPECT_EQ(cell(u"A6"_s), u"A6|茶      |s|標楷體|11.0|True|thin thin thin thin|None");
    EXPECT_EQ(cell(u"C6"_s), u"C6|凍頂#烏龍           |s|新細明體|12.0|False|thin thin thin thin|None");
    // The repeated key is left out, so the cell has no value and the default font, but its border
    // is still drawn.
    EXPECT_EQ(cell(u"A7"_s), u"A7|None|n|Calibri|11.0|False|thin thin thin thin|None");
    EXPECT_EQ(cell(u"C7"_s), u"C7|=1+1                |s|新細明體|12.0|False|thin thin thin thin|None");
    EXPECT_EQ(cell(u"B8"_s), u"B8|小計:共   2 筆|s|標楷體|11.0|False|None thin None thin|None");
    // The sum is 12.345 + 10 = 22.345, shown with one decimal. The total in D11 adds 7 and shows
    // 29.3.
    EXPECT_EQ(cell(u"D8"_s), u"D8|22.3|n|Calibri|11.0|False|None thin thin thin|None");
    EXPECT_EQ(cell(u"A9"_s), u"A9|米      |s|標楷體|11.0|True|thin thin thin thin|None");
    EXPECT_EQ(cell(u"B10"_s), u"B10|小計:共   1 筆|s|標楷體|11.0|False|None thin None thin|None");
    EXPECT_EQ(cell(u"A11"_s), u"A11|總計:共   3 筆|s|標楷體|11.0|True|thin thin None thin|None");
    EXPECT_EQ(cell(u"D11"_s), u"D11|29.3|n|Calibri|11.0|False|None thin thin thin|None");
    // 10.5, 8 and 20 characters, with the padding that the file format adds
    EXPECT_EQ(cells.filter(QRegularExpression(u"^[ABC] "_s)).join(u';'), u"A 11.29;B 8.71;C 20.71");
    EXPECT_EQ(context.variables().get(u"cSubtotprg").text(), u"") << "the hooks are cleared";
}

TEST_F(ExcelListing, ATableAtItsEndGivesTheTitlesAndATotalOfNone) {
    // Moves past the last row, so the listing finds no record to start from and the total comes
    // directly under the headings, in row 6.
    goods.bottom();
    goods.skip();
    ASSERT_TRUE(goods.eof());
    const QStringList cells = list();
    EXPECT_TRUE(anyStartsWith(cells, u"B3|商品價格表|"_s)) << cells.join(u"\n"_s).toStdString();
    EXPECT_TRUE(anyStartsWith(cells, u"C5|品名|"_s)) << cells.join(u"\n"_s).toStdString();
    EXPECT_TRUE(anyStartsWith(cells, u"A6|總計:共   0 筆|"_s)) << cells.join(u"\n"_s).toStdString();
    EXPECT_FALSE(anyStartsWith(cells, u"A7|"_s)) << "no subtotal without a group";
}

TEST_F(ExcelListing, NegativeLineTypesWrapAndAlignToTheTop) {
    // With -1 the cells keep their side borders but lose those above and below; with -99, further
    // down, they lose all four.
    context.variables().set(u"nlinetype", -1);
    QStringList cells = list();
    EXPECT_TRUE(anyStartsWith(cells, u"C6|凍頂#烏龍           |s|新細明體|12.0|False|thin None thin None|True"_s))
        << cells.join(u"\n"_s).toStdString();
    EXPECT_TRUE(anyStartsWith(cells, u"E6| |"_s)) << "a blank beside the last cell";

    context.variables().set(u"nlinetype", -99);
    // The first run has moved through the table and cleared its hooks, so the second needs the
    // table at its top and these variables set again.
    goods.top();
    for (const auto& [name, value] :
         std::initializer_list<std::pair<QString, Value>>{{u"cSubmark"_s, u"1"_s}, {u"cSubtotprg"_s, u"*"_s}})
        context.variables().set(name, value);
    cells = list();
    EXPECT_TRUE(anyStartsWith(cells, u"C6|凍頂#烏龍           |s|新細明體|12.0|False|None None None None|True"_s))
        << cells.join(u"\n"_s).toStdString();
    EXPECT_FALSE(anyStartsWith(cells, u"E6|"_s)) << "no blank beside the last cell";
}

TEST_F(ExcelListing, HooksSeeTheEngineAndWriteRows) {
    QFile hook(context.paths().resolve(u"prg\\hookrow.js"_s));
    ASSERT_TRUE(hook.open(QIODevice::WriteOnly));
    // The hook acts at the second record: it writes a row of its own and then ends the listing
    // through cexitmark. In the row text '@' starts a text cell and '$' a numeric one, so nrow
    // arrives in B8 as the number 8.
    hook.write(
        "if (ncounter == 2) { listdata(2, '#11,10,@after ' + use('goods').get('goodno') + '#11,10,$' + nrow + '#', 0); "
        "cexitmark = '1'; }\n");
    hook.close();
    // The hook is named without folder or extension. With cSubmark empty no subtotal is written,
    // so the total follows the hook's row at once.
    context.variables().set(u"cListprg", u"hookrow"_s);
    context.variables().set(u"cSubmark", QString());
    const QStringList cells = list();
    EXPECT_TRUE(anyStartsWith(cells, u"A8|after T2|s|標楷體|10.0|False|None None None None"_s))
        << cells.join(u"\n"_s).toStdString();
    EXPECT_TRUE(anyStartsWith(cells, u"B8|8|n|"_s)) << cells.join(u"\n"_s).toStdString();
    // The total counts the two records listed before the hook ended the run; the third is not
    // reached.
    EXPECT_TRUE(anyStartsWith(cells, u"A9|總計:共   2 筆"_s)) << cells.join(u"\n"_s).toStdString();
}

TEST_F(ExcelListing, BadInputIsNamedAndLeavesNoWorkbook) {
    // Only six of the eight parts are given. This is reported as a status that quotes the text,
    // while a missing hook and a bad expression, tested below, raise errors.
    context.variables().set(u"cFldtype2", u"C,0,8,11,11,00"_s);
    context.procedures().call(u"eprint");
    EXPECT_EQ(messages.statuses.back(), u"W欄位設定格式錯誤!C,0,8,11,11,00");

    // Each mistake is put right before the next is made, so that the error can come only from the
    // one under test.
    context.variables().set(u"cFldtype2", u"C,0,8,11,11,00,編號,goodno"_s);
    context.variables().set(u"cListprg", u"nosuchhook"_s);
    EXPECT_THAT(errorOf([&] { context.procedures().call(u"eprint"); }), Mentions(u"nosuchhook"_s));
    context.variables().set(u"cListprg", QString());
    context.variables().set(u"cFldtype3", u"C,0,20,21,12,00,品名,goodname +* 1"_s);
    EXPECT_THAT(errorOf([&] { context.procedures().call(u"eprint"); }), Mentions(u"goodname +* 1"_s));
    // Checked after all three failures, so none of them may leave a file behind in the temp
    // folder.
    EXPECT_EQ(QDir(context.paths().resolve(u"temp"_s)).entryList(QDir::Files), QStringList());
}

TEST_F(ExcelListing, ABookBegunInSightIsShownWhenItEnds) {
    // eprint is not used here, so the row to write to has to be set by hand.
    context.variables().set(u"nrow", 1);
    context.procedures().call(u"excelon", {u"1"_s});
    context.procedures().call(u"listdata", {1, u"#11,11,@茶#"_s, 0});
    // exceloff gives back the path of the book. The book is opened although the argument is 0,
    // because excelon was called with 1.
    const QString book = context.procedures().call(u"exceloff", {u"0"_s}).text();
    EXPECT_EQ(programs.openedInSpreadsheet(), book);
}

TEST_F(ExcelListing, OpensFilesWithTheDesktopsPrograms) {
    programs.add(u"lowriter"_s);
    const ScratchFolder folder;
    // The blank in the name shows that the path reaches the program as one argument. The content
    // need not be a workbook, since only the path is checked.
    const QString sheet = folder.write(u"a b.xlsx"_s, "x");
    context.procedures().call(u"excelopen", {sheet, 1});
    EXPECT_EQ(programs.openedInSpreadsheet(), sheet);
    context.procedures().call(u"wordopen", {sheet});
    EXPECT_EQ(programs.openedInWordProcessor(), sheet);
    EXPECT_THAT(errorOf([&] { context.procedures().call(u"excelopen", {u"missing.xlsx"_s}); }),
                Mentions(u"missing.xlsx"_s));
}

TEST(ListingRows, AreCutAtCellsOnly) {
    // A '#' separates cells only where a new cell can begin after it, as with "10,11," or a lone
    // '@'. The one in "A#B" is followed by plain text, so it stays in the cell.
    EXPECT_EQ(cellsOf(u"#11,12,goodno#@#10,11,@A#B#"_s), (QStringList{u"11,12,goodno"_s, u"@"_s, u"10,11,@A#B"_s}));
    // Two separators in a row enclose an empty cell, which is kept so that the cells after it stay
    // in their columns.
    EXPECT_EQ(cellsOf(u"#11,12,a##11,12,b#"_s), (QStringList{u"11,12,a"_s, QString(), u"11,12,b"_s}));
    // The letters have no zero, so the cases sit where a digit carries: 26 is still Z, 27 starts
    // AA, and 53 = 2 * 26 + 1 gives BA.
    const std::pair<int, QString> columns[]{{1, u"A"_s}, {26, u"Z"_s}, {27, u"AA"_s}, {52, u"AZ"_s}, {53, u"BA"_s}};
    for (const auto& [n, letters] : columns) EXPECT_EQ(columnLetters(n), letters);
}

}  // namespace
}  // namespace qm
