/*
 * Touches the goods buttons of the ordering screen and checks what reaches the order: its lines,
 * the counters in its header, the screen's boxes and the customer displays. The fixture fills the
 * menu tables and opens the menu, so a test sets its marks, promotions and dialog answers and then
 * calls order(). Dialogs are replaced by functions that answer through the shared variables the
 * button code reads afterwards, with lRet telling whether the choice was confirmed. Expected lines
 * are written as the named fields joined by bars.
 */
#include <QTest>

#include "ordering/order/marks.h"
#include "platform/values/big5.h"
#include "restaurant_fixture.h"
#include "support/screen_driver.h"

namespace qm::ordering {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;

// The five promotion tables are created with this one list of fields, so that promote() can add a
// row to whichever of them a test names.
constexpr QStringView promotionFields =
    u"tsmno C(10), gpkno I, gsize C(20), begdate D, enddate D, beghour I, begmin I, endhour I, endmin I, "
    u"promprice N(14,4), promdis N(6,2), day1 I, day2 I, day3 I, day4 I, day5 I, day6 I, day7 I, day8 I, day9 I, "
    u"day10 I, tsmno2 C(10), gpkno2 I, tradeqty N(14,4), tradeqty2 N(14,4), dstype I, setamo N(14,4), promno C(10), "
    u"line_no I, bommark I";

constexpr Mark memberDiscount{MarkString::eighth, 317};
constexpr Mark timedSale{MarkString::eighth, 362};
constexpr Mark timedPromotion{MarkString::eighth, 363};
constexpr Mark quantityPromotion{MarkString::eighth, 364};
constexpr Mark amountPromotion{MarkString::eighth, 365};
constexpr Mark combinationPromotion{MarkString::eighth, 366};
constexpr Mark noDiscountFlags{MarkString::third, 381};

/// The menu M1 with its kind 7: noodles N at 100 (flavours), the set meal S at 150, the drink D at 35 and the cake C
/// at 60. The order's grid line keys and amounts have two decimals.
class GoodsButtons : public testing::TestWithParam<Source::Mode>, public Restaurant {
protected:
    // The rows come first and the touch on the menu button last, because that touch opens the menu
    // whose goods buttons order() needs. Changes a test makes to the tables later are made with
    // the menu already open.
    GoodsButtons() : Restaurant(GetParam()) {
        addMenu(u"M1", u"午餐");
        addKind(u"M1", 7, u"麵食");
        addGoods(u"M1", 7, 1, u"N", u"牛肉麵", 100, {{u"tstqty", 2}, {u"cost", 40}});
        addGoods(u"M1", 7, 2, u"S", u"套餐", 150, {{u"pakmark", 1}, {u"pakqty", 1}, {u"kbmark", 0}});
        addGoods(u"M1", 7, 3, u"D", u"紅茶", 35);
        addGoods(u"M1", 7, 4, u"C", u"蛋糕", 60, {{u"notdis", 1}});
        // Only the noodles are in the goods master. Its cost of 30 differs from the 40 of the menu
        // row, so the cost on an order line tells which of the two was used.
        add(tables::goods, {{u"goodno", u"N"}, {u"listprice", 100}, {u"cost", 30}});
        table(tables::goodsSetMealGroups, u"tsmno C(10), kpkno I, gpkno I, gtstno C(20), pkname C(40), line_no I",
              {{{u"tsmno", u"M1"}, {u"kpkno", 7}, {u"gpkno", 2}, {u"gtstno", u"MAIN"}, {u"pkname", u"主餐"}}});
        // The numbers of the two items run against their line_no: the ribs have pkno 2 but line_no
        // 1. This lets a test see that attached lines follow line_no and not pkno.
        table(tables::setMealItems,
              u"gtstno C(20), pkno I, line_no I, pkgoodname C(60), goodno C(20), dflag I, addprice N(14,4), "
              u"oneflag I, maxflag I, qtyflag I, bbackcolor I, gfontname C(40), gfontcolor I",
              {{{u"gtstno", u"MAIN"}, {u"pkno", 1}, {u"line_no", 2}, {u"pkgoodname", u"雞腿"}, {u"goodno", u"L"}},
               {{u"gtstno", u"MAIN"}, {u"pkno", 2}, {u"line_no", 1}, {u"pkgoodname", u"排骨"}, {u"goodno", u"P"}}});
        table(tables::holidays, u"holdate D");
        for (const Table& kind : {tables::timedSales, tables::menuPromotions, tables::menuGifts,
                                  tables::amountPromotions, tables::combinations})
            table(kind, promotionFields);
        touch(host.member<QWidget>(u"menuctn.mbtn1"));
    }

    void order(int button) { touch(host.member<QWidget>(numbered(u"goodctn.gbtn", button))); }

    /// A promotion of goods entry `entry` that runs all day today.
    void promote(const Table& kind, int entry, const Row& terms) {
        // These are defaults: the terms are written over them afterwards, so a test can shorten
        // the day, for instance to an end at 9:40, by passing endhour 9 and endmin 40.
        Row row{{u"tsmno", u"M1"}, {u"gpkno", entry}, {u"begdate", now.date()}, {u"enddate", now.date()},
                {u"beghour", 0},   {u"endhour", 23},  {u"endmin", 59}};
        for (const auto& [field, value] : terms) row.set(field, value);
        add(kind, row);
    }

    /// The partner in place `place` of the combination P1 of goods entry `entry`: `offered` of entry `partner` on
    /// `terms`. The first partner's row runs today and asks for one of the entry; the others only list their partners.
    void combine(int entry, int place, int partner, int offered, const Row& terms) {
        Row row{
            {u"promno", u"P1"}, {u"tsmno2", u"M1"}, {u"gpkno2", partner}, {u"tradeqty2", offered}, {u"line_no", place}};
        for (const auto& [field, value] : terms) row.set(field, value);
        // Only the row in place 1 goes through promote(), which gives it the dates and hours, and
        // it carries the quantity of the entry itself. The other rows get just the menu and the
        // entry they belong to.
        if (place == 1) {
            row.set(u"tradeqty", 1);
            return promote(tables::combinations, entry, row);
        }
        row.set(u"tsmno", u"M1");
        row.set(u"gpkno", entry);
        add(tables::combinations, row);
    }

    /// The size and flavour dialog, answering with flavours that add 10 and 5.
    void chooseFlavours(bool confirmed = true) {
        // A choice is written as a comma, the group's code padded with blanks and the item's
        // number at the right. The added price is given apart from the text: 10 and 5 make 15, so
        // noodles at 100 come to 115. The answer is set even when the dialog is not confirmed, so
        // that a test can see it being ignored.
        dialog(u"tsbomadd1", [this, confirmed](const Values& arguments) {
            opened << u"tsbomadd1 "_s + arguments[4].toString().trimmed() + u' ' + arguments[6].toString();
            setVariable(u"lcOmemo", u",SPICY                        1,ONION                        2"_s);
            setVariable(u"lcOmemon", u"小辣,加蔥(+5)"_s);
            setVariable(u"lnOaddprice", 15);
            setVariable(u"lRet", confirmed);
        });
    }

    // Here a quantity follows the item's number: 2 for the first item and 0 for the second. The
    // added price of 20 takes the set meal from 150 to 170.
    void chooseSetMeal(bool confirmed = true) {
        dialog(u"tsbomadd2", [this, confirmed](const Values&) {
            opened << u"tsbomadd2"_s;
            setVariable(u"lcPmemo", u",MAIN                         1    2,MAIN                         2    0"_s);
            setVariable(u"lcPmemon", u"雞腿(+20),排骨"_s);
            setVariable(u"lnPaddprice", 20);
            setVariable(u"lRet", confirmed);
        });
    }

    // The dialogs opened so far, in the order in which the touches opened them.
    QStringList opened;
};
IN_BOTH_MODES(GoodsButtons);

TEST_P(GoodsButtons, AWholeOrderGoesThroughByTouch) {
    set(marks::customerOutput, u"2");
    set(marks::restaurantScreenRows, u"1");
    makeSecondScreenFiles();
    host.setBox(members::invoiceKind, u"三聯"_s);
    chooseFlavours();
    chooseSetMeal();
    enter({{u"goodno", u"X"}, {u"goodname2", u"服務費"}, {u"tradeqty", 1}, {u"saleprice", 10}});
    enter({{u"goodno", u"Y"}, {u"goodname2", u"折讓"}, {u"okind", u"折"}, {u"tradeqty", 1}, {u"saleprice", -5}});

    order(1);
    order(2);
    order(3);
    EXPECT_THAT(opened, ElementsAre(u"tsbomadd1 M1 0", u"tsbomadd2"));
    // pkno is the key of the line and bpkno that of the touched item. The attached lines have keys
    // of their own, 5 and 6, but share bpkno 2 with their set meal. The cost of 40 is that of the
    // menu row, not the 30 of the goods master.
    EXPECT_THAT(
        lines(u"line_no pkno bpkno goodname2 goodno tradeqty saleprice2 saleprice cost okind rem tsgno"),
        ElementsAre(u"1|1|0|服務費|X|1|0|10|0|||0", u"2|2|0|折讓|Y|1|0|-5|0|折||0",
                    u"3|3|1|牛肉麵|N|1|100|115|40||/小辣,加蔥(+5)|1",
                    u"4|4|2|套餐|S|1|150|170|0|||2",  // at the button's price, which the goods master lacks
                    u"5|5|2|-排骨|P|1|0|0|0|附||2", u"6|6|2|-雞腿|L|2|0|0|0|附||2", u"7|7|3|紅茶|D|1|35|35|0|||3"));
    // Seven lines took a pkno, but only the three touched items took a bpkno.
    EXPECT_EQ(fieldsOf(header(), u"imaxno bmaxno"), u"7|3");
    // Positions count from 0, so at(2) is the noodles' line, the third one.
    EXPECT_EQ(lines(u"oaddpri omemo").at(2), u"15|,SPICY                        1,ONION                        2");
    EXPECT_EQ(lines(u"paddpri pgrem pmemo tradeqty2").at(3),
              u"20|雞腿(+20),排骨|"
              u",MAIN                         1    2"
              u",MAIN                         2    0|0");
    // The attached lines in the order of the items, each with its quantity and key; a quantity of 0 counts as 1
    EXPECT_EQ(lines(u"paddpri pgrem pmemo tradeqty2").at(4), u"0||MAIN                         2|1");
    EXPECT_EQ(lines(u"pmemo tradeqty2").at(5), u"MAIN                         1|2");
    // 10 - 5 + 115 + 170 + 35 = 325, and 5 percent of it
    EXPECT_EQ(boxes(u"stextbox1 stextbox10 stextbox8 stextbox5 getkey6.text1 stextbox4 getkey7.text1 stextbox3"),
              u"紅茶|1|7|3|325|-5|0|341.25");
    // The two lines entered beforehand are missing here, while the count of 7 and the total below
    // do include them.
    EXPECT_THAT(
        secondScreen(u"scr2_datai", u"pkno bpkno goodname2 tradeqty saleprice"),
        ElementsAre(u"3|1|牛肉麵|1|115", u"4|2|套餐|1|170", u"5|2|-排骨|1|0", u"6|2|-雞腿|2|0", u"7|3|紅茶|1|35"));
    EXPECT_THAT(secondScreen(u"Scr2_data", u"scr_line1 scr_line2 itemcount tamount"),
                ElementsAre(u"紅茶|1.00 X 35.00=35.00|7|341.25"));
    EXPECT_THAT(messages.take(), IsEmpty());
    screenshot(screen, u"restaurant-order"_s);
}

TEST_P(GoodsButtons, ThePoleDisplayShowsTheLineAndTheTotal) {
    set(marks::customerOutput, u"1");
    set(marks::restaurantPoleType, u"0");
    set(marks::restaurantPoleMode, u"0");
    order(3);
    // One drink at 35 is both the line and the whole order, so the two amounts agree.
    EXPECT_EQ(pole.received(), big5::encode(u"\f紅茶            X 1.00   35.00小計:                    35.00"));
    set(marks::restaurantPoleType, u"1");
    set(marks::restaurantPoleWidth, u"20");
    // The new marks hold from the next touch on, with the menu still open. The cake's 60 and the
    // total of 35 + 60 = 95 each fill 20 columns, the width set above.
    order(4);
    EXPECT_EQ(pole.received(), big5::encode(u"\fPRICE:         60.00TOTAL:         95.00"));
}

TEST_P(GoodsButtons, TheEscapeDisplayShowsThePriceOrTheTotalWithTheTaxAsTheHostHoldsIt) {
    set(marks::customerOutput, u"1");
    set(marks::restaurantPoleType, u"2");
    set(marks::escapeShows, u"0");
    host.setBox(members::invoiceKind, u"二聯"_s);
    host.setBox(members::tax, 5);
    order(3);
    EXPECT_EQ(escapePole.received(), "\033QA35.00\r\033s1");
    set(marks::escapeShows, u"1");
    order(4);
    // The total takes in the tax box: 35 + 60 + 5 = 100. The frame now ends in s2 where the price
    // had s1.
    EXPECT_EQ(escapePole.received(), "\033QA100.00\r\033s2");
    EXPECT_EQ(boxes(u"getkey6.text1 getkey7.text1 stextbox3"), u"95|5|100");
    EXPECT_TRUE(pole.received().isEmpty());
}

TEST_P(GoodsButtons, ALineThatTheHostWroteWithoutAKeyTakesTheNextOne) {
    // This line comes without a pkno, as a line does when the host has written it past the
    // buttons.
    lineCursor().append({{u"goodname2", u"服務費"}, {u"tradeqty", 1}, {u"saleprice", 10}, {u"line_no", 1}});
    order(3);
    // The drink takes key 1, and the line without a key gets 2 after it. The order of the lines
    // stays as it was, so line_no and pkno run crosswise here.
    EXPECT_THAT(lines(u"line_no pkno goodname2"), ElementsAre(u"1|2|服務費", u"2|1|紅茶"));
    EXPECT_EQ(fieldsOf(header(), u"imaxno bmaxno"), u"2|1");
    EXPECT_EQ(boxes(u"stextbox8 getkey6.text1"), u"2|45");
}

TEST_P(GoodsButtons, NothingIsOrderedWhenADialogIsClosedOrTheItemStopped) {
    // Both answers set their choices and prices but leave lRet false, which must be enough to keep
    // lines and counters untouched.
    chooseFlavours(false);
    chooseSetMeal(false);
    order(1);
    order(2);
    EXPECT_THAT(lines(u"goodno"), IsEmpty());
    EXPECT_EQ(fieldsOf(header(), u"imaxno bmaxno"), u"0|0");

    // The row changes after the menu was opened, so the refusal shows that the touch reads the row
    // again and does not rely on what the menu loaded.
    host.source().update(tables::menuGoods, {{u"stopmark", 1}}, {{u"pkno", 3}});
    order(3);
    EXPECT_THAT(messages.take(), ElementsAre(u"此商品已停售"));
    EXPECT_THAT(lines(u"goodno"), IsEmpty());
}

TEST_P(GoodsButtons, AMobileStationOpensTheMobileDialogsAtTheCorner) {
    setVariable(u"_xMobilemark", 1);
    // The inner function copies the choices, since the Row handed in is a temporary that is gone
    // by the time a touch opens the dialog. It notes the name with all the arguments, so that
    // their number and order are checked too.
    const auto answer = [this](QStringView name, const Row& choices) {
        dialog(name, [this, name, choices](const Values& arguments) {
            QStringList values;
            for (const Value& value : arguments) values << trim(value.toString());
            opened << name.toString() + u' ' + values.join(u' ');
            for (const auto& [variable, value] : choices) setVariable(variable, value);
            setVariable(u"lRet", true);
        });
    };
    answer(u"mtsbomadd1", {{u"lcOmemo", u",SPICY                        1"_s}, {u"lcOmemon", u"小辣"_s}});
    answer(u"mtsbomadd2", {{u"lcPmemo", u",MAIN                         1    1"_s}, {u"lcPmemon", u"雞腿"_s}});
    order(1);
    order(2);
    // The first two arguments are the corner, 0 and 0. Then come kind 7, the goods entry and the
    // menu. The flavour dialog gets one argument more than the set meal's.
    EXPECT_THAT(opened, ElementsAre(u"mtsbomadd1 0 0 7 1 M1 1 0", u"mtsbomadd2 0 0 7 2 M1 1"));
    EXPECT_THAT(lines(u"goodname2 orem pgrem"), ElementsAre(u"牛肉麵|小辣|", u"套餐||雞腿", u"-雞腿||"));
}

TEST_P(GoodsButtons, AMemberPaysLessButForTheGoodsThatTakeNoDiscount) {
    add(tables::customers, {{u"ctmno", u"VIP"}, {u"discrate", 90}});
    host.setBox(members::customer, u"VIP"_s);
    set(memberDiscount);
    set(noDiscountFlags);
    order(3);
    order(4);
    set(noDiscountFlags, u"0");
    order(4);
    // At 90 percent the drink falls from 35 to 31.5. The cake is marked notdis and keeps its 60 as
    // long as the flags are heeded; with their mark at 0 it is discounted as well, to 54.
    EXPECT_THAT(lines(u"goodno saleprice2 saleprice notdis"), ElementsAre(u"D|35|31.5|0", u"C|60|60|1", u"C|60|54|0"));
}

TEST_P(GoodsButtons, AMenuRowThatAsksForTheQuantityOpensTheKeyboardOnTheNewLine) {
    host.source().update(tables::menuGoods, {{u"kbmark", 1}}, {{u"pkno", 3}});
    // The cake's row does not ask for a quantity, so the one click must come from the drink
    // touched after it.
    order(4);
    order(3);
    EXPECT_THAT(screen.clicks, ElementsAre(u"shape7"));
    // The keyboard works on the current line, so the cursor has to stand on the drink that was
    // just added.
    EXPECT_EQ(lineCursor().text(u"goodno"), u"D");
    setVariable(u"_xMobilemark", 1);
    // The list still holds the one earlier click: on a mobile station the same touch opens no
    // keyboard.
    order(3);
    EXPECT_THAT(screen.clicks, ElementsAre(u"shape7"));
}

TEST_P(GoodsButtons, TimedSalesAndTimedPromotionsPriceOrRefuseTheItem) {
    set(timedSale);
    set(timedPromotion);
    set(marks::customerOutput, u"2");
    set(marks::restaurantScreenRows, u"1");
    makeSecondScreenFiles();
    chooseFlavours();
    // Both reductions apply to the noodles, one after the other: 100 becomes 90 and then 81. The
    // flavours' 15 are added afterwards at their full price, which gives 96.
    promote(tables::timedSales, 1, {{u"promdis", 90}});
    promote(tables::menuPromotions, 1, {{u"promdis", 90}, {u"day5", 1}});
    order(1);
    // A sale that ended at 9:40 refuses the drink; a promotion of Mondays only, that refuses on other days, the cake
    promote(tables::timedSales, 3, {{u"endhour", 9}, {u"endmin", 40}});
    promote(tables::menuPromotions, 4, {{u"day1", 1}, {u"day10", 1}});
    order(3);
    order(4);
    EXPECT_THAT(lines(u"goodno saleprice2 saleprice okind"), ElementsAre(u"N|81|96|促"));
    EXPECT_THAT(messages.take(), ElementsAre(u"此商品為限時銷售", u"此商品為限時促銷"));
    // The two refused touches have used up numbers 2 and 3 although they left no line, so later
    // keys may have gaps.
    EXPECT_EQ(fieldsOf(header(), u"imaxno bmaxno"), u"3|3");
    EXPECT_EQ(boxes(u"getkey6.text1 stextbox1"), u"96|牛肉麵");
    // The refused items were already written to the customer's screen and stay there as rows with
    // delmark 1.
    EXPECT_THAT(secondScreen(u"scr2_datai", u"pkno goodname2 delmark"),
                ElementsAre(u"1|牛肉麵|0", u"2|紅茶|1", u"3|蛋糕|1"))
        << "the customer's screen shows only what was sold";
}

TEST_P(GoodsButtons, AFullAmountPromotionCountsTheRestOfTheOrder) {
    set(amountPromotion);
    promote(tables::amountPromotions, 3, {{u"dstype", 2}, {u"setamo", 100}, {u"promprice", 20}});
    // At 99 the rest of the order is one short of the 100 needed. The drink's own 35 does not
    // count, or the first touch would already have the lower price.
    enter({{u"goodno", u"X"}, {u"tradeqty", 1}, {u"saleprice", 99}});
    order(3);
    enter({{u"goodno", u"Z"}, {u"tradeqty", 1}, {u"saleprice", 100}, {u"okind", u"刪"}});
    // Now the line at 99 and the first drink make 134, so the promotion's price of 20 applies even
    // without the deleted line.
    order(3);
    EXPECT_THAT(lines(u"goodno saleprice okind"), ElementsAre(u"X|99|", u"D|35|", u"Z|100|刪", u"D|20|促"));
}

TEST_P(GoodsButtons, AGiftIsOfferedOnceEnoughIsOrdered) {
    set(quantityPromotion);
    setDecimals(0, 0, 0);
    // Two drinks earn one cake at half its price, 30 instead of 60.
    promote(tables::menuGifts, 3,
            {{u"tsmno2", u"M1"}, {u"gpkno2", 4}, {u"tradeqty", 2}, {u"tradeqty2", 1}, {u"promdis", 50}});
    QStringList offers;
    dialog(u"getitemg", [&](const Values&) {
        offers << fieldsOf(Row{{u"a", variable(u"lcRet_goodname")},
                               {u"b", variable(u"lnMaxqty")},
                               {u"c", variable(u"lnTot_tsqty")},
                               {u"d", variable(u"lnRet_listprice")}},
                           u"a b c d");
        setVariable(u"lnRet_ok", 1);
    });
    order(3);
    order(3);
    order(3);
    // One offer for three touches: the first drink is too few, the second completes the pair, and
    // the third finds that pair used up. gnote15 is Y on the lines that were counted, and the
    // third drink's line is left without it.
    EXPECT_THAT(offers, ElementsAre(u"蛋糕|1|2|60"));
    EXPECT_THAT(lines(u"line_no bpkno goodno tradeqty saleprice okind gnote15"),
                ElementsAre(u"1|1|D|1|35||Y", u"2|2|D|1|35||Y", u"3|3|C|1|30|促|Y", u"4|4|D|1|35||"));
}

TEST_P(GoodsButtons, ACombinationOffersItsPartnersFromAList) {
    set(combinationPromotion);
    combine(3, 1, 4, 2, {{u"promdis", 50}});
    combine(3, 2, 1, 1, {{u"promprice", 70}});
    QStringList listed;
    dialog(u"gettsmenui2", [&](const Values& arguments) {
        // The dialog is handed the name of a cursor, not its rows. It answers by setting chkmark
        // in that cursor, which the button code reads once the dialog has returned.
        Cursor& list = context.workspace()[arguments.at(1).text()];
        list.forEach([&] { listed << fieldsOf(list, u"goodname2 saleprice promprice selqty"); });
        // Back to the first row after the walk, so that the mark lands on the cake and the noodles
        // stay unchosen.
        list.top();
        list.set(u"chkmark", 1);
    });
    order(3);
    EXPECT_THAT(listed, ElementsAre(u"蛋糕|60|30|2", u"牛肉麵|100|70|1"));
    EXPECT_THAT(lines(u"line_no bpkno goodname2 tradeqty saleprice okind gnote15 tsgno"),
                ElementsAre(u"1|1|紅茶|1|35||Y|3", u"2|2|蛋糕|2|30|促||4"));
}

TEST_P(GoodsButtons, AnEmptyChoiceOrASizeIsOrderedAtItsPriceAndASetMealWithoutGroupsNotAtAll) {
    // A set meal that counts no groups has nothing to choose from, and the touch leaves no line.
    host.source().update(tables::menuGoods, {{u"pakqty", 0}}, {{u"pkno", 2}});
    order(2);
    EXPECT_THAT(lines(u"goodno"), IsEmpty());

    // The answer refers to this row and reads it anew at each touch, so it has to be set before
    // the touch it is meant for.
    Row size;
    dialog(u"tsbomadd1", [&](const Values&) {
        opened << u"tsbomadd1"_s;
        for (const auto& [name, value] : size) setVariable(name, value);
        setVariable(u"lRet", true);
    });
    order(1);
    // A size without a price of its own leaves the button's 100 in place, while the 130 of the
    // next size replaces it.
    size = {{u"lcSmemo", u"         1"_s}, {u"lcSmemon", u"小碗"_s}, {u"lnSizeprice", 0}};
    order(1);
    size = {{u"lcSmemo", u"         2"_s}, {u"lcSmemon", u"大碗"_s}, {u"lnSizeprice", 130}};
    order(1);
    EXPECT_THAT(opened, ElementsAre(u"tsbomadd1", u"tsbomadd1", u"tsbomadd1"));
    EXPECT_THAT(lines(u"goodno saleprice2 saleprice smemo rem omemo"),
                ElementsAre(u"N|100|100|||", u"N|100|100|         1|小碗|", u"N|130|130|         2|大碗|"));
}

TEST_P(GoodsButtons, ADeclinedGiftLeavesTheLinesToCountAgainAndOffersComeBeforeTheSetMealsLines) {
    set(quantityPromotion);
    promote(tables::menuGifts, 3,
            {{u"tsmno2", u"M1"}, {u"gpkno2", 4}, {u"tradeqty", 2}, {u"tradeqty2", 1}, {u"promprice", 10}});
    bool take = false;
    QStringList counted;
    dialog(u"getitemg", [&](const Values&) {
        counted << fieldsOf(Row{{u"a", variable(u"lnTot_tsqty")}, {u"b", variable(u"lnMaxqty")}}, u"a b");
        setVariable(u"lnRet_ok", take ? 1 : 0);
    });
    order(3);
    order(3);
    take = true;
    order(3);
    // The declined offer marks no line, so the third drink is counted with the first two. Three
    // drinks still earn one cake, as 3 / 2 is rounded down.
    EXPECT_THAT(counted, ElementsAre(u"2|1", u"3|1"));
    EXPECT_THAT(lines(u"line_no pkno bpkno goodname2 saleprice okind gnote15"),
                ElementsAre(u"1|1|1|紅茶|35||Y", u"2|2|2|紅茶|35||Y", u"3|3|3|紅茶|35||Y", u"4|4|4|蛋糕|10|促|Y"));

    // Two partners taken in one touch, each under a key of its own, and then the set meal's own lines
    set(combinationPromotion);
    combine(2, 1, 4, 1, {{u"promprice", 30}});
    combine(2, 2, 3, 2, {{u"promprice", 20}});
    dialog(u"gettsmenui2", [&](const Values& arguments) {
        Cursor& list = context.workspace()[arguments.at(1).text()];
        list.forEach([&] { list.set(u"chkmark", 1); });
    });
    chooseSetMeal();
    order(2);
    // The partners come between the meal and its attached lines. Since they took keys 6 and 7, the
    // attached lines must hold on to the meal's bpkno 5 and not to the newest one.
    EXPECT_THAT(lines(u"line_no pkno bpkno goodname2 tradeqty saleprice okind gnote15").mid(4),
                ElementsAre(u"5|5|5|套餐|1|170||Y", u"6|6|6|蛋糕|1|30|促|", u"7|7|7|紅茶|2|20|促|",
                            u"8|8|5|-排骨|1|0|附|", u"9|9|5|-雞腿|2|0|附|"));
    EXPECT_EQ(fieldsOf(header(), u"imaxno bmaxno"), u"9|7");
}

class ServerGoodsButtons : public testing::Test, public Restaurant {
protected:
    // Bound to server mode, because the test takes a table away on the server itself.
    ServerGoodsButtons() : Restaurant(Source::Mode::server) {
        addMenu(u"M1", u"午餐");
        addKind(u"M1", 7, u"麵食");
        addGoods(u"M1", 7, 1, u"D", u"紅茶", 35);
        touch(host.member<QWidget>(u"menuctn.mbtn1"));
    }
};

TEST_F(ServerGoodsButtons, AServerThatRefusesEndsTheTouchWithItsMessage) {
    // The menu was opened in the constructor, so its buttons are there and the failure comes at
    // the next touch.
    server->run(u"drop table ts_tsmmk"_s);
    touch(host.member<QWidget>(u"goodctn.gbtn1"));
    EXPECT_THAT(messages.take(), ElementsAre(u"通道無法建立,請重新進入系統"));
    touch(host.member<QWidget>(u"menuctn.mbtn1"));
    // The menu button and the goods button word the same failure differently, so the two texts are
    // compared separately.
    EXPECT_THAT(messages.take(), ElementsAre(u"無法建立通道,請重新進入系統"));
    EXPECT_THAT(lines(u"goodno"), IsEmpty());
    // Unlike an item refused by a promotion, a touch that fails on the server uses up no number.
    EXPECT_EQ(header().integer(u"imaxno"), 0);
}

}  // namespace
}  // namespace qm::ordering
