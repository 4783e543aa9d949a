/*
 * Sells goods through the photo tiles thobjp, thobjps and thobjpst and compares the lines, totals,
 * messages, clicks and customer displays that result. The three share one fixture and one set of
 * goods, but differ in when they weigh, where they look for packing units and which line fields
 * they fill, so each has its own suite. Most tests run under a source mode given as parameter, and
 * onServer() picks the expected values where the modes differ. Marks have to be set before the
 * touch they should govern, and forms and scale readings have to be ready before it too.
 */
#include "ordering/tiles/photo_tiles.h"

#include "ordering/order/marks.h"
#include "ordering/tiles/marks.h"
#include "platform/values/big5.h"
#include "support/ordering_host.h"
#include "support/screen_driver.h"

namespace qm::ordering {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;

/// The goods A at 100 with the bar code 4710001, its box of 12 A12, and the weighed goods W with a tare of 0.2.
class PhotoShop : public testing::TestWithParam<Source::Mode>, public OrderingHost {
protected:
    // A carries a commission rate, a ticket flag and a standard cost, so one sale can show which
    // switches filled the line. A12 points back to A through pgoodno, with 12 of A in each box.
    PhotoShop() : OrderingHost(GetParam()) {
        add(tables::goods, {{u"goodno", u"A"},
                            {u"goodname", u"鳳梨酥"},
                            {u"gbarcode", u"4710001"},
                            {u"unit", u"個"},
                            {u"listprice", 100},
                            {u"listprice3", 80},
                            {u"cost", 60},
                            {u"scost", 55},
                            {u"stax", 1},
                            {u"gdrate1", 5},
                            {u"gdrate5", 2.5_d},
                            {u"peoplemk", 1}});
        add(tables::goods, {{u"goodno", u"A12"},
                            {u"goodname", u"鳳梨酥禮盒"},
                            {u"unit", u"盒"},
                            {u"pgoodno", u"A"},
                            {u"pqty", 12},
                            {u"listprice", 1100}});
        add(tables::goods,
            {{u"goodno", u"W"}, {u"goodname", u"秤重牛肉乾"}, {u"listprice", 50}, {u"weightmk", 1}, {u"gw", 0.2_d}});
        // A rate of 10 is there to be ignored: these tiles tax at 5 percent, so 1000 gives 50 and
        // not 100.
        header().set(u"taxrate", 10);
    }

    void sell(Tile& tile, QStringView code = u"A") {
        tile.pgoodno = code.toString();
        tile.refresh();
        touch(tile);
    }

    // Sets the marks under which thobjp weighs goods flagged by weightmk. A test must also fill
    // scaleReadings, in the form it expects the scale to deliver.
    void weighOnTheScale() {
        set(marks::scaleConnected);
        set(marks::scaleSource, u"0");
        set(marks::photoWeighedElsewhere, u"0");
    }

    // Answers the head count form with a fixed number and counts how often it opens. The form must
    // start from 0 each time, so an earlier answer may not leak into the next touch.
    void countHeads(int count) {
        set(marks::ticketSales);
        dialog(u"peopleadd", [this, count](const Values& arguments) {
            EXPECT_EQ(arguments, (Values{0, 0, 0}));
            EXPECT_EQ(variable(u"lnPeopkeqty"), Value(0));
            ++headCounts;
            setVariable(u"lnPeopkeqty", count);
        });
    }

    int headCounts = 0;
};

using PhotoTile = PhotoShop;
// The parameterised suites are told apart by name, so each alias of the one fixture needs its own
// instantiation.
IN_BOTH_MODES(PhotoTile);

TEST_P(PhotoTile, PricesByTheRule) {
    struct Case {
        QStringView rule;
        int tier;
        Decimal discount, tierPrice;
        int price;
    };
    // Under rule 1 a tier price of 0 or a tier without a price falls back to the list price of
    // 100. Under rule 3 a discount of 90 means paying 90 percent, and 0 means no discount rather
    // than a price of 0. Rule 0 ignores both tier and discount.
    const std::vector<Case> cases{
        {u"1", 0, 0, 80, 100}, {u"1", 3, 0, 80, 80},  {u"1", 3, 0, 0, 100},   {u"1", 7, 0, 80, 100},
        {u"3", 0, 90, 80, 90}, {u"3", 0, 0, 80, 100}, {u"0", 3, 90, 80, 100}, {u"2", 0, 0, 80, 100},
    };
    thobjp& tile = screen.place<thobjp>(u"thobjp1");
    host.setBox(members::amount, 9);
    sell(tile, u" ");
    EXPECT_EQ(context.workspace().selected(), &header());
    EXPECT_EQ(boxes(u"getkey6"), u"9") << "an empty tile works out nothing";
    add(tables::customers, {{u"ctmno", u"C"}});
    for (const Case& c : cases) {
        set(marks::photoPriceRule, c.rule);
        host.source().update(tables::customers, {{u"outside", c.tier}, {u"discrate", c.discount}}, {{u"ctmno", u"C"}});
        host.source().update(tables::goods, {{u"listprice3", c.tierPrice}}, {{u"goodno", u"A"}});
        host.setBox(members::customer, u"C"_s);
        sell(tile, u"4710001");
        // Equal goods are not gathered in this test, so each case adds a line and only the last
        // one belongs to it. The same price is expected in saleprice and saleprice2.
        EXPECT_EQ(lines(u"goodno saleprice saleprice2").last(), u"A|%1|%1"_s.arg(c.price))
            << c.rule.toString().toStdString() << " tier " << c.tier;
    }
}

TEST_P(PhotoTile, AddsUpAndKeepsTheUnitQuantityAndTheLineAmountInStep) {
    set(marks::photoAccumulation);
    set(marks::photoCommissions);
    set(marks::photoCommissionsByGoods);
    set(marks::photoStandardCost);
    sell(screen.place<thobjp>(u"thobjp1"));
    // BAG belongs to A with 2 for each piece, so it must grow from 2 to 4 when A is added to. The
    // next line is A itself as an accessory: a further sale of A must pass it by, and it stays at
    // 1.
    enter({{u"goodno", u"BAG"}, {u"okind", u"附"}, {u"prodno", u"A"}, {u"gnote15", u"2"}, {u"tradeqty", 2}});
    enter({{u"goodno", u"A"}, {u"okind", u"附"}, {u"tradeqty", 1}});
    sell(host.member<Tile>(u"thobjp1"));
    sell(host.member<Tile>(u"thobjp1"), u"A12");
    // The cost of 55 is the standard cost. A12 counts 12 in wtradeqty, one box in units of its
    // parent A. The line amount is kept only on the server; locally gamount stays 0.
    EXPECT_THAT(lines(u"line_no pkno goodno tradeqty saleprice cost wtradeqty gamount goodno2 rate1 rate5"),
                ElementsAre(onServer() ? u"1|1|A|2|100|55|2|200||5|2.5"_s : u"1|1|A|2|100|55|2|0||5|2.5"_s,
                            u"2|2|BAG|4|0|0|0|0||0|0", u"3|3|A|1|0|0|0|0||0|0",
                            onServer() ? u"4|4|A12|1|1100|0|12|1100|A|0|0"_s : u"4|4|A12|1|1100|0|12|0|A|0|0"_s));
    // The quantity of 8 is 2 + 4 + 1 + 1, so this tile counts accessories too. The amount is 2 *
    // 100 + 1100 = 1300.
    EXPECT_EQ(boxes(u"stextbox8 stextbox9 getkey6 stextbox1 stextbox2 stextbox10"), u"4|8|1300|鳳梨酥禮盒|4|1");
}

TEST_P(PhotoTile, TaxesFivePercentOfTheWorkedExamples) {
    add(tables::goods, {{u"goodno", u"FREE"}, {u"listprice", 200}, {u"notaxmk", 1}});
    add(tables::goods, {{u"goodno", u"ZERO"}, {u"listprice", 300}, {u"zmark", 1}});
    add(tables::goods, {{u"goodno", u"K"}, {u"listprice", 1000}});
    thobjp& tile = screen.place<thobjp>(u"thobjp1");
    struct Case {
        QStringView byGoods, invoiceKind;
        bool english;
        std::vector<QStringView> goods;
        QStringView taxed;  ///< taxamount, taxamount0, tax and total
    };
    // In the third case the zero-rated 300 counts in taxamount, 1300, and again in taxamount0, but
    // carries no tax: (1300 - 300) * 5 percent = 50. The tax-free 200 appears only in the total,
    // 200 + 1000 + 300 + 50 = 1550.
    const std::vector<Case> cases{
        {u"0", u"三聯", false, {u"K"}, u"1000|0|50|1050"},
        {u"1", u"三聯", false, {u"FREE", u"K"}, u"1000|0|50|1250"},
        {u"1", u"三聯", false, {u"FREE", u"K", u"ZERO"}, u"1300|300|50|1550"},
        {u"0", u"二聯", false, {u"K"}, u"1000|0|7|1007"},
        {u"0", u"三聯", true, {u"K"}, u"1000|0|7|1007"},
        {u"0", u"Plus_tax", true, {u"K"}, u"1000|0|50|1050"},
    };
    for (const Case& c : cases) {
        lineCursor().removeAll();
        set(marks::photoTaxByGoods, c.byGoods);
        set(qm::marks::english, c.english ? u"!" : u"0");
        host.setBox(members::invoiceKind, c.invoiceKind.toString());
        // A leftover 7 shows when the tax is not worked out: 二聯 keeps it, and so does 三聯 in
        // English, where Plus_tax is the kind that is taxed. The total then adds the 7.
        host.setBox(members::tax, 7);
        for (const QStringView code : c.goods) sell(tile, code);
        EXPECT_EQ(fieldsOf(header(), u"taxamount taxamount0") + u'|' + boxes(u"getkey7 stextbox3"), c.taxed)
            << c.invoiceKind.toString().toStdString();
    }
}

TEST_P(PhotoTile, PicksAPackingUnit) {
    set(onServer() ? marks::photoUnitsOnServer : marks::photoUnitsLocally);
    QStringList shown;
    // This form hands back the chosen code as its return value, so it is registered directly and
    // not through dialog(). It finds the units in the selected cursor, where each row also carries
    // A's own unit in ounit.
    context.forms().add(u"lookpgood", [&](const Values& arguments) {
        Cursor& units = *context.workspace().selected();
        units.forEach([&] { shown << fieldsOf(units, u"goodno unit pgoodno pqty ounit"); });
        EXPECT_EQ(arguments, (Values{2, 2, u"A"_s}));
        return Value(u"A12"_s);
    });
    thobjp& tile = screen.place<thobjp>(u"thobjp1");
    sell(tile);
    EXPECT_THAT(shown, ElementsAre(u"A|個||1|個", u"A12|盒|A|12|個"));
    // The box line is changed to 2 pieces before W is sold. Its wtradeqty must stay at 12, as a
    // sale of other goods does not work it out again.
    lineCursor().set(u"tradeqty", 2);
    // W has no packing units, so the form does not open a second time and shown keeps its two
    // rows.
    sell(tile, u"W");
    EXPECT_THAT(lines(u"goodno goodno2 wtradeqty"), ElementsAre(u"A12|A|12", u"W||1"));
}

TEST_P(PhotoTile, APackingUnitAddedToKeepsItsQuantityInTheParentsUnit) {
    set(onServer() ? marks::photoUnitsOnServer : marks::photoUnitsLocally);
    set(marks::photoAccumulation);
    context.forms().add(u"lookpgood", [](const Values&) { return Value(u"A12"_s); });
    thobjp& tile = screen.place<thobjp>(u"thobjp1");
    sell(tile);
    sell(tile);
    // The second pick joins the first line: 2 boxes are 2 * 12 = 24 of A, and on the server the
    // line amount is 2 * 1100 = 2200.
    EXPECT_THAT(lines(u"goodno tradeqty goodno2 wtradeqty gamount"),
                ElementsAre(onServer() ? u"A12|2|A|24|2200"_s : u"A12|2|A|24|0"_s));
}

TEST_P(PhotoTile, TakesTheDatedPromotionPriceOnlyLocally) {
    const QDate today = now.date();
    struct Case {
        QDate first, last;
        int promotion, price;
    };
    // Locally the promotion holds on its first and its last day. It ends the day after, and it
    // needs both dates and a price above 0. On the server each case gives the list price of 100.
    const std::vector<Case> cases{
        {today, today.addDays(3), 70, 70},
        {today.addDays(-3), today, 70, 70},
        {today.addDays(-3), today.addDays(-1), 70, 100},
        {today, today.addDays(3), 0, 100},
        {today.addDays(-3), QDate(), 70, 100},
    };
    thobjp& tile = screen.place<thobjp>(u"thobjp1");
    for (const Case& c : cases) {
        host.source().update(tables::goods, {{u"bpdate", c.first}, {u"epdate", c.last}, {u"promprice", c.promotion}},
                             {{u"goodno", u"A"}});
        sell(tile);
        EXPECT_EQ(lines(u"saleprice").last(), QString::number(onServer() ? 100 : c.price));
    }
}

TEST_P(PhotoTile, WeighsInCattiesAndTaels) {
    weighOnTheScale();
    set(marks::scaleGivesText);
    countHeads(3);
    host.source().update(tables::goods, {{u"peoplemk", 1}}, {{u"goodno", u"W"}});
    // Each text holds the weight, then catties and taels after the comma. The loop below ends only
    // because every touch takes one reading off this list.
    scaleReadings = {u"1.5,2.8.0"_s, u"0.3,0.8.0"_s, u"0,0.0.0"_s, u"0.2,0.2.0"_s, u"0.1,0.1.0"_s};
    thobjp& tile = screen.place<thobjp>(u"thobjp1");
    while (!scaleReadings.empty()) sell(tile, u"W");
    EXPECT_THAT(messages.take(), ElementsAre(u"讀取重量為0,請重試!", u"讀取重量為0,請重試!"))
        << "after no reading, and after one that is the tare";
    const QString headCount = onServer() ? u"3"_s : u"0"_s;
    // The tare of 0.2 comes off the quantity, 1.5 - 0.2 = 1.3, but rem keeps the scale's own gross
    // text, 2斤8兩. Catties of 0 are left out, so 0.8.0 becomes 8兩0.
    EXPECT_THAT(
        lines(u"pkno tradeqty rem peopleqty"),
        ElementsAre(u"1|1.3|2斤8兩0|"_s + headCount, u"2|0.1|8兩0|"_s + headCount, u"3|-0.1|1兩0|"_s + headCount))
        << "a reading below the tare is a negative quantity";
    EXPECT_EQ(headCounts, onServer() ? 5 : 0) << "also after a failed weighing, which writes it nowhere";
    // Five touches take three numbers: a failed weighing must not use up an item number.
    EXPECT_EQ(header().integer(u"imaxno"), 3);
}

TEST_P(PhotoTile, AWeighingThatAddsNothingKeepsTheLineAndStillAsksItsHeadCount) {
    weighOnTheScale();
    set(marks::scaleGivesText);
    set(marks::photoAccumulation);
    countHeads(2);
    host.source().update(tables::goods, {{u"peoplemk", 1}}, {{u"goodno", u"W"}});
    scaleReadings = {u"1.5,2.8.0"_s, u"0,0.0.0"_s, u"0.7,0.5.0"_s};
    thobjp& tile = screen.place<thobjp>(u"thobjp1");
    sell(tile, u"W");
    // Clears the count taken by the first sale, so a 2 found later can only come from the touch
    // whose weighing failed.
    lineCursor().set(u"peopleqty", 0);
    sell(tile, u"W");
    EXPECT_THAT(messages.take(), ElementsAre(u"讀取重量為0,請重試!"));
    EXPECT_EQ(headCounts, onServer() ? 2 : 0) << "also after the failed weighing";
    EXPECT_THAT(lines(u"tradeqty wtradeqty gamount rem peopleqty"),
                ElementsAre(onServer() ? u"1.3|1.3|65|2斤8兩0|2"_s : u"1.3|1.3|0|2斤8兩0|0"_s))
        << "the line of the goods takes the count";
    // 0.7 less the tare adds 0.5, giving 1.8 and, on the server, a line amount of 1.8 * 50 = 90.
    sell(tile, u"W");
    EXPECT_THAT(lines(u"tradeqty wtradeqty gamount peopleqty"),
                ElementsAre(onServer() ? u"1.8|1.8|90|2"_s : u"1.8|1.8|0|0"_s));
    EXPECT_EQ(headCounts, onServer() ? 3 : 0);
    EXPECT_EQ(header().integer(u"imaxno"), 1);
}

TEST_P(PhotoTile, AsksATicketsHeadCountOnEveryTouch) {
    countHeads(4);
    set(marks::photoAccumulation);
    thobjp& tile = screen.place<thobjp>(u"thobjp1");
    sell(tile);
    sell(tile);
    sell(tile, u"A12");
    EXPECT_EQ(headCounts, onServer() ? 2 : 0);
    // The second answer replaces the first, so the line holds 4 and not 8. A12 is not flagged with
    // peoplemk and opens no form, which leaves the server's count at 2.
    EXPECT_THAT(lines(u"goodno tradeqty peopleqty"), ElementsAre(onServer() ? u"A|2|4"_s : u"A|2|0"_s, u"A12|1|0"));
}

// Assembled goods are not written by the tile itself. It passes code, price, key and quantity to
// the form in variables and leaves the lines to the form; this handler adds none.
TEST_F(OnLocalTables, APhotoTileHandsAnAssemblyToTheHostsForm) {
    add(tables::goods, {{u"goodno", u"SET"}, {u"listprice", 500}, {u"bommark", 1}});
    set(marks::photoAssemblyForm, u"!");
    int opened = 0;
    dialog(u"bomadd", [&](const Values&) {
        ++opened;
        EXPECT_EQ(fieldsOf(Row{{u"g", variable(u"lcNgoodno")},
                               {u"p", variable(u"lnPrice")},
                               {u"k", variable(u"lnPkno")},
                               {u"q", variable(u"nRetqty")}},
                           u"g p k q"),
                  u"SET|500|1|1");
    });
    thobjp& tile = screen.place<thobjp>(u"thobjp1");
    tile.pgoodno = u"SET"_s;
    touch(tile);
    EXPECT_EQ(opened, 1);
    EXPECT_THAT(lines(u"goodno"), IsEmpty());
    EXPECT_EQ(header().integer(u"imaxno"), 1) << "the key is taken also when the form adds no line";
}

TEST_P(PhotoTile, EchoesTheWholeOrder) {
    makeSecondScreenFiles();
    set(marks::photoSecondScreen);
    set(marks::photoScreenKind, u"0");
    set(marks::counterPole);
    set(marks::counterPoleType, u"3");
    set(marks::photoChangeLine);
    thobjp& tile = screen.place<thobjp>(u"thobjp1");
    sell(tile);
    sell(tile, u"W");
    // Removes the first A between two sales. The second screen must still show it, marked as
    // deleted, while the new A gets key 3 instead of reusing 1.
    lineCursor().go(1);
    lineCursor().remove();
    sell(tile);
    // With pole type 3 nothing is sent to the pole, even though the pole is switched on.
    EXPECT_EQ(pole.received(), "");
    // The deleted line no longer counts here: 2 pieces and 50 + 100 = 150.
    EXPECT_THAT(secondScreen(u"Scr2_data", u"scr_line1 itemcount tamount"), ElementsAre(u"鳳梨酥|2|150"));
    EXPECT_THAT(secondScreen(u"scr2_datai", u"pkno goodname2 tradeqty saleprice delmark"),
                ElementsAre(u"1|鳳梨酥|1|100|1", u"2|秤重牛肉乾|1|50|0", u"3|鳳梨酥|1|100|0"));
    EXPECT_THAT(screen.clicks, ElementsAre(u"shape9", u"shape9", u"shape9"));
}

TEST_P(PhotoTile, AfterAnAccumulationShowsTheLineAddedTo) {
    makeSecondScreenFiles();
    set(marks::photoSecondScreen);
    set(marks::photoScreenKind, u"0");
    set(marks::counterPole);
    set(marks::counterPoleType, u"1");
    set(marks::photoAccumulation);
    thobjp& tile = screen.place<thobjp>(u"thobjp1");
    sell(tile);
    sell(tile, u"W");
    sell(tile);
    EXPECT_EQ(boxes(u"stextbox1 stextbox2 stextbox10 stextbox8 stextbox9"), u"鳳梨酥|1|2|2|3");
    // PRICE is the amount of the line, 2 * 100 = 200, not the price of one piece.
    EXPECT_TRUE(pole.received().endsWith("\fPRICE:        200.00TOTAL:        250.00"));
    EXPECT_THAT(secondScreen(u"Scr2_data", u"scr_line1 itemcount tamount"), ElementsAre(u"鳳梨酥|3|250"))
        << "the count is the quantity, not the lines";
}

using SwitchedPhotoTile = PhotoShop;
IN_BOTH_MODES(SwitchedPhotoTile);

TEST_P(SwitchedPhotoTile, WeighsUnlessTheScreenSwitchesItOff) {
    weighOnTheScale();
    set(marks::photoUnitsLocally);
    set(marks::photoUnitsOnServer);
    set(marks::photoAlsoChangeLine);
    thobjps& tile = screen.place<thobjps>(u"thobjps1");
    // No reading is loaded for this sale, so the missing message shows that the scale was not
    // asked. W is sold as one piece with an empty rem.
    host.setProperty(u"pnoweight", true);
    sell(tile, u"W");
    EXPECT_THAT(messages.take(), IsEmpty());
    host.setProperty(u"pnoweight", false);
    // The weight is split from its text although this test does not set marks::scaleGivesText. Net
    // of the tare it is 1.3, and the line amount is 1.3 * 50 = 65.
    scaleReadings = {u"1.5,0.0.0"_s};
    sell(tile, u"W");
    // The promotion is valid today at 10, yet A must cost 100 in both modes. The unit switches set
    // above have no effect either: no form is registered, and goodno2 stays empty.
    host.source().update(tables::goods, {{u"bpdate", now.date()}, {u"epdate", now.date()}, {u"promprice", 10}},
                         {{u"goodno", u"A"}});
    sell(tile);
    EXPECT_THAT(lines(u"goodno tradeqty saleprice rem gamount goodno2 wtradeqty"),
                ElementsAre(u"W|1|50||50||0", u"W|1.3|50|0兩0|65||0", u"A|1|100||100||0"));
    EXPECT_TRUE(scaleReadings.empty());
    EXPECT_THAT(screen.clicks, ElementsAre(u"shape9", u"shape9", u"shape9"));
}

TEST_P(SwitchedPhotoTile, AddsUpIntoTheLineAmountAndTakesCommissionsByItsOwnSwitches) {
    set(marks::photoAccumulation);
    set(marks::photoCommissions);
    set(marks::photoCommissionsByGoods);
    thobjps& tile = screen.place<thobjps>(u"thobjps1");
    sell(tile);
    sell(tile);
    // This tile keeps gamount in both modes and leaves wtradeqty at 0, the reverse of a local
    // thobjp. On the server the photo commission switches do nothing; the server's own, set next,
    // bring the rates.
    EXPECT_THAT(lines(u"tradeqty gamount wtradeqty rate1"), ElementsAre(onServer() ? u"2|200|0|0"_s : u"2|200|0|5"_s));
    set(marks::serverCommissions);
    set(marks::serverCommissionsByGoods);
    set(marks::photoAccumulation, u"0");
    // Gathering is off by now, so this sale writes a new line and the last one shows the rates.
    sell(tile);
    EXPECT_EQ(lines(u"rate1 rate5").last(), u"5|2.5");
}

using TextPhotoTile = PhotoShop;
IN_BOTH_MODES(TextPhotoTile);

TEST_P(TextPhotoTile, WeighsWhateverTheOtherScaleSaysAndClicksItsOwnShape) {
    weighOnTheScale();
    set(marks::photoWeighedElsewhere, u"1");
    set(marks::photoChangeLine);
    set(marks::photoAccumulation);
    // These readings are plain numbers, not texts. Less the tare they are 1.5 and 1.0, gathered
    // into one line of 2.5, with gamount left at 0 in both modes.
    scaleReadings = {1.7_d, 1.2_d};
    thobjpst& tile = screen.place<thobjpst>(u"thobjpst1");
    sell(tile, u"W");
    sell(tile, u"W");
    EXPECT_THAT(lines(u"goodno tradeqty wtradeqty gamount"), ElementsAre(u"W|2.5|2.5|0"));
    EXPECT_THAT(screen.clicks, ElementsAre(u"shape64", u"shape64"));
}

TEST_P(TextPhotoTile, PicksPackingUnitsFromTheLocalGoods) {
    set(marks::photoUnitsLocally);
    set(marks::photoUnitsOnServer, u"0");
    // In server mode the local goods table is built separately and holds A6 in place of A12.
    // Seeing A6 in the form proves that the units come from the local table.
    if (onServer())
        table(locally(tables::goods),
              u"goodno C(20), gbarcode C(25), goodname C(60), unit C(4), pgoodno C(20), pqty N(14,4)",
              {{{u"goodno", u"A"}, {u"unit", u"個"}}, {{u"goodno", u"A6"}, {u"pgoodno", u"A"}, {u"pqty", 6}}});
    QStringList shown;
    context.forms().add(u"lookpgood", [&](const Values&) {
        Cursor& units = *context.workspace().selected();
        units.forEach([&] { shown << units.text(u"goodno"); });
        return Value(u"A12"_s);
    });
    sell(screen.place<thobjpst>(u"thobjpst1"));
    EXPECT_THAT(shown, onServer() ? ElementsAre(u"A", u"A6") : ElementsAre(u"A", u"A12"));
    // The form's answer A12 is not among the local units on the server, yet it is sold with its
    // parent and its 12 pieces.
    EXPECT_THAT(lines(u"goodno goodno2 wtradeqty"), ElementsAre(u"A12|A|12"));
}

TEST(PhotoTextTile, ShowsTheNameOnItsColour) {
    OrderingHost shop;
    struct Case {
        QStringView code, size, font;
        bool pictures, prices;
        int price;
        QStringView shown;
    };
    // Pictures decide between Stextbox1 and Stextbox2. Slabel1 shows for goods even with prices
    // switched off, as in the second case, and stays hidden on a blank tile even when it has a
    // price, as in the last.
    const std::vector<Case> cases{
        {u"A", u"16", u"", false, true, 35, u"Shape1 Stextbox1 Slabel1 Shape3"},
        {u"A", u"", u"", true, false, 35, u"Shape1 Stextbox2 Slabel1 Shape3"},
        {u" ", u"", u"", true, true, 0, u"Shape1 Stextbox2 Shape3"},
        {u" ", u"", u"", false, true, 5, u"Shape1 Stextbox1 Shape3"},
    };
    thobjpst& tile = shop.screen.place<thobjpst>(u"thobjpst1");
    // Taken before the first case sets size 16, so the later cases with an empty size can show
    // that the label goes back to its own font.
    const QFont own = shop.host.member<QLabel>(u"thobjpst1.slabel1").font();
    for (const Case& c : cases) {
        tile.pgoodno = c.code.toString();
        tile.pgoodname = u"鳳梨酥"_s;
        tile.pprice = c.price;
        tile.pshowsize = c.size.toString();
        tile.pshowfname = c.font.toString();
        shop.host.setProperty(u"pshowpic", c.pictures);
        shop.host.setProperty(u"pshowpri", c.prices);
        tile.refresh();
        QStringList names;
        // Looks at direct children only, and visible ones, so the expected text lists the tile's
        // own parts in their child order.
        for (const QWidget* member : tile.findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
            if (member->isVisible()) names << member->objectName();
        EXPECT_EQ(names.join(u' '), c.shown);
        const QFont font = shop.host.member<QLabel>(u"thobjpst1.slabel1").font();
        EXPECT_EQ(font.pointSize(), c.size.isEmpty() ? own.pointSize() : 16);
        EXPECT_EQ(font.family(), own.family());
    }

    // Pictures go off for the page, while prices stay on from the last case, so the text tiles
    // show names on their colours beside the other two kinds.
    shop.host.setProperty(u"pshowpic", false);
    const std::vector<std::pair<QStringView, int>> page{{u"鳳梨酥", 0xB8E1F5},
                                                        {u"太陽餅 十入", 0xC9E6C8},
                                                        {u"牛軋糖", 0xB3ECFF},
                                                        {u"Mochi", 0xF5D0E1},
                                                        {u"芋頭酥 禮盒 六入裝", 0xB8E1F5}};
    for (std::size_t i = 0; i < page.size(); ++i) {
        thobjpst& more = shop.screen.place<thobjpst>(numbered(u"more", static_cast<int>(i)));
        more.pgoodno = u"X"_s;
        more.pgoodname = page[i].first.toString();
        more.pshowcolor = page[i].second;
        more.pprice = 45 * static_cast<int>(i + 1);
    }
    for (int i = 0; i < 4; ++i) {
        thobjp& photo = shop.screen.place<thobjp>(numbered(u"thobjp", i));
        photo.pgoodno = u"X"_s;
        photo.pgoodname = u"鳳梨酥 %1"_s.arg(i);
        photo.pprice = 100;
        thobjps& switched = shop.screen.place<thobjps>(numbered(u"thobjps", i));
        switched.pgoodno = u"X"_s;
        switched.pgoodname = u"牛肉乾 %1"_s.arg(i);
    }
    // The fields were set directly, so the tiles are redrawn here, before the picture is taken.
    shop.host.refresh();
    screenshot(shop.screen, u"ordering_photo_tiles"_s);
}

}  // namespace
}  // namespace qm::ordering
