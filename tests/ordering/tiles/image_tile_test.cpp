#include <QCoreApplication>

#include "ordering/tiles/sales_tiles.h"
#include "support/ordering_host.h"

namespace qm::ordering {
namespace {

using ImageTiles = OnLocalTables;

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
    const std::vector<Case> cases{
        {u"A", u"TEA.png ", 5, true, true, u"Image1 Shape1 Stextbox1 Shape2 Stextbox2 Shape3"},
        {u"A", u"gone.png", 5, true, false, u"Shape2 Stextbox2 Shape3"},
        {u"A", u"tea.png", 0, false, true, u"Slabel1 Shape1 Shape3"},
        {u" ", u"tea.png", 5, true, true, u"Shape3"},
    };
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
    setDecimals(0, 0, 0);
    tile.pprice = 12.5_d;
    tile.refresh();
    EXPECT_EQ(host.member<stextbox>(u"thobj1.stextbox1").text(), u"12.50");
}

}  // namespace
}  // namespace qm::ordering
