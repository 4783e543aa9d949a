/*
 * Checks two kinds of tile by touching them as a user would. A basket tile puts its goods into the
 * host's numbered pick slots and opens the goods form on a right click if the user's rights allow
 * it. A lending tile opens a form to borrow or to return, then reloads its members from the goods
 * and customer records. The forms are replaced by handlers that record their arguments, so they
 * have to be registered before the touch or click.
 */
#include <QTest>

#include "core/globals.h"
#include "core/mark_store.h"
#include "ordering/tiles/basket_tile.h"
#include "ordering/tiles/lending_tile.h"
#include "ordering/tiles/marks.h"
#include "support/ordering_host.h"
#include "support/screen_driver.h"

namespace qm::ordering {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;

class Basket : public OnLocalTables {
protected:
    /// The taken slots as "slot:code/quantity".
    QStringList slots() {
        QStringList taken;
        for (int slot = 1; slot <= gsobj::slots; ++slot) {
            const QString code = host.property(numbered(u"gtempno", slot)).text();
            const Decimal quantity = host.property(numbered(u"gtempqty", slot)).number();
            // A slot counts as taken if either its code or its quantity is left, so one that was
            // only half cleared shows up in the comparison.
            if (!code.isEmpty() || quantity != 0) taken << u"%1:%2/%3"_s.arg(slot).arg(code, quantity.toString());
        }
        return taken;
    }
    void fill(int slot, QStringView code, int quantity = 1) {
        host.setProperty(numbered(u"gtempno", slot), code.toString());
        host.setProperty(numbered(u"gtempname", slot), u"名"_s + code.toString());
        host.setProperty(numbered(u"gtempqty", slot), quantity);
    }
    void rightClick(QWidget& tile) {
        // Pending layout work has to run first, since the middle of the surface is computed from
        // its current size.
        QCoreApplication::processEvents();
        QWidget* surface = tile.findChild<QWidget*>(u"Shape3"_s);
        const QPoint middle = surface->rect().center();
        QContextMenuEvent event(QContextMenuEvent::Mouse, middle, surface->mapToGlobal(middle));
        QCoreApplication::sendEvent(surface, &event);
    }

    // The tile is set up in the member's initialiser, so it is ready before a test's body starts.
    gsobj& tile = [this]() -> gsobj& {
        gsobj& made = screen.place<gsobj>(u"gsobj1");
        made.pgoodno = u"T1"_s;
        made.pgoodname = u"烏龍茶"_s;
        made.ppath = u"tea.png"_s;
        made.pprice = 35;
        return made;
    }();
};

TEST_F(Basket, ClosesUpThePicksAndAddsTheNewOneLast) {
    fill(2, u"B", 3);
    fill(5, u"E");
    fill(9, u"I");
    // The touch moves the picks from slots 2, 5 and 9 to 1, 2 and 3 in their old order and puts
    // the new one into slot 4.
    touch(tile);
    EXPECT_THAT(slots(), ElementsAre(u"1:B/3", u"2:E/1", u"3:I/1", u"4:T1/1"));
    EXPECT_EQ(host.property(u"gtemppath4").text(), u"tea.png");
    // Touching the same goods again takes another slot instead of raising the quantity.
    touch(tile);
    EXPECT_EQ(slots().last(), u"5:T1/1");

    // Slots 1 to 5 are taken already, so this fills all ten. The next touch must change nothing
    // but show the message.
    for (int slot = 6; slot <= 10; ++slot) fill(slot, u"X");
    const QStringList full = slots();
    touch(tile);
    EXPECT_THAT(messages.take(), ElementsAre(u"選購暫存已滿"));
    EXPECT_EQ(slots(), full);
}

TEST_F(Basket, ARightClickOpensTheGoodsFormWithTheRight) {
    std::vector<Values> opened;
    context.forms().add(u"goods", [&](const Values& arguments) { return opened.push_back(arguments), Value(); });
    set(marks::rightsControl, u"0");
    context.set(_xSoftverno, u"001"_s);
    rightClick(tile);
    set(marks::rightsControl, u"1");
    context.set(_xSoftverno, u"000"_s);
    rightClick(tile);
    EXPECT_THAT(messages.take(), ElementsAre(u"使用權限不足,不可使用此功能"));

    Values rights(12, Value(Values(7, Value(u"0"_s))));
    // Index 10 is the eleventh entry, which matches the 11 that the form gets as its first value
    // below. The click made without rights control passes 12 instead.
    rights[10] = Value(Values(7, Value(u"1111"_s)));
    context.set(_xUr, rights);
    rightClick(tile);
    ASSERT_EQ(opened.size(), 2U);
    EXPECT_EQ(fieldsOf(Row{{u"r", opened[0][0]}, {u"c", opened[0][1]}, {u"g", opened[0][2]}, {u"o", opened[0][3]}},
                       u"r c g o"),
              u"12|7|T1|1");
    EXPECT_EQ(opened[1][0], Value(11));
}

// The goods form reads its rights at the cell of its first two values, as every screen does: the first value is the
// outer index of `_xUr`. The tile asks the same cell, so that what it lets through the form does not refuse.
TEST_F(Basket, AsksTheRightAtTheCellThatTheGoodsFormReads) {
    int opened = 0;
    context.forms().add(u"goods", [&](const Values&) { return ++opened, Value(); });
    set(marks::rightsControl, u"1");
    context.set(_xSoftverno, u"000"_s);
    // Builds a table in which one cell, counted from 1, holds the given rights and all others hold
    // false. The inner list is taken out, changed and put back, as the cells are values.
    const auto rightsWith = [](int outer, int inner, QStringView rights) {
        Values table(60, Value(Values(200, false)));
        Values cells = table[outer - 1].list();
        cells[inner - 1] = rights.toString();
        table[outer - 1] = Value(cells);
        return table;
    };

    context.set(_xUr, rightsWith(11, 7, u"0111111111"));
    // True means refused here: the first digit of the cell is 0.
    EXPECT_TRUE(isgetright(context, 11, 7)) << "the cell that a screen opened with 11 and 7 refuses";
    rightClick(tile);
    // The same numbers in swapped order grant everything, but at a cell that the tile must not
    // look at, so this click is refused too.
    context.set(_xUr, rightsWith(7, 11, u"1111111111"));
    rightClick(tile);
    EXPECT_THAT(messages.take(), ElementsAre(u"使用權限不足,不可使用此功能", u"使用權限不足,不可使用此功能"));
    EXPECT_EQ(opened, 0);

    context.set(_xUr, rightsWith(11, 7, u"1111111111"));
    EXPECT_FALSE(isgetright(context, 11, 7));
    rightClick(tile);
    EXPECT_EQ(opened, 1);
}

TEST_F(Basket, ShowsCodeNameAndPrice) {
    QImage picture(300, 240, QImage::Format_RGB32);
    picture.fill(Qt::darkGreen);
    picture.save(folder.path(u"tea.png"_s));
    for (int i = 2; i <= 8; ++i) {
        gsobj& more = screen.place<gsobj>(numbered(u"gsobj", i));
        more.pgoodno = numbered(u"T", i);
        more.pgoodname = i % 2 ? u"阿里山高山烏龍茶"_s : u"Earl Grey"_s;
        // Tiles 3 and 6 name a picture that does not exist and tile 4 costs nothing, so the image
        // and the price are left out there.
        more.ppath = i % 3 ? u"tea.png"_s : u"gone.png"_s;
        more.pprice = i == 4 ? 0 : 35 * i;
    }
    host.refresh();
    EXPECT_EQ(host.member<QLabel>(u"gsobj1.slabel3").text(), u"$35.00");
    EXPECT_EQ(host.member<QLabel>(u"gsobj4.slabel3").text(), u"");
    EXPECT_FALSE(host.member<QWidget>(u"gsobj3.image1").isVisible());
    screenshot(screen, u"ordering_basket_tiles"_s);
}

class Lending : public OnLocalTables {
protected:
    Lending() {
        table(tables::customers, u"ctmno C(10), ctmname C(40)", {{{u"ctmno", u"M1"}, {u"ctmname", u"林小華"}}});
        add(tables::goods, {{u"goodno", u"BK1"}, {u"goodname", u"三國演義"}});
        // The tile is a member with an initialiser, so it exists before this body runs. refresh()
        // is needed because setting the members does not by itself update what is shown.
        tile.pgoodno = u"BK1"_s;
        tile.pgoodname = u"三國演義"_s;
        tile.prgb = u"200,230,201"_s;
        tile.pgstatus = true;
        tile.refresh();
    }
    QString shown() {
        QStringList names;
        for (const QWidget* member : tile.findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
            if (member->isVisible() && member->objectName() != u"Shape3") names << member->objectName();
        return names.join(u' ');
    }
    /// The form answers `free`, after it has recorded or ended the loan in the goods' record.
    void answer(QStringView form, bool free, const Row& loan = {}) {
        // Loan and answer are captured by value because the handler runs later, when the tile is
        // touched. lChkmark is the variable in which the form leaves whether the goods are free.
        dialog(form, [this, free, loan](const Values& arguments) {
            received = arguments;
            if (!loan.isEmpty()) host.source().update(tables::goods, loan, {{u"goodno", u"BK1"}});
            setVariable(u"lChkmark", free);
        });
    }

    Values received;
    mgobj& tile = screen.place<mgobj>(u"mgobj1");
};

TEST_F(Lending, BorrowsAndReturns) {
    EXPECT_EQ(shown(), u"Slabel1 Stextbox1 Slabel2 Stextbox2");
    EXPECT_TRUE(tile.isOpaque());
    EXPECT_EQ(colourOf(tile.backColor()), QColor(200, 230, 201));

    // The form answers that the goods are still free, so the tile stays as it was.
    answer(u"borrowadd", true);
    touch(tile);
    EXPECT_TRUE(tile.pgstatus) << "a form closed without a loan";

    answer(u"borrowadd", false,
           {{u"ctmno", u"M1"}, {u"btradeno", u"B0001"}, {u"bedate", QDate(2024, 6, 30)}, {u"goodname", u"三國演義上"}});
    touch(tile);
    // Goods that are free have no member yet, so the second argument is empty.
    EXPECT_EQ(received, (Values{u"BK1"_s, QString()}));
    EXPECT_FALSE(tile.pgstatus);
    EXPECT_EQ(shown(), u"Slabel1 Stextbox1 Slabel2 Stextbox2 Slabel3 Stextbox3 Slabel4 Stextbox4");
    EXPECT_FALSE(tile.isOpaque());
    // The name now comes from the goods record, which the form changed, and the member's name from
    // the customer record of M1.
    EXPECT_EQ(boxes(u"mgobj1.stextbox2 mgobj1.stextbox3"), u"三國演義上|M1/林小華");
    // The year is shown in the Minguo calendar: 2024 - 1911 = 113.
    EXPECT_EQ(host.member<stextbox>(u"mgobj1.stextbox4").text(), u"113.06.30");
    EXPECT_EQ(tile.ptradeno, u"B0001");

    answer(u"retboradd", true);
    touch(tile);
    EXPECT_EQ(received, (Values{u"BK1"_s, u"M1"_s, u"B0001"_s}));
    EXPECT_TRUE(tile.pgstatus);
    // A return empties the member, the member's name and the loan's number, but keeps the goods'
    // name as last read.
    EXPECT_EQ(fieldsOf(Row{{u"a", tile.pctmno}, {u"b", tile.pctmname}, {u"c", tile.ptradeno}, {u"d", tile.pgoodname}},
                       u"a b c d"),
              u"|||三國演義上");
    EXPECT_EQ(shown(), u"Slabel1 Stextbox1 Slabel2 Stextbox2");
}

TEST_F(Lending, ALoanOfGoodsWithoutARecordKeepsTheTilesMemberAndNamesIt) {
    // No goods record has this code, so after the form nothing can be read for it. The tile keeps
    // its goods name, member and loan number, but the date is cleared and the member's name is
    // looked up again, which replaces 舊名.
    tile.pgoodno = u"BK9"_s;
    tile.pgoodname = u"紅樓夢"_s;
    tile.pctmno = u"M1"_s;
    tile.pctmname = u"舊名"_s;
    tile.ptradeno = u"B0007"_s;
    tile.pbedate = QDate(2024, 5, 1);
    answer(u"borrowadd", false);
    touch(tile);
    EXPECT_FALSE(tile.pgstatus);
    EXPECT_EQ(fieldsOf(Row{{u"g", tile.pgoodname}, {u"c", tile.pctmno}, {u"n", tile.pctmname}, {u"t", tile.ptradeno}},
                       u"g c n t"),
              u"紅樓夢|M1|林小華|B0007");
    EXPECT_FALSE(tile.pbedate.isValid());

    tile.pgstatus = true;
    tile.pctmno = u"M5"_s;
    touch(tile);
    EXPECT_EQ(boxes(u"mgobj1.stextbox3"), u"M5/") << "a member with no record";
}

TEST_F(Lending, ReadsItsColourAsThreeNumbers) {
    // A part that is not a number as a whole counts as 0, so RGB(1 and 3) are lost and only the 2
    // remains. Values outside 0 to 255 are limited, and missing parts are 0.
    const std::vector<std::pair<QStringView, QColor>> cases{
        {u"255,128,0", QColor(255, 128, 0)},
        {u" 10 , 20 ,30", QColor(10, 20, 30)},
        {u"RGB(1,2,3)", QColor(0, 2, 0)},
        {u"300,-5", QColor(255, 0, 0)},
        {u"", QColor(0, 0, 0)},
    };
    for (const auto& [text, colour] : cases) EXPECT_EQ(colourOfRgb(text), colour) << text.toString().toStdString();
}

TEST_F(Lending, APlainPlaceShowsNoLoan) {
    tile.pshow = true;
    tile.pctmno = u"M9"_s;
    tile.refresh();
    EXPECT_EQ(shown(), u"Slabel1 Stextbox1 Slabel2 Stextbox2");
    EXPECT_FALSE(tile.isOpaque());
    // The member's box is still filled, though it is hidden while pshow is set.
    EXPECT_EQ(boxes(u"mgobj1.stextbox3"), u"M9/");
    // A blank code makes an empty place: nothing is shown and a touch does nothing.
    tile.pgoodno = u" "_s;
    tile.refresh();
    EXPECT_EQ(shown(), u"");
    touch(tile);
    EXPECT_THAT(messages.take(), IsEmpty());

    for (int i = 2; i <= 6; ++i) {
        mgobj& more = screen.place<mgobj>(numbered(u"mgobj", i));
        more.pgoodno = numbered(u"BK", i);
        more.pgoodname = u"哈利波特 第%1集"_s.arg(i);
        more.prgb = i % 2 ? u"255,236,179"_s : u"200,230,201"_s;
        more.pgstatus = i % 2;
        more.pctmno = u"M1"_s;
        more.pctmname = u"林小華"_s;
        more.pbedate = QDate(2024, 7, i);
    }
    screen.place<txtobj>(u"txtobj1");
    host.refresh();
    screenshot(screen, u"ordering_lending_tiles"_s);
}

}  // namespace
}  // namespace qm::ordering
