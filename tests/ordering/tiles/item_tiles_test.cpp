/*
 * Plays the cashier on four kinds of tile and compares what a touch leaves behind: order or rental
 * lines, header totals, boxes on the host form, messages, clicks and the text sent to the pole.
 * Each fixture fills the goods table and places one tile; a test then sets marks, header fields
 * and boxes, calls sell(), and reads the result back as text joined by bars. A mark changed
 * between two sales governs the second one. Lines, header and boxes carry over from sale to sale
 * within a test, so many expected totals include earlier sales.
 */
#include "ordering/tiles/item_tiles.h"

#include "ordering/order/marks.h"
#include "ordering/tiles/marks.h"
#include "platform/values/big5.h"
#include "support/ordering_host.h"
#include "support/screen_driver.h"

namespace qm::ordering {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;

/// A host over the goods A at 100, with the bar code 4710001, and B at 250, tax-free.
class ItemShop : public OrderingHost {
protected:
    explicit ItemShop(Source::Mode mode) : OrderingHost(mode) {
        // The four amounts differ on purpose, so an expected 100, 80, 60 or 55 tells which field a
        // tile took. The bar code lets a test reach A by a second key.
        add(tables::goods, {{u"goodno", u"A"},
                            {u"goodname", u"阿里山烏龍茶"},
                            {u"gbarcode", u"4710001"},
                            {u"listprice", 100},
                            {u"listprice3", 80},
                            {u"cost", 60},
                            {u"scost", 55},
                            {u"stax", 2},
                            {u"unitp", u"天"}});
        add(tables::goods, {{u"goodno", u"B"}, {u"goodname", u"蛋糕"}, {u"listprice", 250}, {u"notaxmk", 1}});
    }

    // Puts a code on the tile and touches it as a user would. The tile keeps the code afterwards,
    // so a test that wants other goods has to pass the code again.
    template <class TileClass>
    void sell(TileClass& tile, QStringView code = u"A") {
        tile.pgoodno = code.toString();
        tile.refresh();
        touch(tile);
    }
};

// Places a thobjtax and asks for two decimals in both foreign amounts. The rounding in the
// expected prices depends on these two variables.
class CurrencyTile : public testing::TestWithParam<Source::Mode>, public ItemShop {
protected:
    CurrencyTile() : ItemShop(GetParam()) {
        setVariable(u"cOpridec", u"2"_s);
        setVariable(u"cOamodec", u"2"_s);
    }
    // Member initialisers run before the constructor body, so the tile is already on the screen
    // when the variables above are set.
    thobjtax& tile = screen.place<thobjtax>(u"thobjtax1");
};
IN_BOTH_MODES(CurrencyTile);

// The foreign price is the local price divided by the rate: 100 / 0.0810 = 1234.567..., kept as
// 1234.57, and 100 / 32 = 3.125, kept as 3.13. A rate of 0 or conversion switched off leaves 100,
// and with currencies off the foreign price is 0 and its text empty.
TEST_P(CurrencyTile, ConvertsAndTaxesTheWorkedExamples) {
    struct Case {
        bool currencies, converts;
        QStringView currency;
        Decimal rate;
        QStringView invoiceKind;
        int receipt;
        QStringView foreignPrice, foreignText, taxAndTotal;
    };
    const std::vector<Case> cases{
        {true, true, u"USD", 0.0810_d, u"應稅", 1, u"1234.57", u"USD$ 1,234.57", u"5|105"},
        {true, true, u" ", 0, u"應稅", 1, u"100", u"NTD$ 100.00", u"5|105"},
        {true, false, u"JPY", 0.2_d, u"應稅", 2, u"100", u"JPY$ 100.00", u"0|100"},
        {true, true, u"USD", 32, u"三聯", 1, u"3.13", u"USD$ 3.13", u"7|107"},
        {false, true, u"USD", 32, u"應稅", 1, u"0", u"", u"5|105"},
    };
    for (const Case& c : cases) {
        lineCursor().removeAll();
        header().set(
            {{u"imaxno", 0}, {u"curtype", c.currency.toString()}, {u"exrate", c.rate}, {u"recptype", c.receipt}});
        set(marks::currencies, c.currencies ? u"1" : u"0");
        set(marks::currencyConversion, c.converts ? u"1" : u"0");
        host.setBox(members::invoiceKind, c.invoiceKind.toString());
        // A stale tax of 7 shows whether the tile writes the box. With 應稅 it is replaced, by 5 for
        // receipt type 1 and by 0 for type 2; with 三聯 it stays, and the total becomes 100 + 7 =
        // 107.
        host.setBox(members::tax, 7);
        host.setBox(u"stextbox2", QString());
        sell(tile);
        const QString shown = c.currency.toString() + u'|' + c.invoiceKind.toString();
        // The foreign price is expected twice, as oprice and as oamount, because a single piece
        // was sold.
        EXPECT_THAT(lines(u"line_no pkno goodno tradeqty saleprice amount stax oprice oamount"),
                    ElementsAre(u"1|1|A|1|100|100|2|%1|%1"_s.arg(c.foreignPrice)))
            << shown.toStdString();
        EXPECT_EQ(boxes(u"getkey6 stextbox2 getkey7 stextbox3"),
                  u"100|"_s + c.foreignText.toString() + u'|' + c.taxAndTotal.toString())
            << shown.toStdString();
    }

    // 2469 / 2 = 1234.5 has one decimal only, so this sale shows that the text is padded to two
    // decimals as well as grouped by thousands.
    add(tables::goods, {{u"goodno", u"U"}, {u"listprice", 2469}});
    lineCursor().removeAll();
    header().set({{u"curtype", u"USD"}, {u"exrate", 2}});
    set(marks::currencies);
    set(marks::currencyConversion);
    sell(tile, u"U");
    EXPECT_EQ(boxes(u"stextbox2"), u"USD$ 1,234.50");
}

TEST_P(CurrencyTile, EveryTouchAddsALineAndTaxesByTheGoods) {
    set(marks::currencyTaxByGoods, u"!");
    set(marks::currencyPole);
    set(marks::currencyPoleType, u"1");
    // The tax here follows the header's rate of 10 percent: the two A make 200 taxable, the
    // tax-free B adds nothing, so the tax is 20 and the total 450 + 20 = 470.
    header().set({{u"taxrate", 10}, {u"recptype", 1}});
    host.setBox(members::invoiceKind, u"應稅"_s);
    host.setBox(members::lineName, u"earlier"_s);
    // A blank code ends the touch early: the header stays the selected cursor, the amount box
    // stays empty and no message appears. An unknown code, tried further down, does give a
    // message.
    sell(tile, u" ");
    EXPECT_EQ(context.workspace().selected(), &header());
    EXPECT_EQ(boxes(u"getkey6 stextbox1"), u"|earlier");

    sell(tile);
    sell(tile, u"4710001");
    sell(tile, u"B");
    sell(tile, u"nothing");
    EXPECT_THAT(messages.take(), ElementsAre(u"無此貨品,請重新輸入"));
    // The bar code finds A again but adds a second line for it, as this tile does not gather equal
    // goods. The unknown code takes no number, so imaxno ends at 3.
    EXPECT_THAT(lines(u"line_no pkno goodno"), ElementsAre(u"1|1|A", u"2|2|A", u"3|3|B"));
    EXPECT_EQ(fieldsOf(header(), u"imaxno taxamount taxamount0"), u"3|200|0");
    EXPECT_EQ(boxes(u"getkey6 getkey7 stextbox3 stextbox1 stextbox8"), u"450|20|470|earlier|");
    EXPECT_TRUE(pole.received().endsWith("\fPRICE:        250.00TOTAL:        470.00"));
}

// Adds P, goods marked as made in steps, whose bill has the steps 2, 5 and 7. M9 has no entry
// among the step names, yet the pick form must still list it. The bill's own specification "old"
// must not reach the form, which starts with blank ones.
class ProcessTile : public testing::TestWithParam<Source::Mode>, public ItemShop {
protected:
    ProcessTile() : ItemShop(GetParam()) {
        add(tables::goods, {{u"goodno", u"P"}, {u"goodname", u"訂製眼鏡"}, {u"listprice", 900}, {u"prmark", 1}});
        table(locally(tables::processBills), u"goodno C(20), mkno C(6), pkno I, mkspec C(60)",
              {{{u"goodno", u"P"}, {u"mkno", u"M1"}, {u"pkno", 2}, {u"mkspec", u"old"}},
               {{u"goodno", u"P"}, {u"mkno", u"M9"}, {u"pkno", 5}},
               {{u"goodno", u"P"}, {u"mkno", u"M2"}, {u"pkno", 7}}});
        // A name of more than 40 bytes reaches the line whole.
        table(locally(tables::processSteps), u"mkno C(6), mkname C(50)",
              {{{u"mkno", u"M1"}, {u"mkname", u"鍍膜"}}, {{u"mkno", u"M2"}, {u"mkname", longName}}});
    }

    /// Chooses the steps with those keys, and gives each its specification.
    void choose(std::vector<int> keys, int confirmed = 1) {
        // The handler runs later, during the touch, so it captures the keys and the answer by
        // value; references to the parameters would dangle by then.
        dialog(u"prbom1", [this, keys, confirmed](const Values&) {
            workTable = variable(u"cTfileprbitem").text();
            // The tile passes the form its work cursor by name in one variable and the table's
            // file name in another. The file name is kept so that a test can check the clean-up.
            Cursor& steps = context.workspace()[variable(u"cTaliasprbitem").text()];
            EXPECT_EQ(steps.count(), 3);
            steps.forEach([&] {
                EXPECT_EQ(steps.text(u"mkspec"), u"");
                if (std::ranges::find(keys, steps.integer(u"pkno")) == keys.end()) return;
                steps.set({{u"chomk", 1}, {u"mkspec", u"spec%1"_s.arg(steps.integer(u"pkno"))}});
            });
            EXPECT_EQ(fieldsOf(Row{{u"q", variable(u"lnTradeqty")}, {u"c", variable(u"lnCancelmk")}}, u"q c"), u"1|0");
            // These variables are the form's whole answer: whether it was confirmed, the quantity
            // and price of the main line, and the text for pklist2. With confirmed at 0 the other
            // three are still set, and the tile has to ignore them.
            setVariable(u"lnCancelmk", confirmed);
            setVariable(u"lnPrtradeqty", 2);
            setVariable(u"lnPramount", 950);
            setVariable(u"lcPklist2", u"9,"_s);
        });
    }

    // The 22 characters take 44 bytes in Big5, above the 40 in question and within the C(50)
    // field. Being a member with an initialiser, the name is ready when the constructor body puts
    // it in the table.
    const QString longName = u"抗藍光多層鍍膜加硬處理超薄非球面鏡片加工服務"_s;
    QString workTable;
    thobjpr& tile = screen.place<thobjpr>(u"thobjpr1");
};
IN_BOTH_MODES(ProcessTile);

TEST_P(ProcessTile, AProcessItemBringsTheChosenStepsAsOneGroup) {
    set(marks::processChangeLine);
    set(marks::processPole);
    set(marks::processPoleType, u"0");
    host.setBox(members::invoiceKind, u"三聯"_s);
    // An earlier line numbered 5 and a bmaxno of 3 show two things: the touch renumbers the lines
    // from 1, and the new group takes number 4.
    enter({{u"goodno", u"A"}, {u"tradeqty", 1}, {u"saleprice", 100}, {u"line_no", 5}});
    header().set(u"bmaxno", 3);
    // The keys are given as 7, 2, but pklist1 reads "2,7," because the steps are gathered in the
    // order of the cursor.
    choose({7, 2});
    sell(tile, u"P");

    // The main line and its steps share bpkno 4. The steps take the form's quantity of 2 at price
    // 0, so the price of 950 is charged on the main line alone.
    EXPECT_THAT(lines(u"line_no pkno bpkno goodno goodname2 tradeqty saleprice okind rem pklist1 pklist2"),
                ElementsAre(u"1|1|0|A||1|100||||", u"2|2|4|P||2|950|||2,7,|9,", u"3|3|4||-鍍膜|2|0|附|spec2|2,7,|",
                            u"4|4|4||-"_s + longName + u"|2|0|附|spec7|2,7,|"_s));
    // The amount is 100 + 2 * 950 = 2000 and 5 percent tax makes 2100. The quantity is 3, that is
    // 1 + 2, as the 附 lines are left out, though they count among the 4 lines. The name, number
    // and quantity shown belong to the main line, not to the last step written.
    EXPECT_EQ(boxes(u"stextbox8 stextbox9 getkey6 getkey7 stextbox3 stextbox1 stextbox2 stextbox10"),
              u"4|3|2000|100|2100|訂製眼鏡|2|2");
    EXPECT_EQ(fieldsOf(header(), u"imaxno bmaxno"), u"4|4");
    EXPECT_THAT(screen.clicks, IsEmpty()) << "only an ordinary item hands its line on";
    EXPECT_EQ(pole.received().size(), 1 + 30 + 30 + 30);
    // Stops the test if the form never ran: an empty name would turn the next check into one for a
    // file called ".dbf".
    ASSERT_FALSE(workTable.isEmpty());
    EXPECT_FALSE(QFile::exists(context.paths().resolve(workTable + u".dbf"_s)));
}

TEST_P(ProcessTile, AnEmptyPickWritesTheMainLineAloneAndTheTaxFollowsItsSwitch) {
    host.setBox(members::invoiceKind, u"三聯"_s);
    set(marks::processTaxByGoods, u"0");
    sell(tile, u"B");
    sell(tile, u"B");
    EXPECT_EQ(boxes(u"getkey6 getkey7 stextbox3"), u"500|25|525") << "tax-free goods are taxed with the switch off";

    set(marks::processTaxByGoods, u"1");
    // Confirms the form without choosing a step. The main line still takes the form's quantity and
    // price, pklist1 stays empty, and pklist2 keeps the form's text.
    choose({});
    sell(tile, u"P");
    EXPECT_THAT(lines(u"line_no pkno bpkno goodno tradeqty saleprice pklist1 pklist2"),
                ElementsAre(u"1|1|1|B|1|250||", u"2|2|2|B|1|250||", u"3|3|3|P|2|950||9,"));
    // By goods, only P is taxable: 2 * 950 = 1900, taxed 95. The two B still count in the amount,
    // 500 + 1900 = 2400, and so the total is 2495.
    EXPECT_EQ(fieldsOf(header(), u"imaxno bmaxno taxamount taxamount0"), u"3|3|1900|0");
    EXPECT_EQ(boxes(u"stextbox8 stextbox9 getkey6 getkey7 stextbox3"), u"3|4|2400|95|2495");
}

TEST_P(ProcessTile, ACancelledPickLeavesTheOrderAlone) {
    // A step is chosen and a price given, but the answer is 0. No line, no number and no group may
    // be taken, and the amount box keeps its 5.
    choose({2}, 0);
    host.setBox(members::amount, 5);
    sell(tile, u"P");
    EXPECT_THAT(lines(u"goodno"), IsEmpty());
    EXPECT_EQ(fieldsOf(header(), u"imaxno bmaxno"), u"0|0");
    EXPECT_EQ(boxes(u"getkey6"), u"5");
    EXPECT_EQ(context.workspace().selected(), &header());

    int keyed = 0;
    // With the switch on, the touch opens this form instead. The handler sets no answer, so no
    // line is written.
    dialog(u"prbom1k", [&](const Values&) { ++keyed; });
    set(marks::processFormForKeys, u"1");
    sell(tile, u"P");
    EXPECT_EQ(keyed, 1) << "the form for keys";
    EXPECT_THAT(lines(u"goodno"), IsEmpty());
}

TEST_P(ProcessTile, OrdinaryGoodsAddUpAndFollowThePriceRule) {
    set(marks::processAccumulation);
    set(marks::processChangeLine);
    set(marks::processPriceRule, u"1");
    add(tables::customers, {{u"ctmno", u"T3"}, {u"outside", 3}});
    add(tables::customers, {{u"ctmno", u"T7"}, {u"outside", 7}});
    host.setBox(members::customer, u"T3"_s);
    sell(tile);
    // The cup hangs on A through prodno, with 0.5 in gnote15 for each piece. When A goes from 1 to
    // 2, its quantity must follow to 2 * 0.5 = 1.
    enter({{u"goodno", u"CUP"}, {u"okind", u"附"}, {u"prodno", u"A"}, {u"gnote15", u"0.5"}, {u"tradeqty", 0.5_d}});
    sell(tile, u"4710001");
    host.setBox(members::customer, u"T7"_s);
    sell(tile, u"B");
    // T3 buys A at the third price, 80, and T7 gets B at its list price, so the amount is 2 * 80 +
    // 250 = 410. Adding to a line takes no new group number, which is why B gets bpkno 2.
    EXPECT_THAT(lines(u"line_no pkno bpkno goodno tradeqty saleprice cost"),
                ElementsAre(u"1|1|1|A|2|80|60", u"2|2|0|CUP|1|0|0", u"3|3|2|B|1|250|0"));
    EXPECT_EQ(boxes(u"stextbox8 stextbox9 getkey6"), u"3|3|410");
    EXPECT_THAT(screen.clicks, ElementsAre(u"shape9", u"shape9", u"shape9"));
}

// Rentals go to cursors of their own, rent_v and rentitem_v, rather than to the order. They are
// adopted by name, and rent_v starts with one row to hold the totals.
class RentalTile : public testing::Test, public ItemShop {
protected:
    RentalTile() : ItemShop(Source::Mode::local) {
        context.workspace().adopt(u"rent_v"_s, memoryCursor(parseFields(u"imaxno I, taxamount N(14,4)"), {Row()}));
        context.workspace().adopt(
            u"rentitem_v"_s,
            memoryCursor(parseFields(u"line_no N(8,1), goodno C(20), rentqty N(14,4), tradeqty N(14,4), "
                                     u"saleprice N(14,4), pkno I, unitp C(4)")));
        add(tables::customers, {{u"ctmno", u"T3"}, {u"outside", 3}});
        add(tables::customers, {{u"ctmno", u"T4"}, {u"outside", 4}});
        add(tables::customers, {{u"ctmno", u"T0"}});
    }
    QStringList rentals(QStringView fields) {
        QStringList texts;
        for (const Row& row : context.workspace()[u"rentitem_v"].rows()) texts << fieldsOf(row, fields);
        return texts;
    }
    thobjr& tile = screen.place<thobjr>(u"thobjr1");
};

TEST_F(RentalTile, RentsAtTheTierPriceAndTaxesFivePercent) {
    set(marks::rentalTierPrices);
    set(marks::rentalChangeLine);
    set(marks::rentalPole);
    set(marks::rentalPoleType, u"1");
    header().set(u"taxrate", 10);
    host.setBox(members::invoiceKind, u"三聯"_s);
    // T3 pays listprice3, 80. T4 pays 0, because A has no fourth price and this tile does not fall
    // back to the list price. A customer without a tier and an unknown customer both pay 100.
    for (const QStringView customer : {u"T3", u"T4", u"T0", u"nobody"}) {
        host.setBox(members::customer, customer.toString());
        sell(tile);
    }
    sell(tile, u"none");
    EXPECT_THAT(rentals(u"line_no pkno goodno rentqty tradeqty saleprice unitp"),
                ElementsAre(u"1|1|A|1|1|80|天", u"2|2|A|1|1|0|天", u"3|3|A|1|1|100|天", u"4|4|A|1|1|100|天"));
    // The amount is 80 + 0 + 100 + 100 = 280. The tax is 14, which is 5 percent, although the
    // header's rate is 10.
    EXPECT_EQ(boxes(u"stextbox8 stextbox9 getkey6 getkey7 stextbox3 stextbox1 stextbox2 stextbox10"),
              u"4|4|280|14|294|阿里山烏龍茶|4|1");
    EXPECT_EQ(fieldsOf(context.workspace()[u"rent_v"], u"imaxno taxamount"), u"4|280");
    EXPECT_EQ(screen.clicks.size(), 5) << "also after a code that is not found";
    EXPECT_THAT(messages.take(), ElementsAre(u"無此貨品,請重新輸入"));
    EXPECT_TRUE(pole.received().endsWith("TOTAL:        294.00"));

    set(marks::rentalTierPrices, u"0");
    host.setBox(members::customer, u"T3"_s);
    host.setBox(members::invoiceKind, u"二聯"_s);
    sell(tile);
    EXPECT_EQ(rentals(u"saleprice").last(), u"100");
    // With 二聯 the tax box is not worked out again: the earlier 14 stays and is added to 380,
    // giving 394. The taxable amount still moves on to 380.
    EXPECT_EQ(boxes(u"getkey6 getkey7 stextbox3"), u"380|14|394");
    EXPECT_EQ(fieldsOf(context.workspace()[u"rent_v"], u"taxamount"), u"380");
}

class WeighAndLabelTile : public testing::Test, public ItemShop {
protected:
    WeighAndLabelTile() : ItemShop(Source::Mode::local) {
        host.source().update(tables::goods,
                             {{u"spec", u"300g"}, {u"unit", u"包"}, {u"wunit", u"kg"}, {u"wgprice", 320}},
                             {{u"goodno", u"A"}});
    }
    thobje& tile = screen.place<thobje>(u"thobje1");
};

// This tile fills the entry boxes and writes no line. With the scale off the weight is 1. With it
// on, the scale is read until a reading is not zero or the tries run out, so "03" reaches the
// third reading, 2.35. Even "00" reads once, and ending at zero gives one message.
TEST_F(WeighAndLabelTile, FillsTheEntryWithTheGoodsAndItsWeight) {
    struct Case {
        QStringView scale, tries;
        std::vector<Value> readings;
        QStringView weight;
        int messages;
    };
    const std::vector<Case> cases{
        {u"0", u"03", {}, u"1", 0},
        {u"1", u"03", {0, 0, 2.35_d}, u"2.35", 0},
        {u"1", u"00", {0}, u"0", 1},
        {u"1", u"02", {0, 0}, u"0", 1},
    };
    for (const Case& c : cases) {
        set(marks::labelScaleOn, c.scale);
        set(marks::labelScaleTries, c.tries);
        scaleReadings.assign(c.readings.begin(), c.readings.end());
        host.setBox(u"stextbox4", u"typed"_s);
        sell(tile, u"4710001");
        EXPECT_EQ(boxes(u"fgetkey2 getkey4 getkey1 getkey3 getkey5 getkey8 getkey7 getkey6 stextbox4 stextbox5"),
                  u"A|阿里山烏龍茶|300g|包|kg|320|1|"_s + c.weight.toString() + u"||商品"_s);
        // An empty list proves that the tile took as many readings as the case allows.
        EXPECT_TRUE(scaleReadings.empty());
        EXPECT_EQ(messages.take().size(), c.messages);
    }
    EXPECT_THAT(lines(u"goodno"), IsEmpty());

    host.setBox(u"getkey4.text1", u"kept"_s);
    host.setBox(u"stextbox5", u"other"_s);
    // An unknown code leaves the goods name as it was, still sets stextbox5, and gives no message,
    // unlike the other tiles here.
    sell(tile, u"nothing");
    EXPECT_EQ(boxes(u"getkey4 stextbox5"), u"kept|商品");
    EXPECT_THAT(messages.take(), IsEmpty());
}

TEST_F(WeighAndLabelTile, APageOfItemTilesLooksRight) {
    host.setProperty(u"pshowpri", true);
    // Works through the base class and the properties' names, so one helper serves all four tile
    // types. The tiles are redrawn together by host.refresh() once everything is set.
    const auto fill = [](ImageTile& each, QStringView name, int price) {
        writeProperty(each, u"pgoodno", u"A"_s);
        writeProperty(each, u"pgoodname", name.toString());
        writeProperty(each, u"pprice", price);
    };
    for (int i = 1; i <= 3; ++i) {
        fill(screen.place<thobjtax>(numbered(u"thobjtax", i)), u"外幣 烏龍茶", 100 * i);
        fill(screen.place<thobjpr>(numbered(u"thobjpr", i)), u"訂製眼鏡 含鍍膜加工", 1800 + i);
        fill(screen.place<thobjr>(numbered(u"thobjr", i)), u"露營帳篷 四人", 350);
        fill(screen.place<thobje>(numbered(u"thobje", i)), u"秤重 黑豬香腸", 0);
        fill(screen.place<thobjpr>(numbered(u"more", i)), u"Lens cleaning", 60);
    }
    host.refresh();
    screenshot(screen, u"ordering_item_tiles"_s);
}

}  // namespace
}  // namespace qm::ordering
