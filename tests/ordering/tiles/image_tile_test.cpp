/*
 * Checks the sales tiles that show goods with a picture or a name: which of their parts are
 * visible, how they format a price, and whether a page of them fits the screen and fills an order.
 * What a tile shows depends on its own members and on the host's pshowpic and pshowpri, and takes
 * effect at a refresh. Sizes and pixels are checked only after pending events have been processed.
 */
#include <QCoreApplication>
#include <QScrollBar>

#include "framework/detail_grid.h"
#include "ordering/tiles/sales_tiles.h"
#include "support/ordering_host.h"
#include "support/screen_driver.h"

namespace qm::ordering {
namespace {

using ImageTiles = OnLocalTables;

// Names the direct children in the order in which the tile holds them, so the expected strings
// depend on that order too.
QString shownMembers(const QWidget& tile) {
    QStringList names;
    for (const QWidget* member : tile.findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
        if (member->isVisible()) names << member->objectName();
    return names.join(u' ');
}

TEST_F(ImageTiles, ShowWhatTheFormSetAsksFor) {
    QImage picture(900, 700, QImage::Format_RGB32);
    picture.fill(Qt::red);
    picture.save(folder.path(u"tea.png"_s));
    struct Case {
        QStringView code, path;
        int price;
        bool pictures, prices;
        QStringView shown;
    };
    // The file name is found despite its capitals and trailing blank. A missing picture hides only
    // the image, a price of 0 hides the price box but not Shape1, and a blank code leaves nothing
    // but Shape3.
    const std::vector<Case> cases{
        {u"A", u"TEA.png ", 5, true, true, u"Image1 Shape1 Stextbox1 Shape2 Stextbox2 Shape3"},
        {u"A", u"gone.png", 5, true, false, u"Shape2 Stextbox2 Shape3"},
        {u"A", u"tea.png", 0, false, true, u"Slabel1 Shape1 Shape3"},
        {u" ", u"tea.png", 5, true, true, u"Shape3"},
    };
    // One tile serves all cases, so each also proves that a refresh hides what the case before it
    // had shown.
    thobj& tile = screen.place<thobj>(u"thobj1");
    for (const Case& c : cases) {
        writeProperty(tile, u"pgoodno", c.code.toString());
        writeProperty(tile, u"ppath", c.path.toString());
        writeProperty(tile, u"pprice", c.price);
        host.setProperty(u"pshowpic", c.pictures);
        host.setProperty(u"pshowpri", c.prices);
        host.refresh();
        EXPECT_EQ(shownMembers(tile), c.shown);
        EXPECT_EQ(tile.pshowname, c.pictures);
        if (c.shown.startsWith(u"Image1")) {
            QCoreApplication::processEvents();
            EXPECT_EQ(tile.grab().toImage().pixelColor(20, 20), Qt::red);
        }
    }
}

TEST_F(ImageTiles, KeepThePriceMaskOfTheirCreation) {
    thobj& tile = screen.place<thobj>(u"thobj1");
    // The decimals change after the tile was made, and the price must still show two of them:
    // 12.50, not 13.
    setDecimals(0, 0, 0);
    tile.pprice = 12.5_d;
    tile.refresh();
    EXPECT_EQ(host.member<stextbox>(u"thobj1.stextbox1").text(), u"12.50");
}

TEST_F(ImageTiles, APageOfThemFitsTheHostAndFillsItsOrder) {
    for (const auto& [colour, name] : {std::pair{Qt::darkGreen, u"tea.png"_s}, {Qt::darkRed, u"cake.png"_s}}) {
        QImage picture(300, 240, QImage::Format_RGB32);
        picture.fill(colour);
        picture.save(folder.path(name));
    }
    // The table stays empty, so none of the goods on the page is stopped.
    table(tables::stoppedGoods, u"goodno C(20), gmark I, besdate D, eesdate D");
    struct Goods {
        QStringView code, name;
        int price;
        QStringView path;
    };
    // The page mixes long, short and empty names, prices from 0 to 99999, and goods with and
    // without a picture, to strain the layout.
    const std::vector<Goods> page{
        {u"A1", u"阿里山高山烏龍茶", 350, u"tea.png"},
        {u"A2", u"蜂蜜蛋糕", 120, u"cake.png"},
        {u"A3", u"紅茶", 25, u""},
        {u"A4", u"特級手工黑糖珍珠鮮奶茶大杯", 1250, u"tea.png"},
        {u"A5", u"Earl Grey Tea 500g", 480, u""},
        {u"A6", u"綠茶", 0, u""},
        {u"A7", u"", 0, u""},
        {u"A8", u"香草冰淇淋", 65, u"cake.png"},
        {u"A9", u"礦泉水", 20, u""},
        {u"A10", u"芒果乾", 99999, u""},
    };
    std::vector<thobj*> tiles;
    for (const Goods& goods : page) {
        add(tables::goods,
            {{u"goodno", goods.code.toString()}, {u"goodname", goods.name.toString()}, {u"listprice", goods.price}});
        thobj& tile = screen.place<thobj>(numbered(u"thobj", static_cast<int>(tiles.size()) + 1));
        tile.pgoodno = goods.code.toString();
        tile.pgoodname = goods.name.toString();
        tile.pprice = goods.price;
        tile.ppath = goods.path.toString();
        tiles.push_back(&tile);
    }
    host.setProperty(u"pshowpri", true);
    for (const bool pictures : {true, false}) {
        host.setProperty(u"pshowpic", pictures);
        host.refresh();
        QCoreApplication::processEvents();
        for (const thobj* tile : tiles) {
            EXPECT_GE(std::min(tile->width(), tile->height()), touchSize);
            // The tile's corner is mapped to the screen's coordinates first, because its own
            // position is relative to its parent.
            EXPECT_TRUE(screen.rect().contains(QRect(tile->mapTo(&screen, QPoint()), tile->size())));
        }
        screenshot(screen, pictures ? u"ordering_tiles_pictures"_s : u"ordering_tiles_names"_s);
    }
    // The three prices are 350, 120 and 1250, which make 1720 for three items. The last box shows
    // the goods touched last, with the name cut to six characters.
    for (thobj* tile : {tiles[0], tiles[1], tiles[3]}) touch(*tile);
    EXPECT_EQ(boxes(u"stextbox8 getkey6 stextbox3 stextbox1"), u"3|1720|1720|特級手工黑糖");
    const auto& grid = *host.member<xbrowse>(u"xbrowse1").grid1;
    // A maximum of 0 means that there is nothing to scroll to, so all columns fit the grid's
    // width.
    EXPECT_EQ(grid.horizontalScrollBar()->maximum(), 0) << "the line grid cuts off a column";
    screenshot(screen, u"ordering_tiles_order"_s);
}

}  // namespace
}  // namespace qm::ordering
