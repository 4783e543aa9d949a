/*
 * Works two print list editors with clicks and typing, then checks the rows left in the table and
 * the answer left in the variable cOkmark. The editors are given only the context, so the fixture
 * has to select the list in the workspace before a test builds one. Edits go into that table as
 * cells are completed, which is why the tests look at what remains after cancelling as well as
 * after confirming.
 */
#include "labels/print_list_editor.h"

#include <QApplication>
#include <QTest>

#include "core/marks.h"
#include "framework/cursor_grid.h"
#include "support/screen_driver.h"
#include "support/workstation.h"

namespace qm {
namespace {

using testing::ElementsAre;

class PrintList : public WorkstationTest {
protected:
    PrintList() {
        context.setMark(marks::amountDecimals, u"2"_s);
        context.workspace().select(&list);
        // Starts at the value that stands for confirming, so a cancelled editor has to change it
        // to "2".
        context.variables().set(u"cOkmark", u"1"_s);
    }

    // Line and column count from zero. Events are handled before the click so that the grid is
    // laid out when the cell is measured, and after it so that the cell is ready for typing.
    void clickCell(stdforms& editor, int line, int column) {
        auto& grid = member<CursorGrid>(editor, u"xbrowse1.grid1");
        QApplication::processEvents();
        QTest::mouseClick(grid.viewport(), Qt::LeftButton, {}, grid.cellRect(line, column).center());
        QApplication::processEvents();
    }

    QStringList rows() {
        QStringList rows;
        for (const Row& row : list.rows())
            rows << u"%1 %2 %3"_s.arg(row.number(u"nw").toString(), row.text(u"goodno"), row.text(u"udfld1"));
        return rows;
    }

    QString answer() const { return context.variables().get(u"cOkmark").text(); }

    Cursor& list = context.workspace().create(
        folder.path(u"list.dbf"_s),
        parseFields(u"nw N(14,2), goodno C(20), goodname C(98), gbarcode C(25), eancode C(13), listprice N(14,4), "
                    u"ctmname C(60), supply C(60), udfld1 C(40), udfld2 C(40), udfld3 C(60), udfld4 C(40)"));
};

TEST_F(PrintList, KeepsWhatWasLeftInACellAlsoWhenCancelled) {
    list.append({{u"nw", 1}, {u"goodno", u"A001"}});
    list.append({{u"nw", 1}, {u"goodno", u"A002"}});
    plabbrog2 editor(context);
    openScreen(editor);
    EXPECT_EQ(member<QWidget>(editor, u"xbrowse1.scmdbtn2").isVisible(), false) << "no row can be deleted";

    clickCell(editor, 0, 0);
    // The newline completes the cell, so the 5 is in the table before the cancel. The 7 typed
    // below has no newline and is still pending.
    type(editor, u"5\n");
    clickCell(editor, 1, 0);
    type(editor, u"7");
    click(editor, u"del");
    EXPECT_EQ(answer(), u"2");
    EXPECT_THAT(rows(), ElementsAre(u"5 A001 ", u"1 A002 ")) << "only what was still being typed is dropped";
}

TEST_F(PrintList, StoresTheCellBeingTypedOnConfirming) {
    list.append({{u"nw", 1}, {u"goodno", u"A001"}});
    plabbrog2 editor(context);
    openScreen(editor);
    clickCell(editor, 0, 0);
    // The field is fourteen wide with two decimals, and the point takes one place, which leaves
    // eleven. The twelfth digit and the third decimal are dropped without rounding.
    type(editor, u"123456789012.345");
    click(editor, u"ok");
    EXPECT_EQ(answer(), u"1");
    EXPECT_THAT(rows(), ElementsAre(u"12345678901.34 A001 ")) << "eleven digits before the point, two after";
}

TEST_F(PrintList, OfShippingMarksInsertsCopiesAndDeletesRows) {
    plabbrogsm editor(context);
    openScreen(editor);
    screenshot(editor, u"plabbrogsm-empty"_s);
    clickCell(editor, 0, 1);
    EXPECT_EQ(list.count(), 1) << "an empty list gains a row";
    type(editor, u"A9\n");
    click(editor, u"copybtn");
    // The new row becomes the current one, so the delete below removes it and not a copy.
    click(editor, u"insertbtn");
    EXPECT_THAT(rows(), ElementsAre(u"0 A9 ", u"0 A9 ", u"0  ")) << "the copy comes last, and the new row after it";
    click(editor, u"deletebtn");
    click(editor, u"ok");
    EXPECT_THAT(rows(), ElementsAre(u"0 A9 ", u"0 A9 "));
    EXPECT_EQ(answer(), u"1");
}

TEST_F(PrintList, OfShippingMarksTakesTheMarksFreeFieldsAsTyped) {
    list.append({{u"nw", 2}, {u"goodno", u"A001"}});
    plabbrogsm editor(context);
    openScreen(editor);
    // In this editor column 5 is the customer, ctmname, so the typing starts beyond the number of
    // copies.
    clickCell(editor, 0, 5);
    // Enter goes on to the next column, so one line of typing fills the customer to the date.
    type(editor, u"大安超市\n宏益食品\nPO-77\n3箱\n輕放\n2026/12/29\n");
    click(editor, u"ok");
    const Row row = list.rows().at(0);
    QStringList marks;
    for (const char16_t* field : {u"ctmname", u"supply", u"udfld1", u"udfld2", u"udfld3", u"udfld4"})
        marks << row.text(field).trimmed();
    EXPECT_THAT(marks, ElementsAre(u"大安超市", u"宏益食品", u"PO-77", u"3箱", u"輕放", u"2026/12/29"));
    EXPECT_EQ(row.number(u"nw"), 2) << "the copies stay";
}

}  // namespace
}  // namespace qm
