/*
 * Works the option dialogs that a goods button opens: sizes and flavours for the noodles, grouped
 * items for the set meal. A touch on the order screen calls a dialog function given by the test,
 * which builds a screen with openDialog, presses its buttons and checks its boxes, all while that
 * touch is still waiting. Setting lRet confirms the choice, and the button code then writes the
 * order lines that are checked last. The choices must therefore survive changes of page and group
 * within one dialog.
 */
#include "ordering/buttons/option_buttons.h"

#include <QTest>

#include "restaurant_fixture.h"
#include "support/screen_driver.h"

namespace qm::ordering {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;

/// The noodles N at 100 with two sizes and two flavour groups, and the set meal S at 150 with two groups; the host's
/// dialogs hold three option buttons a row, so that a page shows two.
class OptionDialogs : public testing::TestWithParam<Source::Mode>, public Restaurant {
protected:
    OptionDialogs() : Restaurant(GetParam()) {
        addMenu(u"M1", u"午餐");
        addKind(u"M1", 7, u"麵食");
        addGoods(u"M1", 7, 1, u"N", u"牛肉麵", 100, {{u"sizeqty", 2}, {u"tstqty", 2}});
        addGoods(u"M1", 7, 2, u"S", u"套餐", 150, {{u"pakmark", 1}, {u"pakqty", 2}});
        // The small bowl has no price of its own and the large one costs 120, which takes the
        // place of the button's 100.
        table(tables::sizes, u"tsmno C(10), kpkno I, gpkno I, line_no I, pkno I, sizename C(20), listprice N(14,4)",
              {{{u"tsmno", u"M1"}, {u"kpkno", 7}, {u"gpkno", 1}, {u"line_no", 1}, {u"pkno", 1}, {u"sizename", u"小碗"}},
               {{u"tsmno", u"M1"},
                {u"kpkno", 7},
                {u"gpkno", 1},
                {u"line_no", 2},
                {u"pkno", 2},
                {u"sizename", u"大碗"},
                {u"listprice", 120}}});
        table(tables::flavourGroups, u"gtstno C(20), gtstname C(40)",
              {{{u"gtstno", u"HOT"}, {u"gtstname", u"辣度"}}, {{u"gtstno", u"TOP"}, {u"gtstname", u"加料"}}});
        table(tables::goodsFlavourGroups, u"tsmno C(10), kpkno I, gpkno I, gtstno C(20), line_no I",
              {{{u"tsmno", u"M1"}, {u"kpkno", 7}, {u"gpkno", 1}, {u"gtstno", u"HOT"}, {u"line_no", 1}},
               {{u"tsmno", u"M1"}, {u"kpkno", 7}, {u"gpkno", 1}, {u"gtstno", u"TOP"}, {u"line_no", 2}}});
        table(tables::flavourItems,
              u"gtstno C(20), pkno I, line_no I, tstname C(60), addprice N(14,4), oneflag I, maxflag I, "
              u"bbackcolor I, gfontname C(40), gfontcolor I");
        // The numbers run on through both groups: HOT has 1 to 3 and TOP has 4 to 6. The values in
        // braces are evaluated from left to right, so line_no gets the number that was just
        // raised.
        int pkno = 0;
        // In HOT one choice replaces another, while TOP allows two. The price of 12.6 is there to
        // tell the rounded caption from the exact amount.
        for (const auto& [group, name, price, single, most] : {std::tuple{u"HOT", u"小辣", 0_d, 1, 0},
                                                               {u"HOT", u"中辣", 0_d, 1, 0},
                                                               {u"HOT", u"大辣", 0_d, 1, 0},
                                                               {u"TOP", u"加蔥", 5_d, 0, 2},
                                                               {u"TOP", u"加蛋", 10_d, 0, 2},
                                                               {u"TOP", u"加麵", 12.6_d, 0, 2}})
            add(tables::flavourItems, {{u"gtstno", group},
                                       {u"pkno", ++pkno},
                                       {u"line_no", pkno},
                                       {u"tstname", name},
                                       {u"addprice", price},
                                       {u"oneflag", single},
                                       {u"maxflag", most}});
        table(tables::goodsSetMealGroups, u"tsmno C(10), kpkno I, gpkno I, gtstno C(20), pkname C(40), line_no I",
              {{{u"tsmno", u"M1"},
                {u"kpkno", 7},
                {u"gpkno", 2},
                {u"gtstno", u"MAIN"},
                {u"pkname", u"主餐"},
                {u"line_no", 1}},
               {{u"tsmno", u"M1"},
                {u"kpkno", 7},
                {u"gpkno", 2},
                {u"gtstno", u"SIDE"},
                {u"pkname", u"小菜"},
                {u"line_no", 2}}});
        // With addmark 1 an item's added price is multiplied by its quantity; with 0 it is added
        // once, whatever the quantity.
        table(tables::setMealGroups, u"gtstno C(20), addmark I, taddpri N(14,4)",
              {{{u"gtstno", u"MAIN"}, {u"addmark", 1}}, {{u"gtstno", u"SIDE"}, {u"addmark", 0}}});
        table(tables::setMealItems,
              u"gtstno C(20), pkno I, line_no I, pkgoodname C(60), goodno C(20), dflag I, addprice N(14,4), "
              u"oneflag I, maxflag I, qtyflag I, bbackcolor I, gfontname C(40), gfontcolor I",
              {{{u"gtstno", u"MAIN"},
                {u"pkno", 1},
                {u"line_no", 1},
                {u"pkgoodname", u"雞腿"},
                {u"goodno", u"L"},
                {u"addprice", 20},
                {u"qtyflag", 1}},
               {{u"gtstno", u"SIDE"},
                {u"pkno", 1},
                {u"line_no", 1},
                {u"pkgoodname", u"燙青菜"},
                {u"goodno", u"V"},
                {u"addprice", 10},
                {u"qtyflag", 1}}});
        touch(host.member<QWidget>(u"menuctn.mbtn1"));
    }

    /// A host's dialog over the goods item, with its rows of group and option buttons.
    template <class Pager, class Group>
    OrderingScreen& openDialog(QStringView name, QStringView groups, QStringView items, const Values& arguments) {
        // The fixture owns the screens until the test ends. Each is held by pointer, so the
        // reference returned here stays good when the vector grows.
        dialogs.push_back(std::make_unique<OrderingScreen>(context, name));
        OrderingScreen& dialog = *dialogs.back();
        dialog.psqlquery = onServer();
        const Host on(dialog);
        // The goods item is passed on by position: 2 is the kind, 3 the entry and 4 the menu. The
        // set meal's dialogs get six arguments, so position 6 has to be checked before it is read
        // and is otherwise "0".
        on.setProperty(u"ptsmenuno", arguments.at(4));
        on.setProperty(u"ptskno", arguments.at(2));
        on.setProperty(u"ptsgno", arguments.at(3));
        on.setProperty(u"podatatype", arguments.size() > 6 ? arguments.at(6) : Value(u"0"_s));
        // The names follow from the part of the row's name after "menuctn": menuctnoi gives the
        // buttons gbtnoi1 to gbtnoi3 and the count pmtotbtnoi. A row with another beginning would
        // not work here.
        for (const auto& [row, prefix, count] :
             {std::tuple{groups, u"gbtn"_s + groups.mid(7).toString(), u"pmtotbtn"_s + groups.mid(7).toString()},
              {items, u"gbtn"_s + items.mid(7).toString(), u"pmtotbtn"_s + items.mid(7).toString()}}) {
            on.setProperty(count, 3);
            for (int i = 1; i <= 3; ++i) {
                // Group buttons are of the type the caller names, but the option buttons are
                // gmenubtns in both kinds of dialog.
                if (row == groups)
                    dialog.place<Group>(numbered(prefix, i), row);
                else
                    dialog.place<gmenubtns>(numbered(prefix, i), row);
            }
            dialog.place<Pager>(u"point1", row);
            // The pager starts hidden. Three items do not fit beside it, so two are shown to a
            // page and the third goes to the next one.
            on.member<QWidget>(row.toString() + u".point1"_s).hide();
        }
        dialog.show();
        return dialog;
    }

    void press(OrderingScreen& dialog, QStringView path) { touch(Host(dialog).member<QWidget>(path)); }
    void page(OrderingScreen& dialog, QStringView row, QStringView button) {
        // Events still queued from the last touch are handled first, so that the pager is up to
        // date when the click reaches it.
        QCoreApplication::processEvents();
        QTest::mouseClick(&Host(dialog).member<QWidget>(row.toString() + u".point1."_s + button.toString()),
                          Qt::LeftButton);
    }

    std::vector<std::unique_ptr<OrderingScreen>> dialogs;
};
IN_BOTH_MODES(OptionDialogs);

TEST_P(OptionDialogs, SizesAndFlavoursAreChosenOverPagesAndGroupsByTheirRules) {
    dialog(u"tsbomadd1", [&](const Values& arguments) {
        OrderingScreen& dialog = openDialog<pointbtns, gmenubtno>(u"tsbomadd1", u"menuctno", u"menuctnoi", arguments);
        const Host on(dialog);
        on.setProperty(u"pmtotbtns", 2);
        // openDialog builds just the rows of groups and options, so the sizes are placed here with
        // the number and price they stand for.
        for (const auto& [number, name, price] : {std::tuple{1, u"小碗", 0_d}, {2, u"大碗", 120_d}}) {
            auto& size = dialog.place<gmenubtns>(numbered(u"gbtns", number), u"menuctn");
            size.ppkno = number;
            size.pprice = price;
            size.gname().setText(QString::fromUtf16(name));
            size.refresh();
        }
        // ptsgsno is the key by which a group button finds its items; the caption is for show.
        for (const auto& [number, group, name] : {std::tuple{1, u"HOT", u"辣度"}, {2, u"TOP", u"加料"}}) {
            auto& button = on.member<gmenubtno>(numbered(u"menuctno.gbtno", number));
            button.ptsgsno = QString::fromUtf16(group);
            button.gname().setText(QString::fromUtf16(name));
        }
        on.member<QWidget>(u"menuctno.gbtno3").hide();

        // A click on a group's caption shows it pressed and shows none of its items
        on.click(u"menuctno.gbtno2.gname");
        EXPECT_TRUE(on.member<gmenubtno>(u"menuctno.gbtno2").isSunken());
        EXPECT_EQ(on.property(u"ptsmpageoi").integer(), 0);
        EXPECT_EQ(on.member<gmenubtns>(u"menuctnoi.gbtnoi1").gname().text(), u"");

        press(dialog, u"menuctn.gbtns1");
        // The second size takes the choice from the first, since a line has one size.
        press(dialog, u"menuctn.gbtns2");
        EXPECT_EQ(on.box(u"stextbox1").toString(), u"大碗");
        EXPECT_FALSE(on.member<gmenubtns>(u"menuctn.gbtns1").pselect);

        press(dialog, u"menuctno.gbtno1");
        // Three items at two to a page make two pages.
        EXPECT_EQ(on.property(u"ptsmpageoi").integer(), 2);
        press(dialog, u"menuctnoi.gbtnoi1");
        page(dialog, u"menuctnoi", u"nextbtn");
        press(dialog, u"menuctnoi.gbtnoi1");  // 大辣, which takes the single choice from 小辣 on the other page
        page(dialog, u"menuctnoi", u"backbtn");
        EXPECT_FALSE(on.member<gmenubtns>(u"menuctnoi.gbtnoi1").pselect);

        press(dialog, u"menuctno.gbtno2");
        press(dialog, u"menuctnoi.gbtnoi1");
        press(dialog, u"menuctnoi.gbtnoi2");
        // The button shows two decimals, whereas the text of the chosen flavours below drops them.
        EXPECT_EQ(on.member<gmenubtns>(u"menuctnoi.gbtnoi2").gprice().value().toString(), u"+10.00");
        page(dialog, u"menuctnoi", u"nextbtn");
        press(dialog, u"menuctnoi.gbtnoi1");  // a third of a group that allows two, although on another page
        EXPECT_THAT(messages.take(), ElementsAre(u"最多只能選2項"));
        // The refused item is not in the text, and an item that adds nothing stands without a
        // price.
        EXPECT_EQ(on.box(u"stextbox2").toString(), u"大辣,加蔥(+5),加蛋(+10)");
        screenshot(dialog, u"flavour-dialog"_s);
        setVariable(u"lRet", true);
    });
    touch(host.member<QWidget>(u"goodctn.gbtn1"));
    // The large bowl's 120 plus 5 and 10 makes 135. In rem the size comes before the slash and the
    // flavours after it.
    EXPECT_THAT(lines(u"saleprice2 oaddpri saleprice sizerem rem smemo"),
                ElementsAre(u"120|15|135|大碗|大碗/大辣,加蔥(+5),加蛋(+10)|         2"));
    // What is kept are group and item numbers: 3 is the hottest flavour, found on the second page,
    // and 4 and 5 are the two extras.
    EXPECT_EQ(lines(u"omemo").front(),
              u",HOT                          3,TOP                          4,TOP                          5");
}

TEST_P(OptionDialogs, TheMaximumHoldsAChoiceButNeverKeepsAnItemFromBeingGivenUp) {
    // The maximum is kept with the item and not with the group, so one item can be freed of it.
    host.source().update(tables::flavourItems, {{u"maxflag", 0}}, {{u"tstname", u"加麵"}});
    dialog(u"tsbomadd1", [&](const Values& arguments) {
        OrderingScreen& dialog = openDialog<pointbtns, gmenubtno>(u"tsbomadd1", u"menuctno", u"menuctnoi", arguments);
        const Host on(dialog);
        // One group button is enough here, pointed at the extras.
        on.member<gmenubtno>(u"menuctno.gbtno1").ptsgsno = u"TOP"_s;
        press(dialog, u"menuctno.gbtno1");
        press(dialog, u"menuctnoi.gbtnoi1");
        press(dialog, u"menuctnoi.gbtnoi2");
        page(dialog, u"menuctnoi", u"nextbtn");
        press(dialog, u"menuctnoi.gbtnoi1");  // 加麵 has no maximum of its own: a third item of the group
        page(dialog, u"menuctnoi", u"backbtn");
        // Three items are chosen at this moment, one above the maximum of this one. Giving it up
        // must still work, as the limit concerns choosing alone.
        press(dialog, u"menuctnoi.gbtnoi2");
        EXPECT_FALSE(on.member<gmenubtns>(u"menuctnoi.gbtnoi2").pselect);
        EXPECT_EQ(on.box(u"stextbox2").toString(), u"加蔥(+5),加麵(+13)");
        EXPECT_THAT(messages.take(), IsEmpty());
        // Choosing it again is held to its maximum of two
        press(dialog, u"menuctnoi.gbtnoi2");
        EXPECT_THAT(messages.take(), ElementsAre(u"最多只能選2項"));
        EXPECT_FALSE(on.member<gmenubtns>(u"menuctnoi.gbtnoi2").pselect);
        setVariable(u"lRet", true);
    });
    touch(host.member<QWidget>(u"goodctn.gbtn1"));
    // The caption rounds 12.6 to 13, but the price takes it as it is: 5 + 12.6 = 17.6. Without a
    // size, rem begins with the slash.
    EXPECT_THAT(lines(u"oaddpri rem"), ElementsAre(u"17.6|/加蔥(+5),加麵(+13)"));
}

TEST_P(OptionDialogs, SetMealItemsTakeTheirQuantityAndThePriceRuleOfTheirOwnGroup) {
    // Stands in for the form that asks for a quantity and answers 2 for both items.
    context.forms().add(u"tqtyadd", [](const Values& arguments) {
        EXPECT_EQ(arguments.at(2).integer(), 0);
        return Value(2);
    });
    dialog(u"tsbomadd2", [&](const Values& arguments) {
        OrderingScreen& dialog = openDialog<pointbtnp, gmenubtnp>(u"tsbomadd2", u"menuctnp", u"menuctnpi", arguments);
        const Host on(dialog);
        for (const auto& [number, group, name] : {std::tuple{1, u"MAIN", u"主餐"}, {2, u"SIDE", u"小菜"}}) {
            auto& button = on.member<gmenubtnp>(numbered(u"menuctnp.gbtnp", number));
            button.ptsgsno = QString::fromUtf16(group);
            button.gname().setText(QString::fromUtf16(name));
        }
        press(dialog, u"menuctnp.gbtnp1");
        press(dialog, u"menuctnpi.gbtnpi1");
        EXPECT_EQ(on.member<gmenubtns>(u"menuctnpi.gbtnpi1").gnote().value().toString(), u"X2.00");
        press(dialog, u"menuctnp.gbtnp2");
        press(dialog, u"menuctnpi.gbtnpi1");
        // The chicken twice by the main course's rule, the greens once by the side dishes'
        EXPECT_EQ(boxes(u"stextbox1"), u"");
        // The chicken adds 20 twice and the greens add 10 once although two were ordered, which
        // gives 40 + 10 = 50.
        EXPECT_EQ(on.box(u"stextbox1").toString(), u"雞腿(+40),燙青菜(+10)");
        EXPECT_EQ(on.box(u"stextbox3").toString(), u"50");
        // Going back to the first group fills the same buttons again, so the choice and its
        // quantity have to be restored from what the dialog remembers.
        press(dialog, u"menuctnp.gbtnp1");
        EXPECT_TRUE(on.member<gmenubtns>(u"menuctnpi.gbtnpi1").pselect);
        EXPECT_EQ(on.member<gmenubtns>(u"menuctnpi.gbtnpi1").pqty, 2);
        screenshot(dialog, u"set-meal-dialog"_s);
        setVariable(u"lRet", true);
    });
    touch(host.member<QWidget>(u"goodctn.gbtn2"));
    // The set meal costs 150 + 50 = 200. The attached lines carry their quantities but no price,
    // as it is already in the meal's line.
    EXPECT_THAT(lines(u"goodname2 tradeqty saleprice2 saleprice paddpri"),
                ElementsAre(u"套餐|1|150|200|50", u"-雞腿|2|0|0|0", u"-燙青菜|2|0|0|0"));
}

TEST_P(OptionDialogs, ASetMealItemIsAskedForItsQuantityEachTimeItIsChosenAndAGroupMayFixThePrice) {
    host.source().update(tables::setMealGroups, {{u"taddpri", 25}}, {{u"gtstno", u"SIDE"}});
    // An item without a goods code of its own, which the server keeps as null
    add(tables::setMealItems,
        {{u"gtstno", u"SIDE"}, {u"pkno", 2}, {u"line_no", 2}, {u"pkgoodname", u"泡菜"}, {u"addprice", -5}});
    // Exactly two answers are ready, so a further question would find the list empty. The count
    // shows when a question was asked.
    QList<int> answers{0, 3};
    int asked = 0;
    context.forms().add(u"tqtyadd", [&](const Values&) {
        ++asked;
        return Value(answers.takeFirst());
    });
    dialog(u"tsbomadd2", [&](const Values& arguments) {
        OrderingScreen& dialog = openDialog<pointbtnp, gmenubtnp>(u"tsbomadd2", u"menuctnp", u"menuctnpi", arguments);
        const Host on(dialog);
        for (const auto& [number, group] : {std::pair{1, u"MAIN"}, {2, u"SIDE"}})
            on.member<gmenubtnp>(numbered(u"menuctnp.gbtnp", number)).ptsgsno = QString::fromUtf16(group);
        auto& chicken = on.member<gmenubtns>(u"menuctnpi.gbtnpi1");
        press(dialog, u"menuctnp.gbtnp1");
        press(dialog, u"menuctnpi.gbtnpi1");
        // A quantity of 0 keeps the item chosen, with no quantity on the button
        EXPECT_TRUE(chicken.pselect);
        EXPECT_EQ(chicken.gnote().value().toString(), u"");
        EXPECT_EQ(on.box(u"stextbox1").toString(), u"雞腿(+0)");
        // Giving the item up asks for nothing; choosing it once more does, and the old quantity of
        // 0 is forgotten.
        press(dialog, u"menuctnpi.gbtnpi1");
        EXPECT_FALSE(chicken.pselect);
        EXPECT_EQ(asked, 1);
        press(dialog, u"menuctnpi.gbtnpi1");
        EXPECT_EQ(asked, 2);
        EXPECT_EQ(chicken.gnote().value().toString(), u"X3.00");

        press(dialog, u"menuctnp.gbtnp2");
        press(dialog, u"menuctnpi.gbtnpi2");
        // The plus sign is put before the amount whatever its sign, so a reduction of 5 reads
        // +-5.00.
        EXPECT_EQ(on.member<gmenubtns>(u"menuctnpi.gbtnpi2").gprice().value().toString(), u"+-5.00");
        EXPECT_EQ(on.box(u"stextbox1").toString(), u"雞腿(+60),泡菜(+-5)");
        // The side dishes' fixed price stands for the whole set meal
        EXPECT_EQ(on.box(u"stextbox3").toString(), u"25");
        setVariable(u"lRet", true);
    });
    touch(host.member<QWidget>(u"goodctn.gbtn2"));
    EXPECT_EQ(asked, 2);
    // The fixed 25 replaces 60 - 5 = 55, so the meal comes to 175, though the remark still names
    // the items' own amounts. The second item was not asked about and counts as one.
    EXPECT_THAT(lines(u"goodname2 tradeqty saleprice paddpri pgrem"),
                ElementsAre(u"套餐|1|175|25|雞腿(+60),泡菜(+-5)", u"-雞腿|3|0|0|", u"-泡菜|1|0|0|"));
    // The null goods code must arrive on the line as an empty text and not stop the order.
    EXPECT_EQ(lines(u"goodno").at(2), u"");
    EXPECT_THAT(messages.take(), IsEmpty());
}

TEST_P(OptionDialogs, AMobileStationAsksForTheQuantityInItsOwnDialog) {
    setVariable(u"_xMobilemark", 1);
    // Kept outside the dialog so that the arguments can be checked once the touch has returned.
    Values asked;
    context.forms().add(u"mtqtyadd", [&](const Values& arguments) {
        asked = arguments;
        return Value(2);
    });
    dialog(u"mtsbomadd2", [&](const Values& arguments) {
        OrderingScreen& dialog = openDialog<pointbtnp, gmenubtnp>(u"mtsbomadd2", u"menuctnp", u"menuctnpi", arguments);
        const Host on(dialog);
        on.member<gmenubtnp>(u"menuctnp.gbtnp1").ptsgsno = u"MAIN"_s;
        press(dialog, u"menuctnp.gbtnp1");
        press(dialog, u"menuctnpi.gbtnpi1");
        setVariable(u"lRet", true);
    });
    touch(host.member<QWidget>(u"goodctn.gbtn2"));
    // This has to stop the test when it fails, because the next check reads three arguments by
    // position.
    ASSERT_EQ(asked.size(), 3);
    EXPECT_EQ(fieldsOf(Row{{u"a", asked[0]}, {u"b", asked[1]}, {u"c", asked[2]}}, u"a b c"), u"0|0|0");
    EXPECT_THAT(lines(u"goodname2 tradeqty"), ElementsAre(u"套餐|1", u"-雞腿|2"));
}

}  // namespace
}  // namespace qm::ordering
