/*
 * Drives the grid by touch, wheel and keyboard, once inside a pick list and once as an editable
 * detail grid, and compares the cells shown with the cursor behind them. PickList numbers its
 * products, so that the first code shown tells how far the view has scrolled, apart from where the
 * current record is. Its open has to run first, as products and screen are empty until then.
 * DetailGrid puts an in-memory cursor under xbrowse and reads all lines back as text.
 */
#include <QScrollBar>

#include "core/marks.h"
#include "framework/detail_grid.h"
#include "framework/pick_list.h"
#include "grid_driver.h"
#include "support/screen_driver.h"
#include "support/workstation.h"

namespace qm {
namespace {

using testing::ElementsAre;

// Pads to four digits, so 3 gives P0003 and the order of the texts is the order of the numbers up
// to 9999.
QString codeOf(int number) {
    return u"P%1"_s.arg(number, 4, 10, QChar(u'0'));
}

// The using-declarations make the grid and picksOnClick public here, so that the tests can reach
// them.
class ProductList : public TouchList {
public:
    ProductList(Context& context, Cursor& products) : TouchList(context, u"products", u"商品資料選擇視窗") {
        grid().setSource(&products, {{u"goodno"_s, u"商品代號"}, {u"goodname"_s, u"商品名稱"}, {u"price"_s, u"售價"}});
    }
    using TouchList::grid;
    using TouchList::picksOnClick;
};

/// A table whose records lie in the reverse of their order, so that a record number says nothing about a place.
class PickList : public WorkstationTest {
protected:
    // With a count of 100 the first record appended is P0100, yet the first row by the order code
    // is P0001. A count of 0 leaves the table empty. The screen comes last because it takes the
    // finished cursor by reference.
    void open(int count) {
        products = &context.workspace().create(u"products"_s, parseFields(u"goodno C(6), goodname C(30), price N(8,2)"),
                                               {{.name = u"code"_s, .key = u"goodno"_s}});
        Transaction transaction(context.workspace());
        for (int number = count; number > 0; --number)
            products->append({{u"goodno", codeOf(number)}, {u"goodname", u"高山烏龍茶"}, {u"price", number}});
        transaction.commit();
        products->setOrder(u"code"_s);
        products->top();
        openScreen(screen.emplace(context, *products));
    }

    CursorGrid& grid() { return screen->grid(); }
    QString firstShown() { return grid().cellText(0, 0); }
    QString current() { return products->text(u"goodno"); }

    void turnWheel(int steps) {
        // One notch is 120, and a negative value turns down the list, so two steps send -240.
        QWheelEvent event({}, {}, {}, {0, -120 * steps}, Qt::NoButton, {}, Qt::NoScrollPhase, false);
        QApplication::sendEvent(grid().viewport(), &event);
    }

    Cursor* products = nullptr;
    std::optional<ProductList> screen;
};

TEST_F(PickList, PagesAndPicksByTouch) {
    open(100);
    // The page is read from the grid and not fixed: with 10 lines the next page starts at P0011.
    const int page = grid().lineCount();
    click(*screen, u"next_2");
    EXPECT_EQ(firstShown(), codeOf(1 + page));
    EXPECT_EQ(current(), codeOf(1 + page));
    screenshot(*screen, u"touch_list"_s);
    click(*screen, u"bottom_2");
    click(*screen, u"next_2");
    EXPECT_EQ(current(), codeOf(100));
    // The last page stays full: with 10 lines it starts at P0091, and one page back at P0081.
    EXPECT_EQ(firstShown(), codeOf(101 - page));
    click(*screen, u"back_2");
    EXPECT_EQ(firstShown(), codeOf(101 - 2 * page));
    click(*screen, u"top_2");
    clickCell(grid(), 2, 1);
    EXPECT_TRUE(screen->isReleased());
    EXPECT_EQ(screen->answer().text(), u"P0003 ");
}

TEST_F(PickList, ScrollsWithoutLeavingTheCurrentRow) {
    open(500);
    QScrollBar& bar = *grid().verticalScrollBar();
    products->seek(codeOf(4));
    turnWheel(2);
    // A notch moves the view by three rows, so two bring P0007 to the top while P0004 stays
    // current.
    EXPECT_EQ(firstShown(), codeOf(7));
    bar.setSliderPosition(250);
    // The bar counts rows from 0, so position 250 shows P0251 first.
    EXPECT_EQ(firstShown(), codeOf(251));
    // 200 notches would be 600 rows, more than the table has, so the view has to stop with P0500
    // on its last line.
    turnWheel(200);
    EXPECT_EQ(bar.value(), bar.maximum());
    EXPECT_EQ(grid().cellText(grid().lineCount() - 1, 0), codeOf(500));
    EXPECT_EQ(current(), codeOf(4));

    products->seek(codeOf(20));
    grid().refresh();
    // The line on which refresh puts the current row is left open. If it is 5, the first row is
    // P0015 and one notch later P0018. value() throws if the current row is not on view.
    const int line = grid().activeLine().value();
    EXPECT_EQ(firstShown(), codeOf(20 - line));
    turnWheel(1);
    EXPECT_EQ(firstShown(), codeOf(23 - line));
}

TEST_F(PickList, PicksByKeyboardAndDoubleClick) {
    open(30);
    // A click now only chooses the row, and the list stays open for the keys.
    screen->picksOnClick = false;
    clickCell(grid(), 0, 0);
    // Twelve steps down from P0001 reach P0013. The active line must then be the last one, which
    // asks for a page of at most 13 lines.
    for (int row = 0; row < 12; ++row) press(*screen, Qt::Key_Down);
    EXPECT_EQ(grid().activeLine(), grid().lineCount() - 1);
    ASSERT_FALSE(screen->isReleased());
    press(*screen, Qt::Key_Return);
    EXPECT_EQ(screen->answer(), codeOf(13));
    QTest::mouseDClick(grid().viewport(), Qt::LeftButton, {}, grid().cellRect(0, 2).center());
    EXPECT_EQ(screen->answer(), firstShown());
}

TEST_F(PickList, AnEmptyListAnswersBlanksAndEachCancelItsOwnWord) {
    open(0);
    for (const QStringView button : {u"top_2", u"next_2", u"back_2", u"bottom_2", u"ok"}) click(*screen, button);
    EXPECT_EQ(screen->answer().text(), QString(6, u' '));
    member<QAbstractButton>(*screen, u"command2").click();
    EXPECT_EQ(screen->answer(), u"NOSHOW");
    member<QAbstractButton>(*screen, u"del").click();
    EXPECT_EQ(screen->answer().text(), u"");
}

TEST_F(PickList, ShowingARowThatWaitsInItsBufferDoesNotWriteIt) {
    open(30);
    products->setBuffering(Buffering::row);
    products->set(u"goodname", u"waiting");
    grid().refresh();
    turnWheel(1);
    EXPECT_EQ(grid().cellText(0, 1), u"waiting");
    EXPECT_TRUE(products->isModified());
}

class DetailGrid : public WorkstationTest {
protected:
    // recordCount() is read before the append, so the lines are numbered from 1. The dates are
    // left empty, and the field no has no column.
    void open(const QStringList& names) {
        Cursor& lines = context.workspace().adopt(
            u"lines"_s, memoryCursor(parseFields(u"name C(6), due D, line_no N(3,0), no N(3,0), remark M")));
        for (const QString& name : names)
            lines.append({{u"name", name}, {u"line_no", lines.recordCount() + 1}, {u"remark", u"m"}});
        lines.top();
        browse->pbrowmark = u"110"_s;
        browse->setSource(lines,
                          {{u"name"_s, u"品名"}, {u"due"_s, u"日期"}, {u"line_no"_s, u"序"}, {u"remark"_s, u"備註"}});
        screen.body().addWidget(browse);
        openScreen(screen);
    }

    QStringList shown() const { return linesOf(*browse->grid1); }

    stdforms screen{context, u"details"};
    // Its initializer uses screen, which must therefore stay declared above it.
    xbrowse* browse = new xbrowse(screen);
};

TEST_F(DetailGrid, InsertsDeletesAndCopiesLinesAndNumbersThem) {
    screen.pcondflag = EditState::editing;
    open({u"a"_s, u"b"_s, u"c"_s});
    click(screen, u"scmdbtn3");
    // The copy takes the name of the current row and the next number, but not the remark.
    EXPECT_THAT(shown(), ElementsAre(u"a||1|m", u"b||2|m", u"c||3|m", u"a||4|"));
    clickCell(*browse->grid1, 0, 0);
    click(screen, u"scmdbtn2");
    click(screen, u"scmdbtn1");
    type(screen, u"new");
    press(screen, Qt::Key_Down);
    // Line a is deleted and the new line goes in after b, so it gets 2 while c and the copy of a
    // have 3 and 4.
    EXPECT_THAT(shown(), ElementsAre(u"b||1|m", u"new||2|", u"c||3|m", u"a||4|"));

    context.setMark(marks::renumberAfterDelete, u"1"_s);
    click(screen, u"scmdbtn2");
    // With this mark at "1" the delete leaves the other numbers alone: c goes, and the last line
    // keeps its 4.
    EXPECT_THAT(shown(), ElementsAre(u"b||1|m", u"new||2|", u"a||4|"));
    EXPECT_EQ(browse->pactiverow, 2);
}

TEST_F(DetailGrid, OnlyEditingAddsARowAndARefusedCellIsNotLeft) {
    open({});
    press(screen, Qt::Key_Down);
    click(screen, u"scmdbtn3");
    EXPECT_EQ(browse->grid1->lineCount(), 0);

    screen.setFocus();
    screen.pcondflag = EditState::adding;
    press(screen, Qt::Key_F6);
    // Four characters are typed but three are kept, since each counts as two in the six of name.
    // The month 13 is no date, so Down brings one message and the cursor stays in the cell for the
    // second try.
    type(screen, u"許功蓋許\t113.13.01");
    press(screen, Qt::Key_Down);
    EXPECT_EQ(messages.take().size(), 1);
    type(screen, u"113.01.05\nnote\n");
    // Enter goes from the date past the number to the remark, and from there to a new blank row.
    // The number stays 0.
    EXPECT_THAT(shown(), ElementsAre(u"許功蓋|113.01.05|0|note", u"||0|"));
    EXPECT_EQ(screen.pobjname, u"Form1.xbrowse1.Grid1.Column1.Text1");
    clickCell(*browse->grid1, 0, 2);
    EXPECT_EQ(screen.pobjname, u"");
}

// Value() stores a null. It shows as nothing at first and as ".NULL." once that text is set and
// the grid refreshed, in the text column and the number column alike.
TEST_F(DetailGrid, AFieldWithoutAValueShowsAsTheStartChose) {
    Cursor& lines = context.workspace().adopt(u"lines"_s, memoryCursor(parseFields(u"name C(6) NULL, no N(3,0) NULL")));
    lines.append({{u"name", u"a"}, {u"no", Value()}});
    lines.append({{u"name", Value()}, {u"no", 2}});
    lines.top();
    browse->setSource(lines, {{u"name"_s, u"品名"}, {u"no"_s, u"序"}});
    screen.body().addWidget(browse);
    openScreen(screen);
    EXPECT_THAT(shown(), ElementsAre(u"a|", u"|2"));

    context.setNullText(u".NULL."_s);
    browse->grid1->refresh();
    EXPECT_THAT(shown(), ElementsAre(u"a|.NULL.", u".NULL.|2"));
}

}  // namespace
}  // namespace qm
