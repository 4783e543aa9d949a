/*
 * Touches goods tiles while the server's tables are broken on purpose, and checks how far each
 * touch got before it stopped. A tile takes its goods from pgoodno, and a touch that succeeds adds
 * to the sale's lines and the host's boxes. Values put in beforehand show whether a step wrote
 * over them. The first two tests fail before anything is written, the third after the line is.
 */
#include "ordering/tiles/item_tiles.h"
#include "ordering/tiles/marks.h"
#include "ordering/tiles/photo_tiles.h"
#include "ordering/tiles/text_tiles.h"
#include "support/ordering_host.h"

namespace qm::ordering {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;

using TilesOnTheServer = OnTheServer;

TEST_F(TilesOnTheServer, AFailedStatementEndsTheTouchBeforeItWrites) {
    set(marks::photoChangeLine);
    set(marks::processChangeLine);
    Tile* tiles[]{&screen.place<thobjtax>(u"thobjtax1"), &screen.place<thobjpr>(u"thobjpr1"),
                  &screen.place<thobjmp>(u"thobjmp1"),   &screen.place<thobjmt>(u"thobjmt1"),
                  &screen.place<thobjp>(u"thobjp1"),     &screen.place<thobjps>(u"thobjps1"),
                  &screen.place<thobjpst>(u"thobjpst1")};
    // The tiles are placed while the table is still there, so only refresh and touch meet the
    // failure. Each round must leave exactly one message.
    server->run(u"drop table if exists st_goods"_s);
    host.setBox(members::amount, 9);
    for (Tile* tile : tiles) {
        tile->pgoodno = u"A"_s;
        tile->refresh();
        touch(*tile);
        EXPECT_THAT(messages.take(), ElementsAre(u"無法建立通道,請重新進入系統")) << tile->objectName().toStdString();
    }
    EXPECT_THAT(lines(u"goodno"), IsEmpty());
    EXPECT_EQ(header().integer(u"imaxno"), 0);
    EXPECT_EQ(boxes(u"getkey6"), u"9");
    EXPECT_THAT(screen.clicks, IsEmpty());
}

TEST_F(TilesOnTheServer, AFailedQueryOfThePackingUnitsSaysSo) {
    // Without the column of the parent goods the goods is found, and the query of its packing units fails.
    table(tables::goods, u"goodno C(20), gbarcode C(25), goodname C(60), unit C(4), listprice N(9,2)",
          {{{u"goodno", u"A"}, {u"listprice", 100}}});
    set(marks::photoUnitsOnServer);
    host.setBox(members::amount, 9);
    thobjp& tile = screen.place<thobjp>(u"thobjp1");
    tile.pgoodno = u"A"_s;
    touch(tile);
    // The ending 002 tells this failure from that of the goods query, whose message stops before
    // the digits.
    EXPECT_THAT(messages.take(), ElementsAre(u"無法建立通道,請重新進入系統002"));
    EXPECT_THAT(lines(u"goodno"), IsEmpty());
    EXPECT_EQ(header().integer(u"imaxno"), 0);
    EXPECT_EQ(boxes(u"getkey6"), u"9");
}

TEST_F(TilesOnTheServer, AFailedReadInThePhotoTilesTaxPassLeavesTheLineAndTheAmountOnly) {
    add(tables::goods, {{u"goodno", u"A"}, {u"goodname", u"鳳梨酥"}, {u"listprice", 100}, {u"peoplemk", 1}});
    set(marks::ticketSales);
    set(marks::photoTaxByGoods);
    set(marks::photoChangeLine);
    set(marks::counterPole);
    set(marks::counterPoleType, u"1");
    // The head count's form is the last step before the tax pass; the goods go while it is open.
    dialog(u"peopleadd", [&](const Values&) {
        server->run(u"drop table if exists st_goods"_s);
        setVariable(u"lnPeopkeqty", 2);
    });
    header().set(u"taxamount", 3);
    host.setBox(members::invoiceKind, u"三聯"_s);
    host.setBox(members::tax, 7);
    host.setBox(members::total, 8);
    thobjp& tile = screen.place<thobjp>(u"thobjp1");
    tile.pgoodno = u"A"_s;
    touch(tile);
    EXPECT_THAT(messages.take(), ElementsAre(u"無法建立通道,請重新進入系統"));
    // The 2 is the head count that the dialog's handler put in lnPeopkeqty, so the line had its
    // answer before the read failed.
    EXPECT_THAT(lines(u"goodno tradeqty peopleqty"), ElementsAre(u"A|1|2"));
    // One piece at 100 gives the 100 in getkey6, while 7 and 8 are still the values set before the
    // touch.
    EXPECT_EQ(boxes(u"stextbox8 stextbox9 getkey6 getkey7 stextbox3 stextbox1"), u"1|1|100|7|8|");
    EXPECT_EQ(header().integer(u"taxamount"), 3);
    EXPECT_EQ(pole.received(), "");
    EXPECT_THAT(screen.clicks, IsEmpty());
}

}  // namespace
}  // namespace qm::ordering
