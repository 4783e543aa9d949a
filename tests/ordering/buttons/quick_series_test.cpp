/*
 * Works the quick-series ordering screen through its own buttons and compares the order lines,
 * text boxes, dialogs, second screen and pole display with fixed expectations. The shared fixture
 * writes the menu, item, part and taste tables, places the buttons and pagers, and fills the menu
 * and taste rows, while the item row stays empty until a menu button is touched. A test then sets
 * its marks and extra rows, touches buttons in the order a user would, and reads the result back
 * as '|' joined fields. Button positions depend on the source mode, because a local source and a
 * server list the same rows in different orders.
 */
#include "ordering/buttons/quick_series.h"

#include <QTest>

#include "core/globals.h"
#include "ordering/order/marks.h"
#include "platform/values/big5.h"
#include "support/ordering_host.h"
#include "support/screen_driver.h"

namespace qm::ordering {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;

constexpr Mark combinations{MarkString::ninth, 305};
constexpr Mark asksQuantity{MarkString::second, 392};
// As the member test shows, "1" applies the customer's rate, "2" takes the item's member price if
// it has one, and "0" leaves the ordinary price.
constexpr Mark memberPrice{MarkString::second, 353};
constexpr Mark flavourSets{MarkString::fifth, 373};
constexpr Mark flavourSetsOff{MarkString::fifth, 376};
// This mark outranks the next two: at "0" the stored ink, back colour and font are all dropped,
// even while storedBackColours is "1".
constexpr Mark storedLooks{MarkString::eighth, 136};
constexpr Mark storedBackColours{MarkString::eighth, 137};
constexpr Mark storedInks{MarkString::eighth, 138};

/// A quick-series screen: three menu buttons, four item buttons and three taste buttons, each row with its pager.
/// The menu A holds the noodles N at 80, the set meal S at 150 of two parts, and the tea T; B holds the cake C.
class QuickSeries : public OrderingHost {
protected:
    explicit QuickSeries(Source::Mode mode) : OrderingHost(mode) {
        // Menu Z has showmk 0 and must not appear in any expected row. The tindex values run
        // against the code order, B before A, so a listing by index can be told from one by code.
        table(tables::menus, u"tsmno C(10), tsmname C(40), showmk I, tindex I, tsmcolor I, tsmbcolor I, tsmfont C(40)",
              {{{u"tsmno", u"A"}, {u"tsmname", u"麵飯"}, {u"showmk", 1}, {u"tindex", 2}},
               {{u"tsmno", u"B"}, {u"tsmname", u"甜點"}, {u"showmk", 1}, {u"tindex", 1}},
               {{u"tsmno", u"Z"}, {u"tsmname", u"不顯示"}, {u"showmk", 0}}});
        // Four items share four buttons, yet a page shows three, so 豆漿 lands on the second page.
        // The set meal has an offer price of 120 valid from today to today, so it is ordered at
        // 120 and not at 150.
        table(tables::quickItems,
              u"tsmno C(10), pkno I, goodname C(60), goodtype I, saleprice N(14,4), cost N(14,4), probdate D, "
              u"proedate D, proprice N(14,4), nodismk I, goodno C(20), mebprice N(14,4), Weightmk I, tiindex I, "
              u"tsgcolor I, tsgbcolor I, tsgfont C(40)",
              {{{u"tsmno", u"A"},
                {u"pkno", 1},
                {u"goodname", u"牛肉麵"},
                {u"saleprice", 80},
                {u"cost", 30},
                {u"goodno", u"N"},
                {u"tiindex", 1}},
               {{u"tsmno", u"A"},
                {u"pkno", 2},
                {u"goodname", u"套餐"},
                {u"goodtype", 2},
                {u"saleprice", 150},
                {u"goodno", u"S"},
                {u"tiindex", 2},
                {u"probdate", now.date()},
                {u"proedate", now.date()},
                {u"proprice", 120}},
               {{u"tsmno", u"A"},
                {u"pkno", 3},
                {u"goodname", u"紅茶"},
                {u"saleprice", 30},
                {u"goodno", u"T"},
                {u"tiindex", 3}},
               {{u"tsmno", u"A"}, {u"pkno", 4}, {u"goodname", u"豆漿"}, {u"saleprice", 25}, {u"tiindex", 4}},
               {{u"tsmno", u"B"},
                {u"pkno", 1},
                {u"goodname", u"蛋糕"},
                {u"saleprice", 50},
                {u"goodno", u"C"},
                {u"tiindex", 1}}});
        // The columns tsmno and pkno name the set meal that owns the part, while gtsmno and igpkno
        // point to the menu item the part stands for. 小菜 has no such link and is ordered without a
        // goods code; 紅茶 points to item 3 of menu A and gets its code T from there.
        table(tables::quickComponents,
              u"tsmno C(10), pkno I, goodname C(60), saleprice N(14,4), gtsmno C(10), "
              u"igpkno I",
              {{{u"tsmno", u"A"}, {u"pkno", 2}, {u"goodname", u"小菜"}, {u"saleprice", 20}},
               {{u"tsmno", u"A"},
                {u"pkno", 2},
                {u"goodname", u"紅茶"},
                {u"saleprice", 30},
                {u"gtsmno", u"A"},
                {u"igpkno", 3}}});
        // One taste is free, one adds 5 and one takes 5 off, so surcharges of each sign are
        // covered. Three tastes on three buttons also need a second page, where the third one
        // appears on mbtn1.
        table(tables::tastes, u"tasteno C(10), taname C(20), taprice N(14,4), tstcolor I, tstbcolor I, tstfont C(40)",
              {{{u"tasteno", u"1"}, {u"taname", u"去冰"}},
               {{u"tasteno", u"2"}, {u"taname", u"加辣"}, {u"taprice", 5}},
               {{u"tasteno", u"3"}, {u"taname", u"少料"}, {u"taprice", -5}}});
        // The container names matter: the tests and the paged rows find a button by its path, such
        // as kindctn.kbtn1, and point1 occurs once in each container.
        for (int i = 1; i <= 3; ++i) screen.place<tmenubtn>(numbered(u"kbtn", i), u"kindctn");
        screen.place<pointbtnt>(u"point1", u"kindctn");
        for (int i = 1; i <= 4; ++i) screen.place<tgmenubtn>(numbered(u"gbtn", i), u"goodctn");
        screen.place<pointbtnt>(u"point1", u"goodctn");
        for (int i = 1; i <= 3; ++i) screen.place<tamenubtn>(numbered(u"mbtn", i), u"menuctn");
        screen.place<tapointbtn>(u"point1", u"menuctn");
        // These totals must match the number of buttons placed above: three for menus, four for
        // items and three for tastes.
        host.setProperty(u"pktotbtn", 3);
        host.setProperty(u"pgtotbtn", 4);
        host.setProperty(u"pmtotbtn", 3);
        // The host's start fill of the directory and the tastes, by the pagers' own rules
        host.setProperty(u"ptskpage", 1);
        host.member<pointbtnt>(u"kindctn.point1").ppmode = 1;
        for (const PagedRow* row : {&rows::quickMenus(), &rows::quickTastes()}) {
            clearRow(host, *row);
            // The number passed is how many entries the row has to show: two menus, since Z is
            // hidden, and three tastes.
            startRow(host, *row, row == &rows::quickMenus() ? 2 : 3, row->filler(host));
        }
    }

    QWidget& at(QStringView path) { return host.member<QWidget>(path); }
    // Hidden buttons are skipped, so the result is what the user sees on the current page and a
    // short page gives a shorter string.
    QString captions(QStringView prefix, int count) {
        QStringList texts;
        for (int i = 1; i <= count; ++i)
            if (auto& button = host.member<RowButton>(numbered(prefix, i)); !button.isHidden())
                texts << button.gname().text();
        return texts.join(u'|');
    }
    // Pending events are processed before the click, so that it meets the screen in its settled
    // state. The pager parts are reached by name, backbtn or nextbtn, under the row's point1.
    void page(QStringView row, QStringView button) {
        QCoreApplication::processEvents();
        QTest::mouseClick(&at(row.toString() + u".point1."_s + button.toString()), Qt::LeftButton);
    }
};

// GoogleTest sets the parameter before it constructs the fixture, which is why GetParam() can
// already choose the source mode in the constructor. QuickSeries brings no test base of its own,
// so each concrete fixture adds the one it needs.
class QuickSeriesInBothModes : public testing::TestWithParam<Source::Mode>, public QuickSeries {
protected:
    QuickSeriesInBothModes() : QuickSeries(GetParam()) {}
};
IN_BOTH_MODES(QuickSeriesInBothModes);

class LocalQuickSeries : public testing::Test, public QuickSeries {
protected:
    LocalQuickSeries() : QuickSeries(Source::Mode::local) {}
};

class ServerQuickSeries : public testing::Test, public QuickSeries {
protected:
    ServerQuickSeries() : QuickSeries(Source::Mode::server) {}
};

TEST_P(QuickSeriesInBothModes, AnOrderOfItemsSetMealsAndTastes) {
    set(marks::counterPole, u"0");
    set(marks::quickSecondScreen);
    set(marks::quickScreenKind, u"0");
    makeSecondScreenFiles();
    host.setBox(members::invoiceKind, u"三聯"_s);
    // The server keeps the lists in their places for this product alone
    context.set(_xProgram, u"01KPRONEV070"_s);
    // The constructor filled the menus before the program code was set, so the row must be cleared
    // and filled again for the index order to apply on a server too.
    clearRow(host, rows::quickMenus());
    startRow(host, rows::quickMenus(), 2, rows::quickMenus().filler(host));
    // By tindex, 甜點 (1) comes before 麵飯 (2), so menu A is on kbtn2 in both modes here.
    EXPECT_EQ(captions(u"kindctn.kbtn", 3), u"甜點|麵飯");
    touch(at(u"kindctn.kbtn2"));
    EXPECT_EQ(captions(u"goodctn.gbtn", 4), u"牛肉麵|套餐|紅茶");
    EXPECT_EQ(host.property(u"ptsgpage").integer(), 2);
    page(u"goodctn", u"nextbtn");
    EXPECT_EQ(captions(u"goodctn.gbtn", 4), u"豆漿");
    page(u"goodctn", u"backbtn");
    screenshot(screen, u"quick-series"_s);

    touch(at(u"goodctn.gbtn1"));
    touch(at(u"goodctn.gbtn2"));
    // The two touches give four lines. The parts have keys 3 and 4 of their own but carry the set
    // meal's key 2 in bpkno, cost 0, and keep their own price in listprice only.
    EXPECT_THAT(
        lines(u"line_no pkno bpkno goodname2 tradeqty saleprice2 saleprice listprice okind tsmno tsgno goodno mkdname"),
        ElementsAre(u"1|1|1|牛肉麵|1|80|80|0||A|1|N|麵飯", u"2|2|2|套餐|1|120|120|0||A|2|S|麵飯",
                    u"3|3|2|-小菜|1|0|0|20|附|A|2||麵飯", u"4|4|2|-紅茶|1|0|0|30|附|A|3|T|麵飯"));

    // A taste on a part of the set meal is paid on the set meal's line, which then is the current one
    touch(at(u"menuctn.mbtn2"));
    // The last line added, 紅茶, takes the taste: omemo holds a comma and the taste code padded to
    // ten characters, rem holds its name. The part stays at 0, and the set meal's line goes from
    // 120 to 125.
    EXPECT_THAT(lines(u"goodname2 omemo rem oaddpri saleprice"),
                ElementsAre(u"牛肉麵|||0|80", u"套餐|||5|125", u"-小菜|||0|0", u"-紅茶|,2         |加辣|5|0"));
    page(u"menuctn", u"nextbtn");
    // After paging, mbtn1 stands for the third taste, so its price and its chosen state must be
    // those of that taste.
    auto& less = host.member<tamenubtn>(u"menuctn.mbtn1");
    EXPECT_EQ(less.gprice().value().toString(), u"-5.00");
    EXPECT_FALSE(less.pselect);
    touch(less);
    // The set meal's own taste puts -5 in oaddpri where 5 stood, and 120 - 5 gives 115.
    EXPECT_EQ(lines(u"goodname2 omemo rem oaddpri saleprice").at(1), u"套餐|,3         |少料|-5|115");
    // The count is 2 because the parts are not portions of their own. The lines add up to 80 + 115
    // = 195, and stextbox3 shows that with 5% added, 204.75.
    EXPECT_EQ(boxes(u"stextbox5 getkey6.text1 stextbox3"), u"2|195|204.75");
    EXPECT_THAT(secondScreen(u"scr2_datai", u"pkno bpkno goodname2 saleprice rem"),
                ElementsAre(u"1|1|牛肉麵|80|", u"2|2|套餐|115|少料", u"3|2|-小菜|0|", u"4|2|-紅茶|0|加辣"));
    // The summary row shows the current line's name joined with its taste, and the total with the
    // 5% included.
    EXPECT_THAT(secondScreen(u"Scr2_data", u"scr_line1 itemcount tamount"), ElementsAre(u"套餐少料|2|204.75"));
    EXPECT_THAT(messages.take(), IsEmpty());
}

// No program code is set here, so the server ignores tindex: menu A comes before B by code, and
// the set meal, item 2, moves ahead of 牛肉麵 by name.
TEST_F(ServerQuickSeries, TheServerListsInCodeAndNameOrder) {
    EXPECT_EQ(captions(u"kindctn.kbtn", 3), u"麵飯|甜點");
    touch(at(u"kindctn.kbtn1"));
    EXPECT_EQ(host.member<tgmenubtn>(u"goodctn.gbtn1").ptsgno, 2);  // 套餐 before 牛肉麵 and 紅茶
    EXPECT_EQ(host.property(u"ptsgno").integer(), 2);
}

TEST_F(LocalQuickSeries, ACombinationAddsItsPartnerAndDiscountLine) {
    set(combinations);
    set(qm::marks::english, u"!");
    setVariable(u"_xAttachname", u"Attach"_s);
    setVariable(u"_xDiscountname", u"Disc"_s);
    setVariable(u"_xService", u"Service"_s);
    // The combination terms depend on these two header fields: the kind of sale picks the togo
    // column, and 12:00 lies within the 11:00 to 13:00 period of both rows.
    header().set(u"sendtype", u"外帶"_s);
    header().set(u"tradetime", u"12:00"_s);
    // Two combinations of the noodles with the cake: a discount to take away, a price to eat here
    const auto combination = [&](QStringView number, QStringView holds, const Row& terms) {
        Row row{{u"promono", number.toString()},
                {u"promtype", 2},
                {u"pbdate", now.date()},
                {u"pedate", now.date()},
                {u"pbtime", u"11:00"},
                {u"petime", u"13:00"},
                {u"tsmno", u"A"},
                {u"pkno", 1},
                {u"mtsmno", u"B"},
                {u"mpkno", 1}};
        // The argument names the column of the sale kind for which the combination holds. The
        // terms are set last, so they could also replace a value from the common part.
        row.set(holds, 1);
        for (const auto& [field, value] : terms) row.set(field, value);
        return row;
    };
    table(tables::quickPromotions,
          u"promono C(10), promtype I, pbdate D, pedate D, pbtime C(5), petime C(5), tsmno C(10), pkno I, forhere I, "
          u"togo I, delivery I, mtsmno C(10), mpkno I, promt2 I, mprice N(14,4), mdis N(14,4)",
          {combination(u"P1", u"togo", {{u"mdis", 15}}),
           combination(u"P2", u"forhere", {{u"promt2", 1}, {u"mprice", 30}})});
    QStringList offered;
    // The dialog finds its candidates in a cursor whose name is in cTfile_promo, and answers by
    // leaving the chosen number in lcPromono. The number is trimmed because a C(10) field comes
    // padded.
    dialog(u"getpromo", [&](const Values&) {
        Cursor& candidates = context.workspace()[variable(u"cTfile_promo").text()];
        candidates.forEach([&] { offered << trim(candidates.text(u"promono")); });
        setVariable(u"lcPromono", u"P1"_s);
    });
    touch(at(u"kindctn.kbtn2"));
    touch(at(u"goodctn.gbtn1"));
    // P2 holds only for eating here, so the take-away order is offered P1 alone.
    EXPECT_THAT(offered, ElementsAre(u"P1"));
    EXPECT_THAT(lines(u"line_no pkno bpkno goodname2 tradeqty saleprice okind datakind discname mkdname"),
                ElementsAre(u"1|1|1|牛肉麵|1|80||0||麵飯", u"2|2|2|蛋糕|1|50||0||甜點",
                            u"2.1|3|2|搭配促銷單品折讓|1|-15|折|1|單品折讓|單折"));
    // The discount line is a discount in English too
    EXPECT_EQ(boxes(u"stextbox5 stextbox4 getkey6.text1"), u"2|-15|115");
}

TEST_F(LocalQuickSeries, AClickOnACaptionSinksADirectoryButtonAndOnlyRedrawsATaste) {
    // The click goes to the caption inside the button, not to the button as touch() does. The
    // button sinks, but no menu is chosen and the item row gets no pages.
    host.click(u"kindctn.kbtn1.gname");
    EXPECT_TRUE(host.member<tmenubtn>(u"kindctn.kbtn1").isSunken());
    EXPECT_EQ(host.property(u"ptsmenuno").toString(), u"");
    EXPECT_EQ(host.property(u"ptsgpage").integer(), 0);

    auto& taste = host.member<tamenubtn>(u"menuctn.mbtn2");
    // The new name reaches the caption only through the redraw that the click causes, so the
    // changed text proves that the redraw took place.
    taste.pshowname = u"大辣"_s;
    host.click(u"menuctn.mbtn2.gname");
    EXPECT_EQ(taste.gname().text(), u"大辣");
    EXPECT_FALSE(taste.pselect || taste.isSunken());
}

TEST_F(LocalQuickSeries, ThePagersTurnToEnglishCaptionsWhenTheScreenRefreshes) {
    const auto caption = [&](QStringView path) -> QAbstractButton& { return host.member<QAbstractButton>(path); };
    EXPECT_EQ(caption(u"kindctn.point1.backbtn").text(), u"上頁");
    set(qm::marks::english, u"!");
    // The pagers were placed while the English mark was unset; their captions and fonts change
    // only through this refresh.
    host.refresh();
    for (const QStringView row : {u"kindctn", u"goodctn", u"menuctn"}) {
        SCOPED_TRACE(row.toString().toStdString());
        QAbstractButton& back = caption(row.toString() + u".point1.backbtn"_s);
        QAbstractButton& next = caption(row.toString() + u".point1.nextbtn"_s);
        EXPECT_EQ(back.text() + u'|' + next.text(), u"PgUp|PgDn");
        EXPECT_EQ(next.font().family(), u"Arial");
        EXPECT_TRUE(back.font().bold());
    }
    screenshot(screen, u"quick-series-english"_s);
}

TEST_F(LocalQuickSeries, AnItemShowsThePictureThatTheHostGivesIt) {
    touch(at(u"kindctn.kbtn2"));
    auto& item = host.member<tgmenubtn>(u"goodctn.gbtn1");
    auto& picture = host.member<Picture>(u"goodctn.gbtn1.Image1");
    // None of the item rows names a picture, so the picture stays hidden until one is given and
    // the button is refreshed.
    EXPECT_TRUE(picture.isHidden());
    picture.setPicture(u"jpg\\noodles.png"_s);
    item.refresh();
    EXPECT_FALSE(picture.isHidden());
    // Setting pimgmk must not hide a picture that is already on show when the button is refreshed
    // again.
    item.pimgmk = true;
    item.refresh();
    EXPECT_FALSE(picture.isHidden());
}

TEST_F(LocalQuickSeries, TheQuantityAndFlavourDialogsAnswerForTheLine) {
    set(asksQuantity);
    set(flavourSets);
    set(flavourSetsOff, u"0");
    // The item type and the flavour-set row belong together here: the row ties item 1 of menu A to
    // set F1, which the flavour dialog then asks about.
    host.source().update(tables::quickItems, {{u"goodtype", 1}}, {{u"goodname", u"牛肉麵"}});
    table(tables::flavourSets, u"tsmno C(10), pkno I, fsetno C(10)",
          {{{u"tsmno", u"A"}, {u"pkno", 1}, {u"fsetno", u"F1"}}});
    int quantity = 0;
    // The handler captures quantity by reference, so each touch is answered with the value the
    // test holds at that moment. The dialog is offered 1 as its starting quantity.
    dialog(u"qtyadd", [&](const Values& arguments) {
        EXPECT_EQ(arguments.at(2).integer(), 1);
        setVariable(u"lnTradeqty", quantity);
    });
    QStringList asked;
    // The handler records the menu, item number and name it was asked for, then answers through
    // variables: lTastemark for acceptance, the code and text of the flavours, and a surcharge of
    // 10.
    dialog(u"flavorform", [&](const Values& arguments) {
        asked << arguments.at(2).toString().trimmed() + u' ' + arguments.at(3).toString() + u' ' +
                     arguments.at(5).toString();
        setVariable(u"lTastemark", true);
        setVariable(u"lcTemp_memo", u",F1-2"_s);
        setVariable(u"lcTemp_memon", u"加辣"_s);
        setVariable(u"lnTemp_oaddprice", 10);
    });
    touch(at(u"kindctn.kbtn2"));
    host.member<tgmenubtn>(u"goodctn.gbtn1").pimgmk = true;

    // A quantity of 0 is a change of mind: no line and no key
    touch(at(u"goodctn.gbtn1"));
    EXPECT_THAT(lines(u"goodname2"), IsEmpty());
    EXPECT_EQ(fieldsOf(header(), u"imaxno bmaxno"), u"0|0");
    // The quantity is asked for first, and a 0 there ends the order before the flavour dialog
    // opens.
    EXPECT_THAT(asked, IsEmpty());

    quantity = 3;
    touch(at(u"goodctn.gbtn1"));
    EXPECT_THAT(asked, ElementsAre(u"A 1 牛肉麵"));
    // The surcharge is per portion: 80 + 10 = 90 for one, and 3 x 90 = 270 in the total.
    EXPECT_THAT(lines(u"goodname2 tradeqty saleprice2 oaddpri saleprice omemo rem"),
                ElementsAre(u"牛肉麵|3|80|10|90|,F1-2|加辣"));
    EXPECT_EQ(boxes(u"stextbox1 stextbox10 stextbox5 getkey6.text1"), u"牛肉麵|3|3|270");
}

TEST_F(ServerQuickSeries, AMemberPaysByTheirRateOrTheMemberPrice) {
    // A rate of 90 means that the member pays 90 percent, so 80 becomes 72.
    add(tables::customers, {{u"ctmno", u"VIP"}, {u"discrate", 90}});
    header().set(u"ctmno", u"VIP"_s);
    // Only 紅茶 gets a member price, which leaves 牛肉麵 as the case of an item without one.
    host.source().update(tables::quickItems, {{u"mebprice", 25}}, {{u"goodname", u"紅茶"}});
    touch(at(u"kindctn.kbtn1"));  // 套餐, 牛肉麵, 紅茶 in name order
    set(memberPrice, u"1");
    touch(at(u"goodctn.gbtn2"));
    set(memberPrice, u"2");
    touch(at(u"goodctn.gbtn2"));
    touch(at(u"goodctn.gbtn3"));
    set(memberPrice, u"0");
    touch(at(u"goodctn.gbtn3"));
    // In touch order: mark "1" gives 72 by the rate, mark "2" leaves 牛肉麵 at 80 for want of a
    // member price but sells 紅茶 at 25, and mark "0" charges its ordinary 30.
    EXPECT_THAT(lines(u"goodname2 saleprice2 saleprice"),
                ElementsAre(u"牛肉麵|72|72", u"牛肉麵|80|80", u"紅茶|25|25", u"紅茶|30|30"));
}

TEST_P(QuickSeriesInBothModes, APartWhoseItemLeftTheMenuIsOrderedWithoutAGoodsCode) {
    // This removes the item that the set meal's second part points to, while the part's own row
    // stays.
    host.source().remove(tables::quickItems, {{u"tsmno", u"A"}, {u"pkno", 3}});
    // Without the program code the server lists menu A and the set meal first, while the local
    // source puts each of them second by index.
    touch(at(onServer() ? u"kindctn.kbtn1" : u"kindctn.kbtn2"));
    touch(at(onServer() ? u"goodctn.gbtn1" : u"goodctn.gbtn2"));
    // The name and the list price of 30 come from the part's row, and the link number 3 is kept;
    // only the goods code, which the missing item held, is empty.
    EXPECT_THAT(lines(u"goodname2 listprice tsmno tsgno goodno"),
                ElementsAre(u"套餐|0|A|2|S", u"-小菜|20|A|2|", u"-紅茶|30|A|3|"));
    EXPECT_THAT(messages.take(), IsEmpty());
}

TEST_F(LocalQuickSeries, ATasteCountsWholePortionsAndAnEmptyOrderTakesNone) {
    // With no line to take it, the taste is still marked as chosen on its button, but it adds no
    // line and no amount.
    touch(at(u"menuctn.mbtn2"));
    EXPECT_TRUE(host.member<tamenubtn>(u"menuctn.mbtn2").pselect);
    EXPECT_THAT(lines(u"goodname2"), IsEmpty());
    EXPECT_EQ(boxes(u"stextbox5 getkey6.text1"), u"0|0");

    // The amounts use the exact quantities, 4 + 4 + 16 = 24, while the portion count uses rounded
    // ones.
    enter({{u"goodname2", u"湯"}, {u"tradeqty", 0.4_d}, {u"saleprice2", 10}, {u"saleprice", 10}});
    enter({{u"goodname2", u"茶"}, {u"tradeqty", 0.4_d}, {u"saleprice2", 10}, {u"saleprice", 10}});
    enter({{u"goodname2", u"飯"}, {u"tradeqty", 1.6_d}, {u"saleprice2", 10}, {u"saleprice", 10}});
    touch(at(u"menuctn.mbtn1"));
    // The list is the current line's, which had none
    EXPECT_FALSE(host.member<tamenubtn>(u"menuctn.mbtn2").pselect);
    EXPECT_THAT(lines(u"goodname2 omemo rem oaddpri saleprice"),
                ElementsAre(u"湯|||0|10", u"茶|||0|10", u"飯|,1         |去冰|0|10"));
    // 0.4 is no portion and 1.6 are two
    EXPECT_EQ(boxes(u"stextbox5 getkey6.text1"), u"2|24");
}

TEST_F(LocalQuickSeries, ALineThatTheHostWroteWithoutAKeyTakesTheNextOneAndItsSecondScreenRow) {
    set(marks::quickSecondScreen);
    set(marks::quickScreenKind, u"0");
    makeSecondScreenFiles();
    // Appending straight to the cursor bypasses the normal entry, so this line has a line number
    // but no key yet.
    lineCursor().append({{u"goodname2", u"服務費"}, {u"tradeqty", 1}, {u"saleprice", 10}, {u"line_no", 1}});
    touch(at(u"kindctn.kbtn2"));
    touch(at(u"goodctn.gbtn3"));
    // The touched item takes key 1 first and the host's line then gets 2, though it stands first
    // in the order. The second screen therefore lists them the other way round, by key.
    EXPECT_THAT(lines(u"line_no pkno bpkno goodname2"), ElementsAre(u"1|2|0|服務費", u"2|1|1|紅茶"));
    EXPECT_THAT(secondScreen(u"scr2_datai", u"pkno goodname2 saleprice"), ElementsAre(u"1|紅茶|30", u"2|服務費|10"));
}

TEST_F(LocalQuickSeries, ThePoleDisplayShowsTheNameOnALineOfItsOwnInFullWidth) {
    set(marks::counterPole);
    set(marks::counterPoleType, u"0");
    touch(at(u"kindctn.kbtn2"));
    touch(at(u"goodctn.gbtn3"));
    // Three lines of 30 bytes: the name, the quantity and the amount, and the total
    EXPECT_EQ(pole.received(), big5::encode(u"\f紅茶"_s + QString(26, u' ') + u"Ｘ　１．００　　　　３０．００"_s +
                                            u"小計：　　　　　　　３０．００"_s));
}

TEST_P(QuickSeriesInBothModes, TheMarksDropTheStoredBackColoursOrTheWholeLook) {
    // These two variables are the looks to fall back on, and they differ from the stored ones in
    // font and back colour so that the source of each value can be told.
    setVariable(u"lcFont_Default_String", u"DejaVu Sans,9,B"_s);
    setVariable(u"lnTkbtn_default_color", 0xccffcc);
    for (const Mark& mark : {storedLooks, storedBackColours, storedInks}) set(mark, u"1");
    host.source().update(tables::menus,
                         {{u"tsmcolor", 255}, {u"tsmbcolor", 0x00ffff}, {u"tsmfont", u"DejaVu Serif,14"}},
                         {{u"tsmno", u"B"}});
    // The marks are read when the row is filled, so each change needs a new fill before the button
    // is looked at. The cake menu B is second on the server and first in the local order.
    const auto fill = [&] {
        clearRow(host, rows::quickMenus());
        startRow(host, rows::quickMenus(), 2, rows::quickMenus().filler(host));
        auto& cakes = host.member<tmenubtn>(onServer() ? u"kindctn.kbtn2" : u"kindctn.kbtn1");
        return fieldsOf(
            Row{{u"a", inkOf(cakes.gname())}, {u"b", cakes.backColor()}, {u"c", cakes.gname().font().family()}},
            u"a b c");
    };
    // The stored looks apply in full: 0x00ffff is 65535.
    EXPECT_EQ(fill(), u"255|65535|DejaVu Serif");
    set(storedBackColours, u"0");
    // Only the back colour falls back to the default, 0xccffcc or 13434828; the stored ink and
    // font stay.
    EXPECT_EQ(fill(), u"255|13434828|DejaVu Serif");
    set(storedBackColours, u"1");
    set(storedLooks, u"0");
    EXPECT_EQ(fill(), u"0|13434828|DejaVu Sans");
}

TEST_F(LocalQuickSeries, AWeighingThatGivesNothingAddsNoLine) {
    set(qm::marks::scaleConnected);
    set(marks::scaleSource, u"0");
    set(qm::marks::scaleRetries, u"02");
    host.source().update(tables::quickItems, {{u"Weightmk", 1}}, {{u"goodname", u"牛肉麵"}});
    // With retries at "02" the first touch uses up both zero readings and gives up; the 1.25 is
    // left for the second touch.
    scaleReadings = {0, 0, 1.25_d};
    touch(at(u"kindctn.kbtn2"));
    touch(at(u"goodctn.gbtn1"));
    EXPECT_THAT(messages.take(), ElementsAre(u"讀取重量為0,請重試!"));
    EXPECT_THAT(lines(u"goodname2"), IsEmpty());
    // Unlike a quantity of 0 in the dialog, a failed weighing has already used a key, so both
    // counters stand at 1 without a line.
    EXPECT_EQ(fieldsOf(header(), u"imaxno bmaxno"), u"1|1");
    touch(at(u"goodctn.gbtn1"));
    // The next line therefore gets key 2, and the weight becomes its quantity.
    EXPECT_THAT(lines(u"pkno bpkno tradeqty"), ElementsAre(u"2|2|1.25"));
}

}  // namespace
}  // namespace qm::ordering
