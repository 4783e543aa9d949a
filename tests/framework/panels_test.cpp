/*
 * Places the panels on a bare screen and works them with keys, clicks and dialogs. The picture
 * tests follow a file from its dialog into the selected record or a path field, and on to the
 * frame that draws it. The wall test sets lending states directly and reads the outcome from the
 * pixels of the grabbed screen. The lending tests share one round of lending and taking back, run
 * over workspace tables and then over a server, with registered forms that write the lending and
 * answer through the variable `lChkmark`.
 */
#include "framework/panels.h"

#include <QFileDialog>
#include <QTest>

#include "core/globals.h"
#include "framework/lending_panels.h"
#include "framework/panels_test.h"
#include "framework/picture_panels.h"
#include "framework/screen_base.h"
#include "framework/small_panels.h"
#include "platform/server/connections.h"
#include "platform/values/files.h"
#include "support/screen_driver.h"
#include "support/stand_in_programs.h"
#include "support/test_server.h"
#include "support/workstation.h"

namespace qm {
namespace {

using testing::ElementsAre;

TEST_F(Panels, TheSliderWritesItsFieldOnlyWhileEditing) {
    const auto& panel = place<getslider>(u"getslider1");
    openScreen(screen);
    // The first key press comes before `pcondflag` is set to editing and must leave the field at
    // 0; only the press after it may reach the field.
    QTest::keyClick(panel.olecontrol1, Qt::Key_Right);
    EXPECT_EQ(panel.getkey1->value(), 0);
    screen.pcondflag = EditState::editing;
    QTest::keyClick(panel.olecontrol1, Qt::Key_Right);
    EXPECT_EQ(panel.getkey1->value(), 2);
}

TEST_F(Panels, PicturesAreChosenShownAndModified) {
    // The two panels keep their picture in different places: `getphoto` in the field `gphoto` of
    // the selected cursor's record, `getimage` as a path in `getkey1`. So a record has to exist
    // and its cursor be selected before the screen opens.
    Cursor& goods = context.workspace().create(u"goods"_s, parseFields(u"gphoto G"));
    goods.append();
    context.workspace().select(&goods);
    auto* photo = new getphoto(screen, u"getphoto1");
    auto* image = new getimage(screen, u"getimage1");
    auto* pictures = new QHBoxLayout;
    pictures->addWidget(photo, 1);
    pictures->addWidget(image, 1);
    screen.body().addLayout(pictures, 1);
    screen.body().addLayout(rowOf({new getslider(screen, u"getslider1"), new msmail(screen, u"msmail1")}));
    screen.setScreenSize(ScreenSize::large);
    openScreen(screen);
    // An empty path is 40 blanks, not an empty string, and must count as no picture.
    EXPECT_EQ(image->getkey1->value(), Value(QString(40, u' ')));
    EXPECT_TRUE(image->image1->picture().isNull());
    EXPECT_FALSE(member(screen, u"getphoto1.scmdbtn1").isEnabled());

    screen.pcondflag = EditState::editing;
    // The name ends in .bmp but the content is text, so the choice has to be refused by what the
    // file holds, with one message naming it.
    choose(u"getphoto1.scmdbtn1", folder.write(u"text.bmp"_s, "no picture"));
    EXPECT_THAT(messages.take(), ElementsAre(Mentions(u"text.bmp")));
    choose(u"getphoto1.scmdbtn1", savePicture(folder.path(u"red.bmp"_s), Qt::red));
    EXPECT_EQ(photo->photokey->picture().pixelColor(0, 0), Qt::red);
    choose(u"getimage1.scmdbtn1", savePicture(folder.path(u"green.jpg"_s), Qt::green));
    EXPECT_EQ(image->image1->picture().size(), QSize(40, 30));
    screenshot(screen, u"picture_panels"_s);
    // A path of nothing but white space, here a blank and a line break, takes the picture away
    // again.
    fill(screen, u"getimage1.getkey1", u" \n");
    EXPECT_TRUE(image->image1->picture().isNull());

    programs.addDocumentOpener(u".bmp"_s);
    click(screen, u"getphoto1.scmdbtn2");
    // Saving over the opened copy plays the user's edit. The panel has to notice the change by
    // itself and bring the blue picture back into the record, which takes time, hence the polling
    // below.
    savePicture(programs.openedDocument(), Qt::blue);
    EXPECT_TRUE(
        QTest::qWaitFor([&] { return QImage::fromData(goods.get(u"gphoto").bytes()).pixelColor(0, 0) == Qt::blue; }));
}

TEST_F(Panels, PicturesAreStretchedToTheirFrames) {
    Cursor& goods = context.workspace().create(u"goods"_s, parseFields(u"gphoto G"));
    goods.append();
    goods.set(u"gphoto", readFile(savePicture(folder.path(u"red.bmp"_s), Qt::red)));
    context.workspace().select(&goods);
    auto& photo = place<getphoto>(u"getphoto1");
    auto& image = place<getimage>(u"getimage1");
    // A picture that kept its shape would cover only 120 x 90 of this frame and 60 x 45 of the
    // next, leaving the card's colour at the corners probed below.
    photo.photokey->setFixedSize(300, 90);  // far wider than the 4:3 picture
    image.image1->setFixedSize(60, 150);    // far taller
    image.getkey1->setValue(savePicture(folder.path(u"green.jpg"_s), Qt::green));
    openScreen(screen);
    screen.refresh();
    for (PictureView* frame : {photo.photokey, image.image1}) {
        const QColor colour = frame->picture().pixelColor(0, 0);  // as the file holds it
        // Without this difference the corner checks would also pass on a frame that draws no
        // picture.
        EXPECT_NE(colour, QColor(Colours::card));
        const QImage shown = frame->grab().toImage();
        for (const QPoint corner : {QPoint(2, 2), QPoint(shown.width() - 3, shown.height() - 3)})
            EXPECT_EQ(shown.pixelColor(corner), colour) << frame->objectName().toStdString();
    }
}

TEST_F(Panels, AWallOfLendingPanelsShowsEachItemsState) {
    struct Item {
        QString code, name;
        bool free = true;
        bool showOnly = false;
        QString colour = u"255,255,255"_s;
    };
    const Item items[] = {
        {u"G1"_s, u"雨傘"_s},
        {u"G2"_s, u"嬰兒推車"_s, false},
        {u"G3"_s, u"輪椅"_s, true, false, u"255,236,179"_s},
        {u"G4"_s, u"行動電源"_s, false},
        {u"G5"_s, u"童書"_s, false, true},
        {{}, {}, true, true},
        {u"G7"_s, u"雨衣"_s, true, false, u"200,230,201"_s},
        {{}, {}},
    };
    auto* wall = new QGridLayout;
    screen.body().addLayout(wall);
    std::vector<gobj*> panels;
    for (const Item& item : items) {
        auto* panel = new gobj(screen, u"gobj%1"_s.arg(panels.size() + 1));
        // The size is read before the panel is added, so it is the index from 0: the fifth item,
        // index 4, goes to row 1, column 0.
        wall->addWidget(panel, int(panels.size()) / 4, int(panels.size()) % 4);
        panels.push_back(panel);
        panel->pgoodno = item.code;
        panel->pgoodname = item.name;
        panel->pgstatus = item.free;
        panel->pshow = item.showOnly;
        panel->prgb = item.colour;
        if (!item.free) {
            // By now the size includes this panel, so numbers count from 1: the second item gets
            // borrower M2 and the date 2 February, which the check of `Stextbox3` relies on.
            panel->pctmno = u"M%1"_s.arg(panels.size());
            panel->pctmname = u"林小姐"_s;
            panel->pbedate = QDate(2024, 2, int(panels.size()));
        }
    }
    screen.body().addStretch();
    screen.setScreenSize(ScreenSize::large);
    openScreen(screen);
    screenshot(screen, u"lending_wall"_s);

    // '1' for each line whose caption and box are shown.
    const auto shown = [](QWidget* panel) {
        QString lines;
        for (const QString& line : {u"1"_s, u"2"_s, u"3"_s, u"4"_s})
            lines += member(*panel, u"Stextbox"_s + line).isVisible() && member(*panel, u"Slabel"_s + line).isVisible()
                         ? u'1'
                         : u'0';
        return lines;
    };
    // The whole screen is grabbed, not each panel, so that a transparent panel shows what lies
    // behind it and points outside a panel can be read as well.
    const QImage picture = screen.grab().toImage();
    const auto pixel = [&](QWidget* panel, QPoint point) { return picture.pixelColor(panel->mapTo(&screen, point)); };
    // Inside the border, below the last box: the panel's own background; outside it the screen's.
    const auto background = [&](QWidget* panel) { return pixel(panel, {6, panel->height() - 6}); };
    // Three pixels left of the first panel, in the gap where nothing but the screen itself is
    // drawn.
    const QColor screenColour = pixel(panels[0], {-3, 10});
    EXPECT_EQ(shown(panels[0]), u"1100");
    EXPECT_EQ(background(panels[0]), QColor(255, 255, 255));
    EXPECT_EQ(background(panels[2]), QColor(255, 236, 179));
    EXPECT_EQ(shown(panels[1]), u"1111");
    EXPECT_EQ(valueOf(*panels[1], u"Stextbox3"), u"M2/林小姐");
    EXPECT_EQ(background(panels[1]), screenColour) << "a lent item's panel is transparent";
    EXPECT_EQ(shown(panels[4]), u"1100");
    EXPECT_EQ(background(panels[4]), screenColour);
    EXPECT_EQ(shown(panels[5]), u"0000");
}

// Works the panels through their common type `LendingPanel`, so that `gobj` and `gobjs` must pass
// exactly the same steps. What differs, the tables and how a lending is written to them, stays
// with each test.
class Lending : public Panels {
protected:
    /// Lends the item G1 to M1 and takes it back. `store` writes the lending as the lend form would.
    void lendAndTakeBack(LendingPanel& panel, const std::function<void(const Row&)>& store) {
        // `store` is copied into the handler, which therefore doesn't depend on how long the
        // caller's argument lives.
        context.forms().addTyped(u"borrowadd", [this, store](const QString&, const QString&) {
            store({{u"ctmno", u"M1"}, {u"btradeno", u"B7"}, {u"bedate", QDate(2024, 2, 1)}});
            context.variables().set(u"lChkmark", false);
        });
        // The arguments prove that the panel picked up borrower M1 and slip B7 from what `store`
        // wrote. This form changes no table: the record still names M1 afterwards, so the panel
        // must take its free state from `lChkmark`.
        context.forms().add(u"retboradd", [this](const Values& arguments) {
            EXPECT_THAT(arguments, ElementsAre(u"G1", u"M1", u"B7"));
            context.variables().set(u"lChkmark", true);
            return Value();
        });
        panel.pgstatus = true;
        // No item code is set yet, so there is nothing to lend and the click is refused.
        EXPECT_FALSE(panel.click());
        panel.pgoodno = u"G1"_s;
        openScreen(screen);

        click(panel);
        EXPECT_EQ(valueOf(panel, u"Stextbox3"), u"M1/林小姐");
        EXPECT_EQ(valueOf(panel, u"Stextbox4"), QDate(2024, 2, 1));
        screenshot(screen, u"lent"_s);
        click(panel);
        EXPECT_TRUE(panel.pgstatus);
        EXPECT_FALSE(member(panel, u"Stextbox3").isVisible());
        screenshot(screen, u"free"_s);
    }
};

TEST_F(Lending, OnLocalTables) {
    Cursor& goods = context.workspace().create(
        u"goods"_s, parseFields(u"goodno C(10), goodname C(10), ctmno C(5), btradeno C(5), bedate D"),
        {{.name = u"goodn"_s, .key = u"goodno"_s}});
    goods.append({{u"goodno", u"G1"}, {u"goodname", u"雨傘"}});
    context.workspace()
        .create(u"ctm"_s, parseFields(u"ctmno C(5), ctmname C(10)"))
        .append({{u"ctmno", u"M1"}, {u"ctmname", u"林小姐"}});
    auto& panel = place<gobj>(u"gobj1");
    // `goods` has a single record, which is still the current one, so the lending can be set
    // without a search.
    lendAndTakeBack(panel, [&](const Row& lending) { goods.set(lending); });
    // The local panel leaves the name empty although the record has one; the server panel below
    // fills it in.
    EXPECT_EQ(panel.pgoodname, u"");
}

TEST_F(Lending, OnTheServer) {
    TestServer server;
    server.run(
        u"create table st_goods (goodno varchar(10), goodname varchar(10), ctmno varchar(5), btradeno varchar(5),"
        u" bedate date); insert into st_goods values ('G1', '雨傘');"
        u"create table me_meb (ctmno varchar(5), ctmname varchar(10)); insert into me_meb values ('M1', '林小姐')"_s);
    // The panel finds its server through this global, so it is set before the first click.
    context.set(_xConnectionid, context.connections().open(server.connectionText()));
    auto& panel = place<gobjs>(u"gobjs1");
    lendAndTakeBack(panel, [&](const Row& lending) {
        server.connection().update(u"st_goods"_s, lending, {{u"goodno", u"G1"}});
    });
    EXPECT_EQ(panel.pgoodname, u"雨傘");

    // With the connection gone, a click must fail with a message instead of opening a form.
    context.connections().closeAll();
    EXPECT_FALSE(panel.click());
    EXPECT_THAT(messages.take(), ElementsAre(u"無法建立通道,請重新進入系統"));
}

}  // namespace
}  // namespace qm
