/*
 * Touches one goods tile and checks what the touch leaves behind: order lines, header counters,
 * total boxes, messages, the customer pole and the second screen. Shop prepares the tables and the
 * tile, sell() takes a code through refresh and touch, and the checks read the outcome through
 * helpers inherited from OrderingHost. One order lasts for a whole test, so later touches meet the
 * lines, marks and boxes that earlier ones left, and the order of statements matters. SalesTiles
 * runs its tests on the local and the server tile, with onServer() choosing the expectation where
 * the two differ.
 */
#include "ordering/tiles/sales_tiles.h"

#include "core/globals.h"
#include "labels/scale.h"
#include "ordering/tiles/marks.h"
#include "platform/values/big5.h"
#include "support/ordering_host.h"

namespace qm::ordering {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;

// Promotions and add-ons share this layout. Columns that a test leaves out stay empty, and the
// tests rely on it: with no day column set a promotion runs on any weekday, and an empty endmin
// counts as minute 0.
constexpr QStringView promotionFields =
    u"goodno C(20), goodno2 C(20), tradeqty N(9,2), tradeqty2 N(9,2), promprice N(9,2), promdis N(6,2), begdate D, "
    u"enddate D, beghour I, begmin I, endhour I, endmin I, day1 I, day2 I, day3 I, day4 I, day5 I, day6 I, day7 I, "
    u"day10 I";

// Values in changes win over those already in the row, so a test can also blank a default, for
// example by passing an empty begdate.
Row with(Row row, const Row& changes) {
    for (const auto& [field, value] : changes) row.set(field, value);
    return row;
}

/// `thobj` on local tables and `thobjs` on the server, over the goods A at 100 with the bar code 4710001.
class Shop : public OrderingHost {
protected:
    explicit Shop(Source::Mode mode) : OrderingHost(mode) {
        table(tables::stoppedGoods, u"goodno C(20), gmark I, besdate D, eesdate D");
        // The two costs differ, 60 and 55, so that the cost on a line tells which of them the tile
        // took.
        add(tables::goods, {{u"goodno", u"A"},
                            {u"goodname", u"A阿里山烏龍茶葉"},
                            {u"gbarcode", u"4710001"},
                            {u"listprice", 100},
                            {u"cost", 60},
                            {u"scost", 55}});
    }

    // All sales of a test go through the one tile, so its code is replaced before each touch. The
    // code may be a goods number, a bar code or, in some tests, text that matches no goods.
    void sell(QStringView code = u"A") {
        tile.pgoodno = code.toString();
        tile.refresh();
        touch(tile);
    }

    // The filter is fixed to goods A; rows of other goods in the same table keep their values.
    void change(const Table& table, const Row& values) { host.source().update(table, values, {{u"goodno", u"A"}}); }
    // Each tile reads its own marks, so a setting needed in both modes is given as a pair and only
    // the one for the current mode is written. Declaring this overload hides the inherited set(),
    // which the using-declaration brings back for single marks.
    void set(Mark local, Mark server, QStringView flag = u"1") { set(onServer() ? server : local, flag); }
    using OrderingHost::set;

    /// A promotion of A that runs today from 9:00 to 14:00, in place of any other.
    void promote(const Table& kind, const Row& terms) {
        // The minutes stay empty, so the window closes with the minute 14:00. The terms are laid
        // over these defaults and may replace the dates as well.
        const Row running{
            {u"goodno", u"A"}, {u"begdate", now.date()}, {u"enddate", now.date()}, {u"beghour", 9}, {u"endhour", 14}};
        table(kind, promotionFields, {with(running, terms)});
    }

    // One A takes 2 CUP and 0.5 LID. LID is inserted first but has the higher line_no, so the
    // order of the lines shows whether components are sorted. LID has no goods row, which covers a
    // component whose cost and name cannot be looked up.
    void makeAAnAssembly() {
        set(marks::salesAssemblies);
        context.set(_xSoftverno, u"001"_s);
        change(tables::goods, {{u"cobmk", 1}});
        add(tables::goods, {{u"goodno", u"CUP"}, {u"goodname", u"杯"}, {u"scost", 2}});
        table(tables::assemblies, u"prodno C(20)", {{{u"prodno", u"A"}}});
        table(tables::components, u"prodno C(20), goodno C(20), bomqty N(9,2), line_no I",
              {{{u"prodno", u"A"}, {u"goodno", u"LID"}, {u"bomqty", 0.5_d}, {u"line_no", 2}},
               {{u"prodno", u"A"}, {u"goodno", u"CUP"}, {u"bomqty", 2}, {u"line_no", 1}}});
    }

    // There must be at least one line, since last() may not be called on an empty list.
    QString lastLine(QStringView fields) { return lines(fields).last(); }

    // The cast gives both branches of the conditional the common type Tile&; thobjs and thobj are
    // different classes and would not combine otherwise.
    Tile& tile = onServer() ? static_cast<Tile&>(screen.place<thobjs>(u"tile1")) : screen.place<thobj>(u"tile1");
};

class SalesTiles : public testing::TestWithParam<Source::Mode>, public Shop {
protected:
    // GetParam() can be used this early because GoogleTest sets the parameter before it constructs
    // the fixture.
    SalesTiles() : Shop(GetParam()) {}
};
IN_BOTH_MODES(SalesTiles);

class LocalSalesTile : public testing::Test, public Shop {
protected:
    LocalSalesTile() : Shop(Source::Mode::local) {}
};

class ServerSalesTile : public testing::Test, public Shop {
protected:
    ServerSalesTile() : Shop(Source::Mode::server) {}
};

TEST_P(SalesTiles, ATouchEntersALineAndShowsIt) {
    set(marks::salesChangeLine, marks::serverChangeLine);
    set(marks::customerOutput, marks::serverPole);
    setDecimals(0, 0, 0);
    host.setBox(members::tax, 7);
    // A blank code has to be ignored altogether: the checks below find two lines, two clicks and
    // no message for three touches.
    sell(u" ");
    sell();
    // Reading the pole here discards the output of the first sale, so that the comparison below
    // sees the second touch alone.
    pole.received();
    set(marks::lineCost);
    // The bar code must lead to the same goods. Because the cost mark was set in between, this
    // line costs 60 where the first one costs 55.
    sell(u"4710001");

    EXPECT_THAT(lines(u"line_no pkno goodno tradeqty saleprice saleprice2 cost"),
                ElementsAre(u"1|1|A|1|100|100|55", u"2|2|A|1|100|100|60"));
    EXPECT_EQ(lastLine(u"gamount"), onServer() ? u"100"_s : u"0"_s);
    // Two lines of 100 give 200, and the 7 put in the tax box is added as it stands to make 207.
    // The name is shortened for its box, while the pole receives it in full.
    EXPECT_EQ(boxes(u"stextbox8 stextbox9 getkey6 getkey7 stextbox3 stextbox1 stextbox2 stextbox10"),
              u"2|2|200|7|207|A阿里山烏龍|2|1");
    EXPECT_EQ(fieldsOf(header(), u"imaxno taxamount taxamount0"), u"2|200|0");
    EXPECT_EQ(pole.received(), big5::encode(u"\fA阿里山烏龍茶葉 X    1     100小計:                      207"));
    EXPECT_THAT(screen.clicks, ElementsAre(u"shape9", u"shape9"));
    EXPECT_EQ(context.workspace().selected(), &lineCursor());
    EXPECT_THAT(messages.take(), IsEmpty());
}

TEST_P(SalesTiles, AnUnknownCodeOnlyRecomputesTheTotals) {
    enter({{u"goodno", u"A"}, {u"tradeqty", 2}, {u"saleprice", 30}, {u"gamount", 60}});
    // The quotes must be matched as part of the code. Read as a condition, the text would be true
    // for any goods and would enter a line.
    sell(u"x' or '1'='1");
    EXPECT_THAT(messages.take(), ElementsAre(u"無此貨品,請重新輸入"));
    // The total of 60 comes from the existing line of 2 at 30, which shows that the totals are
    // worked out even though nothing was added.
    EXPECT_EQ(boxes(u"getkey6 stextbox1 stextbox10"), onServer() ? u"60||0"_s : u"60|A阿里山烏龍|2"_s);
    EXPECT_EQ(header().integer(u"imaxno"), 1);
}

TEST_P(SalesTiles, StoppedGoodsAreRefusedAlsoByTheirBarcode) {
    set(marks::customerOutput, marks::serverPole);
    add(tables::stoppedGoods, {{u"goodno", u"A"}, {u"besdate", QDate(2024, 1, 1)}, {u"eesdate", QDate(2024, 1, 5)}});
    for (const QString& code : {u"A"_s, u"4710001"_s}) {
        sell(code);
        // The message counts years from 1911, so 2024 is printed as 113.
        EXPECT_THAT(messages.take(), ElementsAre(u"此商品目前於113.01.01~113.01.05停賣狀態,請選擇其它商品"));
    }
    // After a refusal the header is the selected cursor again, whereas a successful sale leaves
    // the line cursor selected.
    EXPECT_EQ(context.workspace().selected(), &header());
    EXPECT_EQ(pole.received(), "");

    // Two ways out of the stop are tried. With gmark 1 the sale passes although the dates still
    // cover today; with gmark 0 again, it passes because today is one day after eesdate.
    change(tables::stoppedGoods, {{u"gmark", 1}});
    sell();
    change(tables::stoppedGoods, {{u"gmark", 0}});
    context.set(_xToday, QDate(2024, 1, 6));
    sell();
    EXPECT_THAT(lines(u"goodno"), ElementsAre(u"A", u"A"));
}

// The customers' tiers pick the list price: T2 gets listprice2, 200, while T3 falls back to 100
// because listprice3 is empty. Under rule 2 the goods' rate applies to that price, 200 x 85% =
// 170, and under rule 3 the customer's rate, 200 x 90% = 180.
TEST_P(SalesTiles, FollowThePriceRule) {
    set(marks::dealerPrices);
    change(tables::goods, {{u"listprice2", 200}, {u"listprice7", 70}, {u"discrate", 85}});
    for (const int tier : {2, 3, 7})
        add(tables::customers, {{u"ctmno", numbered(u"T", tier)}, {u"outside", tier}, {u"discrate", 90}});
    // The price for T3 ended on 4 January, the day before the test's today, so rule 4 falls back
    // to the list price for T3 and takes 42 for T2.
    table(tables::customerPrices, u"goodno C(20), ctmno C(10), saleprice N(9,2), edate D",
          {{{u"goodno", u"A"}, {u"ctmno", u"T2"}, {u"saleprice", 42}},
           {{u"goodno", u"A"}, {u"ctmno", u"T3"}, {u"saleprice", 43}, {u"edate", QDate(2024, 1, 4)}}});
    // Saved prices are 52, 59 and 54 for days 2, 9 and 4. The latest date is neither first nor
    // last in the table, so the expected 59 can only come from comparing dates. The rows belong to
    // the blank customer, hence T2 finds none and pays 100.
    table(tables::savedLines, u"goodno C(20), ctmno C(10), saleprice N(9,2), tradedate D");
    for (const int day : {2, 9, 4})
        add(tables::savedLines,
            {{u"goodno", u"A"}, {u"ctmno", u""}, {u"saleprice", 50 + day}, {u"tradedate", QDate(2023, 1, day)}});

    // Only a customer's own price is preset: a promotion may only lower it.
    const std::vector<std::tuple<QStringView, const char16_t*, int, bool>> cases{
        {u"0", u"T2", 100, false}, {u"1", u"T2", 200, true},
        {u"1", u"T3", 100, false}, {u"1", u"T7", onServer() ? 100 : 70, !onServer()},
        {u"2", u"T2", 170, true},  {u"2", u"none", 85, true},
        {u"3", u"T2", 180, true},  {u"3", u"", 100, false},
        {u"4", u"T2", 42, true},   {u"4", u"T3", 100, false},
        {u"5", u"", 59, true},     {u"5", u"T2", 100, false},
        {u"9", u"T2", 100, false},
    };
    const SaleProfile& profile = onServer() ? serverSale() : localSale();
    for (const auto& [rule, customer, price, preset] : cases) {
        set(marks::salesPriceRule, marks::serverPriceRule, rule);
        host.setBox(members::customer, customer);
        sell();
        EXPECT_EQ(lastLine(u"saleprice"), QString::number(price)) << "line " << lineCursor().count();
        // The line shows the price but not whether it counts as preset, so the price function is
        // also called directly with the same goods and customer.
        const Price priced = priceFor(host, host.source(), profile.pricing, *goodsByCode(host.source(), u"A"_s),
                                      findCustomer(host.source(), QStringView(customer).toString()));
        EXPECT_EQ(priced.value, price) << "line " << lineCursor().count();
        EXPECT_EQ(priced.preset, preset) << "line " << lineCursor().count();
    }
    set(marks::dealerPrices, u"0");
    set(marks::salesPriceRule, marks::serverPriceRule);
    // The customer is still T2 from the last case. Under rule 1 this would cost 200, but with
    // dealer prices off it costs 100.
    sell();
    EXPECT_EQ(lastLine(u"saleprice"), u"100");
}

TEST_P(SalesTiles, AnAssemblyBringsItsComponents) {
    makeAAnAssembly();
    // A header count that is ahead of the lines separates two numberings: line_no restarts from
    // the lines present, giving 1 to 3, while pkno continues from imaxno, giving 11 to 13.
    header().set(u"imaxno", 10);
    sell();
    EXPECT_THAT(lines(u"line_no pkno goodno tradeqty saleprice cost okind"),
                ElementsAre(u"1|11|A|1|100|55|", u"12|12|CUP|2|0|2|附", u"13|13|LID|0.5|0|0|附"));
    // The local tile also notes on a component line which assembly it belongs to and how much one
    // assembly takes, here 0.50; the server tile leaves both fields blank.
    EXPECT_EQ(lastLine(u"prodno gnote15"), onServer() ? u"|"_s : u"A|         0.50"_s);
    // The quantities of components count too: 1 + 2 + 0.5 = 3.5. The line number shown is that of
    // the assembly, not of its last component.
    EXPECT_EQ(boxes(u"stextbox8 stextbox9 stextbox2"), u"3|3.5|1");
}

// Today is Friday, 5 January 2024, so day5 admits it and day4 does not. A promprice goes before
// promdis and may even raise the price, 130 against 125. A missing begdate leaves the start open,
// but a missing enddate ends the promotion, and terms with neither price nor percent change
// nothing.
TEST_P(SalesTiles, ATimedPromotionHoldsWithinItsWindowAndDays) {
    set(marks::salesPromotions, marks::serverPromotions);
    change(tables::goods, {{u"listprice", 125}});
    const std::vector<std::tuple<Row, QTime, QStringView>> cases{
        {{{u"promdis", 80}}, {14, 0, 59}, u"100|100|促"},
        {{{u"promdis", 80}}, {14, 1}, u"125|125|"},
        {{{u"promprice", 130}, {u"promdis", 80}, {u"day5", 1}, {u"day10", 1}}, {9, 0}, u"130|130|促"},
        {{{u"promprice", 99}, {u"day4", 1}}, {10, 0}, u"125|125|"},
        {{{u"promprice", 99}, {u"begdate", QDate()}}, {10, 0}, u"99|99|促"},
        {{{u"promprice", 99}, {u"enddate", QDate()}}, {10, 0}, u"125|125|"},
        {{}, {10, 0}, u"125|125|"},
    };
    for (const auto& [terms, time, priced] : cases) {
        promote(tables::goodsPromotions, terms);
        now.setTime(time);
        sell();
        EXPECT_EQ(lastLine(u"saleprice saleprice2 okind"), priced) << "line " << lineCursor().count();
    }
    // The lines add up to 100 + 125 + 130 + 125 + 99 + 125 + 125 = 829.
    EXPECT_EQ(boxes(u"getkey6"), u"829");
}

TEST_P(SalesTiles, APromotionOnlyLowersAPresetPrice) {
    set(marks::salesPromotions, marks::serverPromotions);
    set(marks::salesPresetFirst, marks::serverPresetFirst);
    set(marks::salesPriceRule, marks::serverPriceRule, u"2");
    // The preset price is 100 x 90% = 90. An offer of 88 undercuts it and is taken; an offer of 95
    // is not, and the line stays at 90 without the promotion mark.
    change(tables::goods, {{u"discrate", 90}, {u"limitprice", 85}});
    for (const int price : {80, 88, 95}) {
        promote(tables::goodsPromotions, {{u"promprice", price}});
        sell();
    }
    set(marks::salesPromotions, marks::serverPromotions, u"0");
    change(tables::goods, {{u"limitprice", 93}});
    sell();
    // Only the local tile holds to limitprice. It lifts the offer of 80 to 85 and drops the mark,
    // and later lifts the preset 90 to 93; the server tile keeps 80 and 90.
    EXPECT_EQ(lines(u"saleprice okind").join(u' '), onServer() ? u"80|促 88|促 90| 90|"_s : u"85| 88|促 90| 93|"_s);
}

TEST_P(SalesTiles, ARefusalTakesBackTheLineWithItsComponents) {
    makeAAnAssembly();
    set(marks::salesPromotions, marks::serverPromotions);
    // With day10 set and no weekday matching, the goods may not be sold at all outside the
    // promotion, instead of being sold at the list price.
    promote(tables::goodsPromotions, {{u"day10", 1}});
    sell(u"CUP");
    sell();
    EXPECT_THAT(messages.take(), ElementsAre(u"此商品為限時促銷"));
    EXPECT_THAT(lines(u"goodno"), ElementsAre(u"CUP"));
    // Numbers are not handed back: CUP took 1, and the withdrawn A, CUP and LID took 2 to 4. The
    // CUP sold on its own must survive although a line with the same goods is removed.
    EXPECT_EQ(header().integer(u"imaxno"), 4);
    EXPECT_EQ(boxes(u"stextbox8 getkey6"), u"1|0");
}

TEST_P(SalesTiles, AnAmountTooLargeToRecordRefusesTheLineAndChangesNothing) {
    // The header's amount field, N(14,4), holds 999999999.9999 at most.
    set(marks::customerOutput, marks::serverPole);
    setDecimals(0, 0, 0);
    change(tables::goods, {{u"listprice", 600'000'000}});
    sell();
    const QString before = boxes(u"stextbox8 stextbox9 getkey6 getkey7 stextbox3");
    const QByteArray shown = pole.received();
    // A second unit would make 1,200,000,000, over the limit. Both ways of adding it are tried, as
    // a new line and as a higher quantity on the existing line, because each has something
    // different to undo.
    for (const bool accumulating : {false, true}) {
        set(marks::salesAccumulation, accumulating ? u"1" : u"0");
        sell();
        EXPECT_THAT(messages.take(), ElementsAre(u"訂單金額過大,無法記錄,此商品未加入"));
        EXPECT_THAT(lines(u"goodno tradeqty saleprice"), ElementsAre(u"A|1|600000000"));
        EXPECT_EQ(boxes(u"stextbox8 stextbox9 getkey6 getkey7 stextbox3"), before);
        EXPECT_EQ(header().number(u"taxamount"), 600'000'000);
        EXPECT_EQ(pole.received(), shown) << "the display shows the order as it stands";
    }
    set(marks::salesAccumulation, u"0");
    // 600,000,000 + 399,999,999 = 999,999,999 stays just inside the limit.
    change(tables::goods, {{u"listprice", 399'999'999}});
    sell();
    EXPECT_EQ(header().number(u"taxamount"), 999'999'999) << "what fits is taken";
    EXPECT_THAT(messages.take(), IsEmpty());
}

TEST_P(SalesTiles, EveryThirdUnitEarnsAnAddOn) {
    set(marks::salesAddOns, marks::serverAddOns);
    add(tables::goods, {{u"goodno", u"B"}, {u"goodname", u"餅乾"}, {u"listprice", 35}, {u"cost", 9}});
    // Three units of A allow 2 of B at half price, 35 x 50% = 17.5.
    promote(tables::goodsAddOns, {{u"goodno2", u"B"}, {u"tradeqty", 3}, {u"tradeqty2", 2}, {u"promdis", 50}});
    QStringList offers;
    dialog(u"getitemg", [&](const Values&) {
        offers << variable(u"lcRet_goodname").text() + variable(u"lnMaxqty").toString();
        setVariable(u"lnRet_gqty", variable(u"lnMaxqty"));
        // The first three offers are declined. Units stay available after that, so the offer comes
        // back on touches 4, 5 and 6, and at six units it doubles to 4.
        setVariable(u"lnRet_ok", offers.size() == 4 ? 1 : 0);
    });
    for (int touches = 0; touches < 8; ++touches) sell();
    EXPECT_THAT(offers, ElementsAre(u"餅乾2", u"餅乾2", u"餅乾2", u"餅乾4"));
    // Accepting marks the six lines of A as used, so touches 7 and 8 start counting afresh and
    // bring no further offer.
    EXPECT_THAT(lines(u"line_no goodno tradeqty saleprice cost okind gnote15").mid(5, 3),
                ElementsAre(u"6|A|1|100|55||Y", u"7|B|4|17.5|9|促|Y", u"8|A|1|100|55||"));
    EXPECT_EQ(boxes(u"getkey6"), u"870");
}

// The first sale is taxed on the whole amount at 5%, 1050 x 5% = 52.5, although the goods are
// marked notaxmk, because tax by goods is still off.
TEST_P(SalesTiles, WorkOutTheTax) {
    host.setBox(members::invoiceKind, u"三聯");
    header().set(u"taxrate", 10);
    change(tables::goods, {{u"listprice", 1050}, {u"notaxmk", 1}});
    sell();
    EXPECT_EQ(boxes(u"getkey7 stextbox3"), u"52.5|1102.5");

    setDecimals(2, 2, 0);
    add(tables::goods, {{u"goodno", u"WINE"}, {u"listprice", 230}, {u"staxmk", 1}, {u"stax", 30}});
    add(tables::goods, {{u"goodno", u"EXPORT"}, {u"listprice", 300}, {u"zmark", 1}});
    set(marks::salesTaxByGoods, marks::serverTaxByGoods, u"!");
    sell(u"WINE");
    sell(u"EXPORT");
    // With tax by goods on, A stays out. WINE counts with 230 - 30 = 200 and EXPORT with 300,
    // giving 500, of which the 300 of EXPORT are taxed at zero.
    EXPECT_EQ(fieldsOf(header(), u"taxamount taxamount0"), u"500|300");
    // The tax falls on the 200 of WINE. The local tile uses the 10% of the header and gets 20; the
    // server tile uses 5% and gets 10. The untaxed amounts add up to 1580.
    EXPECT_EQ(boxes(u"getkey7 stextbox3"), onServer() ? u"10|1590"_s : u"20|1600"_s);
}

TEST_P(SalesTiles, WorkOutTheTaxOfTheWorkedExamples) {
    add(tables::goods, {{u"goodno", u"FREE"}, {u"listprice", 100}, {u"notaxmk", 1}});
    add(tables::goods, {{u"goodno", u"BIG"}, {u"listprice", 1050}});
    struct Case {
        QStringView invoice, byGoods;
        int amountDecimals;
        QStringList goods;
        QStringView taxAndTotal;
    };
    const std::vector<Case> cases{
        {u"三聯", u"0", 2, {u"BIG"_s}, u"52.5|1102.5"},
        {u"三聯", u"0", 0, {u"BIG"_s}, u"53|1103"},
        {u"三聯", u"!", 2, {u"FREE"_s, u"A"_s, u"A"_s}, u"10|310"},
        {u"二聯", u"0", 2, {u"BIG"_s}, u"7|1057"},
    };
    for (const Case& c : cases) {
        // The cases share one order, so its lines are emptied, and the tax box is put back to 7
        // because earlier cases have overwritten it.
        lineCursor().zap();
        host.setBox(members::tax, 7);
        host.setBox(members::invoiceKind, c.invoice.toString());
        setDecimals(2, 2, c.amountDecimals);
        set(marks::salesTaxByGoods, marks::serverTaxByGoods, c.byGoods);
        for (const QString& code : c.goods) sell(code);
        EXPECT_EQ(boxes(u"getkey7 stextbox3"), c.taxAndTotal) << c.goods.join(u' ').toStdString();
    }
}

TEST_P(SalesTiles, ShowTheGoodsPhoto) {
    setVariable(showsPhoto, 1);
    change(tables::goods, {{u"photopath", u"a.png"}});
    sell();
    EXPECT_EQ(host.member<Picture>(members::photo).picture(), u"emplogo.bmp");
    folder.write(u"a.png"_s, {});
    sell();
    EXPECT_EQ(host.member<Picture>(members::photo).picture(), u"a.png");
}

TEST_F(LocalSalesTile, AccumulatesOnlyIntoAnOrdinaryLine) {
    makeAAnAssembly();
    set(marks::salesAccumulation);
    for (const auto* kind : {u"附", u"刪", u"促"}) enter({{u"goodno", u"A"}, {u"okind", kind}, {u"gnote15", u"Y"}});
    for (int touches = 0; touches < 3; ++touches) sell();
    EXPECT_EQ(lines(u"goodno tradeqty").join(u' '), u"A|0 A|0 A|0 A|3 CUP|6 LID|1.5");
    EXPECT_EQ(header().integer(u"imaxno"), 6);
    EXPECT_EQ(boxes(u"stextbox2 stextbox10"), u"4|3");
}

TEST_F(LocalSalesTile, RepeatedTouchesNeitherCompoundAPercentNorLoseTheLineToARefusal) {
    makeAAnAssembly();
    makeSecondScreenFiles();
    for (const Mark mark :
         {marks::salesAccumulation, marks::salesPromotions, marks::salesSecondScreen, marks::salesScreenRows})
        set(mark);
    // The percent must be applied to the list price at each touch. Applied to the line's own
    // price, the second touch would give 64 instead of 80.
    promote(tables::goodsPromotions, {{u"promdis", 80}});
    sell();
    sell();
    // The third touch is refused after a line already exists. Only the added unit may go, so the
    // line stays at 2 and its components at 4 and 1; the second screen counts 2 + 4 + 1 = 7.
    promote(tables::goodsPromotions, {{u"day10", 1}});
    sell();
    EXPECT_THAT(lines(u"tradeqty saleprice"), ElementsAre(u"2|80", u"4|0", u"1|0"));
    EXPECT_THAT(secondScreen(u"scr2_datai", u"pkno okind tradeqty saleprice"),
                ElementsAre(u"1|促|2|80", u"2|附|4|0", u"3|附|1|0"));
    EXPECT_THAT(secondScreen(u"scr2_data", u"scr_line1 scr_line2 itemcount tamount"),
                ElementsAre(u"A阿里山烏龍茶葉|2.00 X 80.00=160.00|7|160"));
}

TEST_F(LocalSalesTile, ARefusedItemLeavesNoLiveRowOnTheSecondScreen) {
    makeAAnAssembly();
    makeSecondScreenFiles();
    set(marks::salesPromotions), set(marks::salesSecondScreen), set(marks::salesScreenRows);
    promote(tables::goodsPromotions, {{u"day10", 1}});
    sell(u"CUP");
    sell();
    EXPECT_THAT(messages.take(), ElementsAre(u"此商品為限時促銷"));
    EXPECT_THAT(lines(u"pkno goodno"), ElementsAre(u"1|CUP"));
    // The refused rows stay in the table with delmark 1, and the CUP sold before keeps 0.
    EXPECT_THAT(secondScreen(u"scr2_datai", u"pkno goodname2 delmark"),
                ElementsAre(u"1|杯|0", u"2|A阿里山烏龍茶葉|1", u"3|A阿里山烏龍茶葉|1", u"4|A阿里山烏龍茶葉|1"));
}

TEST_F(LocalSalesTile, AnAddedUpLineEarnsItsAddOnOnce) {
    set(marks::salesAddOns), set(marks::salesAccumulation);
    add(tables::goods, {{u"goodno", u"B"}, {u"listprice", 35}});
    promote(tables::goodsAddOns, {{u"goodno2", u"B"}, {u"tradeqty", 3}, {u"tradeqty2", 1}, {u"promprice", 1}});
    int offers = 0;
    dialog(u"getitemg", [&](const Values&) { ++offers, setVariable(u"lnRet_ok", 1); });
    for (int touches = 0; touches < 7; ++touches) sell();
    // The offer comes at the third touch. The line then carries the used mark as a whole, so the
    // units added by touches 4 to 7 earn nothing, although 6 would reach the threshold a second
    // time.
    EXPECT_EQ(offers, 1);
    EXPECT_THAT(lines(u"goodno tradeqty saleprice okind gnote15"), ElementsAre(u"A|7|100||Y", u"B|1|1|促|Y"));
}

TEST_F(LocalSalesTile, TheUsedMarkSparesAttachedLines) {
    set(marks::salesAddOns);
    promote(tables::goodsAddOns, {{u"goodno2", u"B"}, {u"tradeqty", 1}});
    dialog(u"getitemg", [&](const Values&) { setVariable(u"lnRet_ok", 1); });
    // On an attached line gnote15 holds a quantity, not the used mark. Writing Y there would lose
    // the 2.00, so marking has to pass over such lines.
    enter({{u"goodno", u"A"}, {u"okind", u"附"}, {u"gnote15", u"2.00"}});
    sell();
    EXPECT_THAT(lines(u"gnote15"), ElementsAre(u"2.00", u"Y", u"Y"));
}

TEST_F(LocalSalesTile, AStoppedSaleLeavesTheSecondScreenAlone) {
    makeSecondScreenFiles();
    set(marks::salesSecondScreen), set(marks::salesScreenRows);
    add(tables::stoppedGoods, {{u"goodno", u"A"}, {u"eesdate", now.date()}});
    sell();
    // The start date is missing here, and the message prints blanks in its place.
    EXPECT_THAT(messages.take(), ElementsAre(u"此商品目前於   .  .  ~113.01.05停賣狀態,請選擇其它商品"));
    EXPECT_THAT(secondScreen(u"scr2_data", u"scr_line1 itemcount autoexit"), ElementsAre(u"|0|1"));
    EXPECT_THAT(secondScreen(u"scr2_datai", u"pkno"), IsEmpty());
}

TEST_F(LocalSalesTile, ReadsCompositeBarcodes) {
    set(marks::compositeCodes), set(marks::salesAccumulation);
    set({MarkString::fifth, marks::compositeGoods.start.position, 12}, u"010708051303");
    change(tables::goods, {{u"pgmark", 1}});
    for (const QString& code : {u"471000100150abc"_s, u"471000100075xyz"_s, u"471000100150abc"_s}) sell(code);
    // Price and remark must both match before units are added up. The third scan therefore goes to
    // the first line, past the line at 75 in between.
    EXPECT_THAT(lines(u"goodno tradeqty saleprice rem"), ElementsAre(u"A|2|150|abc", u"A|1|75|xyz"));
    EXPECT_THAT(screen.clicks, ElementsAre(u"shape48", u"shape48", u"shape48"));
}

TEST_F(LocalSalesTile, FollowsUpGoodsFoundByTheirBarcode) {
    change(tables::goods, {{u"pgmark", 1}});
    enter({{u"goodno", u"B"}});
    QStringList current;
    // The cursor is recorded at the moment of the click, because it must already stand on the new
    // line then, not merely after the touch.
    screen.onClick = [&](const QString&) { current << fieldsOf(lineCursor(), u"pkno goodno"); };
    sell(u"4710001");
    EXPECT_THAT(screen.clicks, ElementsAre(u"shape48"));
    EXPECT_THAT(current, ElementsAre(u"2|A"));
}

TEST_F(LocalSalesTile, ADiscountGoodsKeepsItsNegativePrice) {
    set(marks::salesPriceRule, u"2");
    // Rule 2 would turn -20 into -10 at 50%; goods of this kind are left at their list price.
    change(tables::goods, {{u"listprice", -20}, {u"kindno", u"折扣1"}, {u"discrate", 50}});
    sell();
    EXPECT_EQ(lastLine(u"saleprice"), u"-20");
}

TEST_F(LocalSalesTile, WeighsGoodsSoldByWeight) {
    set(marks::scaleConnected), set(marks::scaleGivesText), set(marks::scaleRetries, u"03");
    change(tables::goods, {{u"weightmk", 1}, {u"wgw", 0.2_d}});
    // The tare of 0.2 is taken off, so 1.35 gives 1.15. A touch reads up to three times while the
    // scale says 0, which is how 2.5 is reached. A reading of 0.2 is not retried: it nets to zero
    // and brings the message at once, as do three zeros in a row.
    scaleReadings = {1.35_d, 0, 0, 2.5_d, u"1.5,2.8.0", u"0.3,0.8.0", 0.2_d, 0.1_d, 0, 0, 0};
    while (!scaleReadings.empty()) sell();
    EXPECT_THAT(lines(u"tradeqty rem"), ElementsAre(u"1.15|", u"2.3|", u"1.3| 2斤8兩0", u"0.1| 8兩0", u"-0.1|"))
        << "the tare is no weight, and a reading below it is entered as it comes";
    EXPECT_EQ(messages.take(), QStringList(2, u"讀取重量為0,請重試!"_s));
    EXPECT_EQ(header().integer(u"imaxno"), 5);

    set(marks::scaleRetries, u"00");
    // With no retries a single 0 ends the touch, and the reading of 1 is left in the queue.
    scaleReadings = {0, 1};
    sell();
    EXPECT_THAT(messages.take(), ElementsAre(u"讀取重量為0,請重試!"));
    EXPECT_EQ(scaleReadings.size(), 1U);
}

TEST_F(LocalSalesTile, TakesTheWeightFromTheScaleOnItsPort) {
    addScale(context);
    PseudoTerminal scale;
    // The port number in the mark, 02, has to agree with the 2 given here, or the tile would look
    // for its scale elsewhere.
    scale.plugInto(folder.path(), 2);
    scale.keepSending("ST,GS,+  1.350kg\r\n");
    set(marks::scaleConnected), set(marks::scalePort, u"02"), set(marks::scaleGivesText);
    change(tables::goods, {{u"weightmk", 1}});
    sell();
    EXPECT_THAT(lines(u"tradeqty"), ElementsAre(u"1.35"));
}

TEST_F(LocalSalesTile, RepricesByQuantityAndWarnsOfTheStock) {
    set(marks::salesAccumulation), set(marks::salesBreaks), set(marks::salesStockWarning);
    change(
        tables::goods,
        {{u"maxqty1", 10}, {u"mprice1", 95}, {u"maxqty2", 50}, {u"mprice2", 90}, {u"quantity", 64}, {u"safeqty", 5}});
    sell();
    // The quantity is set one short and the touch supplies the last unit. A limit belongs to its
    // own level, so 10 still costs 95, and quantities beyond the last level, such as 60, keep its
    // price of 90.
    for (const auto& [quantity, price] : {std::pair{8, 95}, {10, 95}, {30, 90}, {60, 90}}) {
        lineCursor().set(u"tradeqty", quantity - 1);
        sell();
        EXPECT_EQ(lastLine(u"saleprice discrate"), u"%1|100"_s.arg(price));
    }
    // Only the last step warns: 64 - 60 leaves 4, below the safety stock of 5, while 30 units
    // still leave 34.
    EXPECT_THAT(messages.take(), ElementsAre(u"注意!銷售後庫存量: 4.00 將小於安全庫存"));
}

TEST_F(ServerSalesTile, TakesBreaksFromTheirOwnTableAndDatesPromotionsByTheOrder) {
    set(marks::serverBreaks);
    QStringList fields{u"goodno C(20)"_s};
    for (int level = 1; level <= 10; ++level) fields << u"maxqty%1 N(9,2), mprice%1 N(9,2)"_s.arg(level);
    table(tables::quantityBreaks, fields.join(u", "));
    // The breaks table has no row for A yet, so this sale goes through at the plain price and with
    // discrate 0.
    sell();
    add(tables::quantityBreaks, {{u"goodno", u"A"}, {u"maxqty1", 10}, {u"mprice1", 95}});
    sell();

    set(marks::serverPromotions);
    const QDate yesterday = now.date().addDays(-1);
    promote(tables::goodsPromotions, {{u"promprice", 70}, {u"begdate", yesterday}, {u"enddate", yesterday}});
    // The promotion ended yesterday. It applies because the server tile compares its dates with
    // the order's tradedate, and its 70 replaces the break price of 95.
    header().set(u"tradedate", yesterday);
    sell();
    EXPECT_THAT(lines(u"gamount discrate"), ElementsAre(u"100|0", u"95|100", u"70|100"));
}

TEST_F(ServerSalesTile, AFailedStatementEndsTheTouchWhereItStands) {
    set(marks::serverAddOns);
    // The add-on table was not created, so its query fails after the line is entered. The line
    // stays, but the total box is still blank because the touch ends before the totals.
    sell();
    EXPECT_THAT(messages.take(), ElementsAre(u"無法建立通道,請重新進入系統prom2"));
    EXPECT_EQ(boxes(u"getkey6"), u"");

    set(marks::serverAddOns, u"0"), set(marks::serverTaxByGoods, u"!"), set(marks::serverChangeLine);
    // The goods table disappears while the first message is showing, so the lookup of the unknown
    // code still works and the tax by goods that follows fails. The hook runs again for later
    // messages, which is why the statement says "if exists".
    messages.whileBoxIsShown = [&] { server->run(u"drop table if exists st_goods"_s); };
    sell(u"none");
    sell();
    EXPECT_THAT(messages.take(),
                ElementsAre(u"無此貨品,請重新輸入", u"通道無法建立，請重新進入系統。", u"無法建立通道,請重新進入系統"));
    EXPECT_THAT(lines(u"goodno"), ElementsAre(u"A"));
    EXPECT_THAT(screen.clicks, IsEmpty());
}

}  // namespace
}  // namespace qm::ordering
