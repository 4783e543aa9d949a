/*
 * Covers the two text tiles, thobjmp with points and thobjmt with minutes, from the entered line
 * to the totals and displays. MemberShop sells through whichever tile it is handed, in local and
 * server mode, and the checks read lines, boxes and messages back from the shared host. Lines pile
 * up within a test, so totals include the earlier touches. The last two tests touch nothing: they
 * place tiles, refresh the host and look at what the tiles show.
 */
#include "ordering/tiles/text_tiles.h"

#include "core/globals.h"
#include "ordering/order/marks.h"
#include "ordering/tiles/marks.h"
#include "support/ordering_host.h"
#include "support/screen_driver.h"

namespace qm::ordering {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;

class MemberShop : public testing::TestWithParam<Source::Mode>, public OrderingHost {
protected:
    MemberShop() : OrderingHost(GetParam()) {}

    // A template, because pgoodno and refresh() are used on the concrete tile class, and both tile
    // types go through the same steps.
    template <class TileClass>
    void sell(TileClass& tile, QStringView code) {
        tile.pgoodno = code.toString();
        tile.refresh();
        touch(tile);
    }
};

using PointsTile = MemberShop;
IN_BOTH_MODES(PointsTile);

TEST_P(PointsTile, CountsThePointsOfTheWorkedExamples) {
    const auto goods = [&](QStringView code, int type, int points, int price) {
        add(tables::goods, {{u"goodno", code.toString()},
                            {u"goodname", u"點數 %1"_s.arg(code)},
                            {u"gbarcode", u"BAR"_s + code.toString()},
                            {u"pointtype", type},
                            {u"pointqty", points},
                            {u"listprice", price},
                            {u"cost", 10},
                            {u"scost", 8},
                            {u"pgoodno", u"P"_s + code.toString()}});
    };
    // The type decides the sign of the points: 3 spends them, 2 earns them, and 1 ignores the
    // quantity, so the 99 must end up as 0 on the line.
    goods(u"SPEND", 3, 50, 0);
    goods(u"EARN", 2, 20, 300);
    goods(u"NONE", 1, 99, 120);
    // This goods bypasses the helper, since it needs only the stop mark that makes the tile refuse
    // it.
    add(tables::goods, {{u"goodno", u"OFF"}, {u"stopmark", 1}, {u"listprice", 5}});
    set(marks::memberStandardCost);
    set(marks::memberPole);
    set(marks::memberPoleType, u"2");
    set(marks::memberEscapeShows, u"0");
    header().set(u"taxrate", 10);
    host.setBox(members::invoiceKind, u"三聯"_s);
    thobjmp& tile = screen.place<thobjmp>(u"thobjmp1");

    for (const QStringView code : {u"SPEND", u"SPEND", u"EARN"}) sell(tile, code);
    // The points add up to -50 - 50 + 20 = -80. The amount is 300, taxed at the header's 10%,
    // which makes 330.
    EXPECT_EQ(boxes(u"stextbox8 stextbox9 getkey6 getkey7 stextbox3 stextbox1"), u"3|-80|300|30|330|點數 EARN");
    // Only the end of the output is compared, as earlier sales wrote to the pole too. The amount
    // sent is 300.00, without the tax.
    EXPECT_TRUE(escapePole.received().endsWith("\x1bQA300.00\r\x1bs1"));
    sell(tile, u"NONE");
    // The goods has this bar code, yet the sale is refused: this tile finds goods by their number
    // only.
    sell(tile, u"BARNONE");
    sell(tile, u"OFF");
    EXPECT_THAT(messages.take(), ElementsAre(u"無此貨品,請重新輸入", u"此品項目前停用狀態,請選擇其它品項"));
    EXPECT_EQ(context.workspace().selected(), &header());
    // The cost of 8 is scost, chosen by the standard cost mark, and not the cost of 10. The two
    // refused codes leave neither a line nor a number.
    EXPECT_THAT(lines(u"line_no pkno goodno tradeqty saleprice saleprice2 cost pointqty goodno2"),
                ElementsAre(u"1|1|SPEND|1|0|0|8|-50|PSPEND", u"2|2|SPEND|1|0|0|8|-50|PSPEND",
                            u"3|3|EARN|1|300|300|8|20|PEARN", u"4|4|NONE|1|120|120|8|0|PNONE"));
    EXPECT_EQ(fieldsOf(header(), u"imaxno taxamount"), u"4|0");
}

TEST_P(PointsTile, WarnsOfAOnceADayGoodsBoughtToday) {
    // The earlier purchase is put on the local side in both modes, so the difference in the
    // messages does not come from missing history.
    table(locally(tables::savedLines), u"ctmno C(10), tradedate D, goodno C(20)",
          {{{u"ctmno", u"C1"}, {u"tradedate", QDate(2024, 5, 1)}, {u"goodno", u"DAY"}}});
    add(tables::goods, {{u"goodno", u"DAY"}, {u"repeat", 1}, {u"listprice", 50}});
    host.setBox(members::customer, u"C1"_s);
    host.setBox(u"getkey1.text1", QDate(2024, 5, 1));
    thobjmp& tile = screen.place<thobjmp>(u"thobjmp1");
    sell(tile, u"DAY");
    host.setBox(u"getkey1.text1", QDate(2024, 5, 2));
    sell(tile, u"DAY");
    // The warning does not stop the sale: both days produce a line, and only the one dated like
    // the saved purchase brings the message.
    EXPECT_THAT(lines(u"goodno"), ElementsAre(u"DAY", u"DAY"));
    if (onServer())
        EXPECT_THAT(messages.take(), IsEmpty()) << "the server's goods know of no once-a-day goods";
    else
        EXPECT_THAT(messages.take(), ElementsAre(u"此商品今日已購入過!"));
}

using TimedTile = MemberShop;
IN_BOTH_MODES(TimedTile);

// The customer's tier picks the price. T1 pays listprice1, 500, while T6 has a tier for which the
// goods carry no price and pays 600.
TEST_P(TimedTile, CountsMinutesAndHours) {
    add(tables::goods, {{u"goodno", u"KTV"},
                        {u"goodname", u"包廂"},
                        {u"listprice", 600},
                        {u"listprice1", 500},
                        {u"tunitqty", 90},
                        {u"cost", 100},
                        {u"scost", 90}});
    add(tables::goods, {{u"goodno", u"FREE"}, {u"listprice", 0}});
    add(tables::customers, {{u"ctmno", u"T1"}, {u"outside", 1}});
    add(tables::customers, {{u"ctmno", u"T6"}, {u"outside", 6}});
    set(marks::timedPriceRule, u"1");
    host.setBox(members::invoiceKind, u"三聯"_s);
    thobjmt& tile = screen.place<thobjmt>(u"thobjmt1");

    host.setBox(members::customer, u"T1"_s);
    sell(tile, u"KTV");
    // The quantity is changed directly on the line, so the boxes catch up only with the next
    // touch.
    lineCursor().set(u"tradeqty", 2);
    host.setBox(members::customer, u"T6"_s);
    sell(tile, u"KTV");
    sell(tile, u"FREE");
    EXPECT_THAT(lines(u"line_no pkno goodno tradeqty saleprice cost tunitqty"),
                ElementsAre(u"1|1|KTV|2|500|100|90", u"2|2|KTV|1|600|100|90", u"3|3|FREE|1|0|0|0"));
    // Minutes are 2 x 90 + 90 = 270, shown as 4.50 hours. The amount is 2 x 500 + 600 = 1600, and
    // 5% tax of 80 makes 1680.
    EXPECT_EQ(boxes(u"stextbox8 stextbox9 stextbox11 getkey6 getkey7 stextbox3"), u"3|270|(4.50)|1600|80|1680");
}

TEST_P(TimedTile, KeepsTheSecondScreenWithTheCustomer) {
    if (onServer())
        table(locally(tables::customers),
              u"ctmno C(10), ctmname C(40), vipno C(20), mobtel C(20), "
              u"enddate D, attention C(20), prepay N(14,4), photo01 C(120)");
    makeSecondScreenFiles(
        u"ctmno C(10), vipno C(20), mobtel C(20), enddate D, ctmname C(40), attention C(20), "
        u"prepay N(14,4), photopath C(120)");
    set(marks::timedSecondScreen);
    set(marks::timedScreenKind, u"0");
    // The customer goes into the local table in both modes, which is why the server run has to
    // create that table first.
    host.source().local().insert(tables::customers, {{u"ctmno", u"C1"},
                                                     {u"ctmname", u"王小明"},
                                                     {u"vipno", u"V9"},
                                                     {u"enddate", QDate(2025, 12, 31)},
                                                     {u"prepay", 123.456_d}});
    add(tables::goods, {{u"goodno", u"KTV"}, {u"goodname", u"包廂"}, {u"listprice", 600}, {u"tunitqty", 60}});
    thobjmt& tile = screen.place<thobjmt>(u"thobjmt1");

    sell(tile, u"KTV");
    // No customer is chosen yet, so the customer's fields stay blank and the prepaid amount is 0.
    EXPECT_THAT(secondScreen(u"Scr2_data", u"itemcount ctmno ctmname prepay"), ElementsAre(u"1|||0"));
    header().set(u"ctmno", u"C1"_s);
    host.setBox(members::customer, u"C1"_s);
    sell(tile, u"KTV");
    lineCursor().go(1);
    // The row is removed behind the tile's back. The next touch has to notice this, mark the row
    // on the second screen as deleted and count 2 lines instead of 3.
    lineCursor().remove();
    sell(tile, u"KTV");
    // The prepaid column has four decimals and could hold 123.456, so the 123.46 shows that the
    // value is rounded before it is written.
    EXPECT_THAT(secondScreen(u"Scr2_data", u"scr_line1 scr_line2 itemcount ctmno vipno enddate ctmname prepay"),
                ElementsAre(u"包廂|1.00 X 600.00=600.00|2|C1|V9|2025-12-31|王小明|123.46"));
    EXPECT_THAT(secondScreen(u"scr2_datai", u"pkno goodname2 tradeqty saleprice tunitqty delmark"),
                ElementsAre(u"1|包廂|1|600|60|1", u"2|包廂|1|600|60|0", u"3|包廂|1|600|60|0"));
}

TEST(TextTiles, TheirFigureBoxKeepsThePriceMaskOfTheirCreation) {
    OrderingHost shop;
    // The mask is read before the tiles are placed, because it is the one they are expected to
    // keep after the decimals change.
    const QString mask = shop.context.get(cPripic);
    thobjmp& points = shop.screen.place<thobjmp>(u"thobjmp1");
    thobjmt& minutes = shop.screen.place<thobjmt>(u"thobjmt1");
    shop.setDecimals(0, 0, 0);
    // Without a real change of the price mask the comparisons below would pass without proving
    // anything.
    ASSERT_NE(shop.context.get(cPripic), mask);
    points.pgoodno = minutes.pgoodno = u"A"_s;
    points.ppoint = 12.5_d;
    minutes.ptunitqty = 90;
    shop.host.refresh();
    for (const QStringView tile : {u"thobjmp1", u"thobjmt1"})
        EXPECT_EQ(shop.host.member<stextbox>(tile.toString() + u".stextbox1"_s).inputMask(), mask)
            << tile.toString().toStdString();
    // The value itself does follow the new setting: 12.5 points are rounded to 13.
    EXPECT_EQ(shop.boxes(u"thobjmp1.stextbox1 thobjmt1.stextbox1"), u"13|90")
        << "the points with the quantity decimals";
}

TEST(TextTiles, ShowTheirFiguresAndAPage) {
    OrderingHost shop;
    shop.set(marks::memberTitleSize, u"16");
    // The label has no parent at first; adding it to the layout gives it one, which then owns and
    // deletes it.
    auto* title = new QLabel(u"會員點數"_s);
    title->setObjectName(u"slabel1"_s);
    thobjmp& first = shop.screen.place<thobjmp>(u"thobjmp0");
    first.parentWidget()->layout()->addWidget(title);
    struct Goods {
        QStringView code, name;
        int points, price;
    };
    // The third entry has no points, to show an empty figure box, and the fourth has no code, to
    // show an unused tile.
    const std::vector<Goods> page{
        {u"A", u"咖啡兌換券", -120, 0}, {u"B", u"會員年費", 500, 1200}, {u"C", u"一般商品", 0, 80}, {u"", u"", 0, 0}};
    first.pgoodno = u"Z"_s;
    first.pgoodname = u"紅茶"_s;
    first.ppoint = 12.5_d;
    first.pprice = 25;
    for (std::size_t i = 0; i < page.size(); ++i) {
        // Numbering starts at 1, as thobjmp0 is the single tile above; the entry at index 3 is
        // therefore thobjmp4.
        thobjmp& tile = shop.screen.place<thobjmp>(numbered(u"thobjmp", static_cast<int>(i) + 1));
        tile.pgoodno = page[i].code.toString();
        tile.pgoodname = page[i].name.toString();
        tile.ppoint = page[i].points;
        tile.pprice = page[i].price;
    }
    for (int i = 1; i <= 5; ++i) {
        thobjmt& tile = shop.screen.place<thobjmt>(numbered(u"thobjmt", i));
        tile.pgoodno = u"K"_s;
        tile.pgoodname = u"包廂 %1 人"_s.arg(i * 2);
        // The fifth tile gets no minutes, the counterpart of the goods without points; its figure
        // box must be blank, not 0.
        tile.ptunitqty = i == 5 ? 0 : 30 * i;
        tile.pprice = 300 * i;
    }
    // Fields set on the tiles show up only with this refresh, so the checks have to come after it.
    shop.host.refresh();
    EXPECT_EQ(
        shop.boxes(u"thobjmp0.stextbox1 thobjmp0.stextbox2 thobjmp3.stextbox1 thobjmt2.stextbox1 thobjmt5.stextbox1"),
        u"12.50|25.00||60|");
    EXPECT_EQ(title->font().pointSize(), 16);
    // A tile without a code hides its label and its shape.
    EXPECT_FALSE(shop.host.member<QWidget>(u"thobjmp4.slabel1").isVisible());
    EXPECT_FALSE(shop.host.member<QWidget>(u"thobjmp4.shape1").isVisible());
    screenshot(shop.screen, u"ordering_text_tiles"_s);
}

}  // namespace
}  // namespace qm::ordering
