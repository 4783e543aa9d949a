/*
 * Touches the menu, kind and goods rows of the restaurant screen and checks what the rows then
 * show. A touch on a menu fills the kind row and the goods of its first kind, a touch on a kind
 * refills the goods, and a row's pager moves that row by a page. The rows keep their place in host
 * properties, which the tests read back and, for the menu row, set by hand before paging. A
 * separate server fixture makes a read fail between two pages.
 */
#include <QTest>

#include "ordering/order/marks.h"
#include "platform/programs/program_runner.h"
#include "restaurant_fixture.h"
#include "support/screen_driver.h"

namespace qm::ordering {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;

// Runs each test once per source mode. Kind 8 starts without goods and menu M2 without kinds or
// goods, and the tests on empty rows rely on that, so data added here would change their results.
class RestaurantRows : public testing::TestWithParam<Source::Mode>, public Restaurant {
protected:
    RestaurantRows() : Restaurant(GetParam()) {
        addMenu(u"M1", u"午餐");
        addMenu(u"M2", u"飲料");
        addKind(u"M1", 7, u"麵食");
        addKind(u"M1", 8, u"飯類");
        // Six goods of the first kind: four on the first page, two on the second
        for (int entry = 1; entry <= 6; ++entry)
            addGoods(u"M1", 7, entry, numbered(u"G", entry), numbered(u"麵", entry), 50 + entry);
        // The two master rows cover both sides of the price rule: G5 has a price of 120, which
        // replaces the menu's 55, while G1 has 0, which counts as no price and leaves the menu's
        // 51. The other goods have no master row at all.
        add(tables::goods, {{u"goodno", u"G5"}, {u"listprice", 120}});
        add(tables::goods, {{u"goodno", u"G1"}, {u"listprice", 0}});
    }
};
IN_BOTH_MODES(RestaurantRows);

TEST_P(RestaurantRows, AMenuShowsItsKindsAndTheFirstKindsGoodsPageByPage) {
    touch(host.member<QWidget>(u"menuctn.mbtn1"));
    EXPECT_EQ(shown(u"kindctn.kbtn"), u"麵食|飯類");
    EXPECT_FALSE(pagerShown(u"kindctn"));
    EXPECT_EQ(shown(u"goodctn.gbtn"), u"麵1|麵2|麵3|麵4");
    EXPECT_TRUE(pagerShown(u"goodctn"));
    // Joined with bars, the fields read menu M1, kind 7, goods entry 1, one page of kinds, two
    // pages of goods and goods page 1. Six goods at four to a page make the 2, so ptsgpage is the
    // number of pages and ptsgpagen the page shown.
    EXPECT_EQ(fieldsOf(Row{{u"a", host.property(u"ptsmenuno")},
                           {u"b", host.property(u"ptskno")},
                           {u"c", host.property(u"ptsgno")},
                           {u"d", host.property(u"ptskpage")},
                           {u"e", host.property(u"ptsgpage")},
                           {u"f", host.property(u"ptsgpagen")}},
                       u"a b c d e f"),
              u"M1|7|1|1|2|1");
    // The product master's price, else the menu's own, on every page alike
    EXPECT_EQ(prices(), u"NT$51.00|NT$52.00|NT$53.00|NT$54.00");
    EXPECT_EQ(host.member<pointbtn>(u"goodctn.point1").ppmode, 3);
    screenshot(screen, u"restaurant-rows"_s);

    // The second page holds entries 5 and 6. G5 shows the master's 120 and G6, which has no master
    // row, the menu's 50 + 6 = 56.
    page(u"goodctn", u"nextbtn");
    EXPECT_EQ(shown(u"goodctn.gbtn"), u"麵5|麵6");
    EXPECT_EQ(prices(), u"NT$120.00|NT$56.00");
    EXPECT_TRUE(pagerShown(u"goodctn"));
    // A step past the last page must change neither the goods nor the page number.
    page(u"goodctn", u"nextbtn");
    EXPECT_EQ(shown(u"goodctn.gbtn"), u"麵5|麵6");
    EXPECT_EQ(host.property(u"ptsgpagen").integer(), 2);
    // The first step back goes from page 2 to page 1 and the second one stays there, so the page
    // number never drops below 1.
    page(u"goodctn", u"backbtn");
    page(u"goodctn", u"backbtn");
    EXPECT_EQ(shown(u"goodctn.gbtn"), u"麵1|麵2|麵3|麵4");
    EXPECT_EQ(host.property(u"ptsgpagen").integer(), 1);
    // Each goods button carries its own entry and kind numbers, which must belong to the page
    // shown again and not to the page left.
    EXPECT_EQ(host.member<gmenubtn>(u"goodctn.gbtn2").ptsgno, 2);
    EXPECT_EQ(host.member<gmenubtn>(u"goodctn.gbtn2").ptskno, 7);
    EXPECT_THAT(messages.take(), IsEmpty());
}

TEST_P(RestaurantRows, AKindWithoutGoodsAndAMenuWithoutKindsLeaveTheirRowsEmpty) {
    touch(host.member<QWidget>(u"menuctn.mbtn1"));
    // Kind 8 has no goods, so the number of goods pages falls to 0 and the pager goes, while
    // ptsgno is still 1.
    touch(host.member<QWidget>(u"kindctn.kbtn2"));
    EXPECT_EQ(shown(u"goodctn.gbtn"), u"");
    EXPECT_FALSE(pagerShown(u"goodctn"));
    EXPECT_EQ(host.property(u"ptsgpage").integer(), 0);
    EXPECT_EQ(host.property(u"ptsgno").integer(), 1);
    EXPECT_EQ(host.property(u"ptskno").integer(), 8);

    // With no kind to choose, ptskno keeps the 8 of the earlier touch. A reader of that property
    // must not take it for a kind of the menu now chosen.
    touch(host.member<QWidget>(u"menuctn.mbtn2"));
    EXPECT_EQ(shown(u"kindctn.kbtn"), u"");
    EXPECT_EQ(host.property(u"ptskpage").integer(), 0);
    EXPECT_EQ(host.property(u"ptskno").integer(), 8);
}

TEST_P(RestaurantRows, ExactlyAPageOfGoodsNeedsNoPagerAndOneMoreNeedsTwoPages) {
    // All five goods share the number D and differ by entry and name, so the row must list entries
    // and not distinct goods numbers. Five goods at four to a page need two pages.
    for (int entry = 1; entry <= 5; ++entry) addGoods(u"M2", 1, entry, u"D", numbered(u"茶", entry), 30);
    addKind(u"M2", 1, u"茶");
    touch(host.member<QWidget>(u"menuctn.mbtn2"));
    EXPECT_EQ(shown(u"goodctn.gbtn"), u"茶1|茶2|茶3|茶4");
    EXPECT_EQ(host.property(u"ptsgpage").integer(), 2);
    page(u"goodctn", u"nextbtn");
    EXPECT_EQ(shown(u"goodctn.gbtn"), u"茶5");

    // Four goods are left, exactly one page. The touch on the kind counts them anew and returns
    // from page 2 to page 1, and the pager disappears.
    host.source().remove(tables::menuGoods, {{u"goodname2", u"茶5"}});
    touch(host.member<QWidget>(u"kindctn.kbtn1"));
    EXPECT_EQ(shown(u"goodctn.gbtn"), u"茶1|茶2|茶3|茶4");
    EXPECT_EQ(host.property(u"ptsgpage").integer(), 1);
    EXPECT_FALSE(pagerShown(u"goodctn"));
}

TEST_P(RestaurantRows, StoredColoursAndFontsApplyOnlyWhenTheHostAsks) {
    setVariable(u"lcFont_Default_name", u"WenQuanYi Zen Hei"_s);
    setVariable(u"lnFont_Default_size", 12);
    setVariable(u"lcFont_Default_String", u"DejaVu Sans,9,B"_s);
    setVariable(u"lnTgbtn_default_color", 0xccffcc);
    // Colour and font are stored at two levels: these values belong to the whole kind, while the
    // next two updates give goods 2 its own colours and goods 3 its own font text.
    host.source().update(tables::menuKinds, {{u"tskcolor", 255}, {u"tskfont", u"DejaVu Serif,14"}}, {{u"pkno", 7}});
    host.source().update(tables::menuGoods, {{u"tsgcolor", 0xff0000}, {u"tsgbcolor", 0x00ffff}}, {{u"pkno", 2}});
    host.source().update(tables::menuGoods, {{u"tsgfont", u"Courier"}}, {{u"pkno", 3}});
    touch(host.member<QWidget>(u"menuctn.mbtn1"));
    // The reference is taken once and read again after the next touch, so the row must refill its
    // buttons and not replace them.
    auto& plain = host.member<gmenubtn>(u"goodctn.gbtn1");
    // Until lcFont_Default_mark is set, the stored colour is passed over: the ink stays 0 and the
    // font is the default one, although the kind has both.
    EXPECT_EQ(inkOf(plain.gname()), 0);
    EXPECT_EQ(plain.gname().font().family(), u"WenQuanYi Zen Hei");

    // Setting the mark alone redraws nothing; the touch on the kind fills the row again with the
    // mark in force.
    setVariable(u"lcFont_Default_mark", u"1"_s);
    touch(host.member<QWidget>(u"kindctn.kbtn1"));
    EXPECT_EQ(inkOf(plain.gname()), 255);  // the kind's colour
    EXPECT_EQ(plain.gname().font().family(), u"DejaVu Serif");
    EXPECT_EQ(plain.gname().font().pointSize(), 14);
    // Neither the kind nor goods 1 stores a background, so the default from lnTgbtn_default_color
    // is used.
    EXPECT_EQ(plain.backColor(), 0xccffcc);
    auto& own = host.member<gmenubtn>(u"goodctn.gbtn2");
    // The goods' own ink goes before the kind's 255 and colours the price as well as the name.
    EXPECT_EQ(inkOf(own.gname()), 0xff0000);
    EXPECT_EQ(own.gprice().ink(), 0xff0000);
    EXPECT_EQ(own.backColor(), 0x00ffff);
    // A font text without a comma leaves the default font
    EXPECT_EQ(host.member<gmenubtn>(u"goodctn.gbtn3").gname().font().family(), u"WenQuanYi Zen Hei");
}

TEST_P(RestaurantRows, TheMenuPagerPagesTheHostsMenuRow) {
    // Together with the two menus of the fixture this makes five, at three to a page: M1 to M3,
    // then M4 and M5.
    for (int i = 3; i <= 5; ++i)
        add(tables::menus, {{u"tsmno", numbered(u"M", i)}, {u"tsmname", numbered(u"菜單", i)}});
    // No touch has counted the menus here, so the test states the two pages and the current page
    // itself, and the pager works from these properties.
    host.setProperty(u"ptsmpage", 2);
    host.setProperty(u"ptsmpagen", 1);
    page(u"menuctn", u"nextbtn");
    EXPECT_EQ(shown(u"menuctn.mbtn"), u"菜單4|菜單5");
    page(u"menuctn", u"backbtn");
    EXPECT_EQ(shown(u"menuctn.mbtn"), u"午餐|飲料|菜單3");
    // The third button must choose the menu it now shows, M3, after the row went to page 2 and
    // back.
    touch(host.member<QWidget>(u"menuctn.mbtn3"));
    EXPECT_EQ(host.property(u"ptsmenuno").toString(), u"M3");

    // With ppmode at 0 the pager's button leaves the row as it is, although a second page exists.
    host.member<pointbtn>(u"menuctn.point1").ppmode = 0;
    page(u"menuctn", u"nextbtn");
    EXPECT_EQ(shown(u"menuctn.mbtn"), u"午餐|飲料|菜單3");
}

TEST_P(RestaurantRows, BackFromTheThirdPageShowsTheSecondPage) {
    for (int i = 3; i <= 8; ++i)
        add(tables::menus, {{u"tsmno", numbered(u"M", i)}, {u"tsmname", numbered(u"菜單", i)}});
    // Eight menus at three to a page make three pages, the last with M7 and M8.
    host.setProperty(u"ptsmpage", 3);
    host.setProperty(u"ptsmpagen", 1);
    page(u"menuctn", u"nextbtn");
    page(u"menuctn", u"nextbtn");
    EXPECT_EQ(shown(u"menuctn.mbtn"), u"菜單7|菜單8");
    // On the last page a further step forward is ignored, and ptsmpagen stays at 3.
    page(u"menuctn", u"nextbtn");
    EXPECT_EQ(shown(u"menuctn.mbtn"), u"菜單7|菜單8");
    EXPECT_EQ(host.property(u"ptsmpagen").integer(), 3);
    page(u"menuctn", u"backbtn");
    EXPECT_EQ(shown(u"menuctn.mbtn"), u"菜單4|菜單5|菜單6");
    EXPECT_EQ(host.property(u"ptsmpagen").integer(), 2);
    // The first button of page 2 stands for the fourth menu, so the number it carries must move
    // with its caption.
    EXPECT_EQ(host.member<mmenubtn>(u"menuctn.mbtn1").ptsmenuno, u"M4");
    EXPECT_TRUE(pagerShown(u"menuctn"));

    // A list shortened by another station since the count leaves the page beyond its end empty, without a pager
    host.source().remove(tables::menus, {{u"tsmno", u"M8"}});
    host.source().remove(tables::menus, {{u"tsmno", u"M7"}});
    // Six menus are left but ptsmpage still says 3, so the step is allowed and finds nothing after
    // the sixth. The page number stays at 3 and does not fall back.
    page(u"menuctn", u"nextbtn");
    EXPECT_EQ(shown(u"menuctn.mbtn"), u"");
    EXPECT_FALSE(pagerShown(u"menuctn"));
    EXPECT_EQ(host.property(u"ptsmpagen").integer(), 3);
}

TEST_P(RestaurantRows, AClickOnACaptionOnlySinksItsButton) {
    touch(host.member<QWidget>(u"menuctn.mbtn1"));
    // Both rows are remembered before the clicks, as a caption click must choose neither another
    // menu nor another kind.
    const QString kinds = shown(u"kindctn.kbtn");
    const QString goods = shown(u"goodctn.gbtn");
    for (const QStringView button : {u"menuctn.mbtn2", u"kindctn.kbtn2"}) {
        SCOPED_TRACE(button.toString().toStdString());
        host.click(button.toString() + u".gname"_s);
        EXPECT_TRUE(host.member<RowButton>(button).isSunken());
        EXPECT_EQ(host.property(u"ptsmenuno").toString(), u"M1");
        EXPECT_EQ(host.property(u"ptskno").integer(), 7);
        EXPECT_EQ(shown(u"kindctn.kbtn"), kinds);
        EXPECT_EQ(shown(u"goodctn.gbtn"), goods);
    }
    // Nothing sets a button back, not even a touch on it
    touch(host.member<QWidget>(u"menuctn.mbtn2"));
    EXPECT_TRUE(host.member<RowButton>(u"menuctn.mbtn2").isSunken());

    // A program clicks a caption by name as well
    context.variables().set(u"ooKey", &screen);
    // The command reaches the caption through the variable ooKey, so that variable has to hold the
    // screen before the command runs.
    context.programs().runCommand(u"ooKey.menuctn.mbtn1.gname.Click();"_s);
    EXPECT_TRUE(host.member<RowButton>(u"menuctn.mbtn1").isSunken());
    // M2 comes from the touch on the second menu button above; the click on the first button's
    // caption sinks it without choosing M1.
    EXPECT_EQ(host.property(u"ptsmenuno").toString(), u"M2");
}

TEST_P(RestaurantRows, ThePagersKeepTheirCaptionsInEnglish) {
    set(qm::marks::english, u"!");
    // The language mark is set after the screen was built, so the refresh is needed to give the
    // captions the chance to change.
    host.refresh();
    for (const QStringView row : {u"menuctn", u"kindctn", u"goodctn"}) {
        EXPECT_EQ(host.member<QAbstractButton>(row.toString() + u".point1.backbtn"_s).text(), u"上頁");
        EXPECT_EQ(host.member<QAbstractButton>(row.toString() + u".point1.nextbtn"_s).text(), u"下頁");
    }
}

class ServerRestaurantRows : public testing::Test, public Restaurant {
protected:
    // Five goods make two pages, so there is a next page to ask for after the first has been
    // shown. The mode is fixed because the test acts on the server's own table.
    ServerRestaurantRows() : Restaurant(Source::Mode::server) {
        addMenu(u"M1", u"午餐");
        addKind(u"M1", 7, u"麵食");
        for (int entry = 1; entry <= 5; ++entry)
            addGoods(u"M1", 7, entry, numbered(u"G", entry), numbered(u"麵", entry), 50);
    }
};

TEST_F(ServerRestaurantRows, APageThatTheServerRefusesLeavesTheRowClearedAndThePageRaised) {
    touch(host.member<QWidget>(u"menuctn.mbtn1"));
    EXPECT_EQ(shown(u"goodctn.gbtn"), u"麵1|麵2|麵3|麵4");
    // The table disappears after the first page was read, so the failure strikes the paging and
    // not the touch that filled the row.
    server->run(u"drop table ts_tsmmg"_s);
    page(u"goodctn", u"nextbtn");
    EXPECT_THAT(messages.take(), ElementsAre(u"無法建立通道,請重新進入系統"));
    EXPECT_EQ(shown(u"goodctn.gbtn"), u"");
    EXPECT_FALSE(pagerShown(u"goodctn"));
    // The page number has already gone from 1 to 2 although nothing could be read, and it is not
    // taken back.
    EXPECT_EQ(host.property(u"ptsgpagen").integer(), 2);
}

}  // namespace
}  // namespace qm::ordering
