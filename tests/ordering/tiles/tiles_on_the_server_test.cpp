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

}  // namespace
}  // namespace qm::ordering
