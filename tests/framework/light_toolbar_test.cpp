/*
 * Puts cmdmenu2 on two kinds of screen and checks which buttons it shows and enables, what saving
 * and undoing leave in the rows, and which messages appear. LightToolbarScreen builds a bare
 * screen over the alias sales_v, and its open can be called again within a test for a fresh
 * screen. LightToolbar takes the order screen of OrderDesk, swaps its bars for the lighter toolbar
 * and runs once for each of two data modes.
 */
#include "framework/light_toolbar.h"

#include "core/change_log.h"
#include "core/globals.h"
#include "core/marks.h"
#include "order_desk.h"
#include "support/screen_driver.h"
#include "support/workstation.h"

namespace qm {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;

/// A screen of sales lines with the lighter toolbar, made once the marks of a test are set.
class LightToolbarScreen : public WorkstationTest {
protected:
    void open(QStringView rights = u"1111111111") {
        // A second call finds the alias from the first. A test can also open a real table as
        // sales_v beforehand, and it is then left in place.
        if (!context.workspace().find(u"sales_v"))
            context.workspace().adopt(u"sales_v"_s, memoryCursor(parseFields(u"salesno C(10), qty N(3)")));
        screen.reset();
        screen.emplace(context, u"sales", Text(u"銷售明細", u"Sales lines"));
        toolbar = new cmdmenu2(*screen);
        screen->buttonRow().addWidget(toolbar);
        // The rights of the user's group for the screen's number, which the main menu hands on.
        context.set(_xUrt, {Value(Values{0, u"S1", 0, rights.toString()})});
        // The S1 here is the same as in the rights above, so that they apply to this screen.
        openScreen(*screen, {u"S1", 0});
    }

    /// The names of the buttons shown, without their "btn".
    QString shown() const {
        // isVisible is true only once the window itself is shown, so this gives an empty text
        // before openScreen.
        QStringList names;
        for (const auto* button : toolbar->findChildren<QAbstractButton*>())
            if (button->isVisible()) names << button->objectName().chopped(3);
        return names.join(u' ');
    }

    std::optional<stdforms> screen;
    cmdmenu2* toolbar = nullptr;
};

TEST_F(LightToolbarScreen, TheRightsTakeButtonsAwayOnlyWhileTheLoginIsOn) {
    // With the login at "0" even ten zeros take nothing away. In the second case the zero at the
    // fourth place removes edit; in the third, the zeros at places 3, 6, 7 and 8 remove prn, sea
    // and show. The last case loses show through hideAdjust alone, with the login off.
    const struct {
        QStringView login;
        QStringView hideAdjust;
        QStringView rights;
        QStringView buttons;
    } cases[] = {
        {u"0", u"0", u"0000000000", u"save abort prn close edit sea show"},
        {u"1", u"0", u"1110111111", u"save abort prn close sea show"},
        {u"1", u"0", u"1101100011", u"save abort close edit"},
        {u"0", u"1", u"1111111111", u"save abort prn close edit sea"},
    };
    for (const auto& [login, hideAdjust, rights, buttons] : cases) {
        context.setMark(marks::login, login.toString());
        context.setMark(marks::hideAdjustButton, hideAdjust.toString());
        open(rights);
        EXPECT_EQ(shown(), buttons.toString()) << rights.toString().toStdString();
        // Called directly, since the second case shows no edit button to click. Aborting then
        // switches the buttons for browsing on again, which must not revive one that the rights
        // took away.
        toolbar->edit();
        click(*screen, u"abortbtn");
        EXPECT_EQ(toolbar->editbtn->isEnabled(), buttons.contains(u"edit")) << "a button taken away stays off";
    }
}

TEST_F(LightToolbarScreen, CloseLogsOnlyWhereTheLogTableIsAndClosesAnyway) {
    context.setMark(marks::changeLog, u"1"_s);
    open();
    click(*screen, u"closebtn");
    EXPECT_TRUE(screen->isReleased());
    // Closing must not create the log table by itself, nor complain that there is none.
    EXPECT_FALSE(QFile::exists(folder.path(u"sysqmlog.dbf"_s)));
    EXPECT_THAT(messages.take(), IsEmpty());

    Crtqmlog(context);
    // The first screen is released, so the second close needs a new one. This time the table
    // exists and gets one row with the screen's Chinese title.
    open();
    click(*screen, u"closebtn");
    EXPECT_TRUE(screen->isReleased());
    const Rows log = context.workspace().rows({.from = u"sysqmlog"_s, .equal = {{u"tradeno", u"離開處理"}}});
    ASSERT_EQ(log.size(), 1);
    EXPECT_EQ(log[0].text(u"sysname"), u"銷售明細");
}

TEST_F(LightToolbarScreen, AFailedLocalCommitRevertsTheRowsAndBrowses) {
    Workspace colleague(context.environment());
    Cursor& made = colleague.create(u"sales"_s, parseFields(u"salesno C(10), qty N(3)"),
                                    {{.name = u"salesn"_s, .key = u"salesno"_s, .candidate = true}});
    made.append({{u"salesno", u"S1"}, {u"qty", 1}});
    made.append({{u"salesno", u"S2"}, {u"qty", 2}});
    colleague.closeAll();
    // Opened before the screen, so that open keeps this table and does not adopt its empty memory
    // cursor.
    Cursor& rows = context.workspace().open(u"sales"_s, {.alias = u"sales_v"_s, .buffering = Buffering::table});
    open();
    toolbar->pviewdbf = false;

    click(*screen, u"editbtn");
    rows.top();
    rows.set(u"qty", 5);
    rows.skip();
    // S2 becomes a second S1, which the candidate index refuses. The change of S1 to 5 is valid
    // but belongs to the same save, so it must be undone too.
    rows.set(u"salesno", u"S1");  // a number that the table holds once only
    click(*screen, u"savebtn");
    EXPECT_THAT(messages.take(), ElementsAre(u"存檔不成功!請重存!"));
    EXPECT_FALSE(context.workspace().inTransaction());
    const auto contents = [](const Rows& all) {
        QStringList texts;
        for (const Row& row : all) texts << row.text(u"salesno") + u' ' + row.get(u"qty").toString();
        return texts;
    };
    // The colleague's workspace reads what is stored, and the later check through sales_v reads
    // what this workstation sees. Both must be back at 1 and 2.
    EXPECT_THAT(contents(colleague.rows({.from = u"sales"_s, .orderBy = {u"salesno"_s}})),
                ElementsAre(u"S1 1", u"S2 2"));
    EXPECT_FALSE(rows.isModified());
    EXPECT_THAT(contents(context.workspace().rows({.from = u"sales_v"_s})), ElementsAre(u"S1 1", u"S2 2"));
    EXPECT_EQ(screen->pcondflag, EditState::browsing);
    EXPECT_EQ(shown(), u"save abort prn close edit sea show");
    EXPECT_FALSE(toolbar->savebtn->isEnabled() || toolbar->abortbtn->isEnabled());
}

TEST_F(LightToolbarScreen, SpeaksEnglishWhenTheSettingsSaySo) {
    context.setMark(marks::english, u"!"_s);
    open();
    QStringList captions;
    // Buttons count here whether shown or not, in the order in which they were made.
    for (const auto* button : toolbar->findChildren<QAbstractButton*>()) captions << button->text();
    EXPECT_THAT(captions, ElementsAre(u"Save(&S)", u"Undo(&U)", u"Print(&P)", u"Quit(&C)", u"Edit(&E)", u"Read(&R)",
                                      u"Modi(&O)"));
    screenshot(*screen, u"toolbar_light_english"_s);
}

// ---- The lighter toolbar, on the lines of the order shown

class LightToolbar : public OrderDesk, public testing::WithParamInterface<DataMode> {
protected:
    void SetUp() override {
        open(GetParam());
        // Deleting a widget also takes it off its parent and its layout. The screen's own pointers
        // to both bars are dead from here on, so the tests use the toolbar below. The callback
        // beforeWrite went with the old bar, which leaves the blank rows to pdelkey: goodname is
        // ten characters wide.
        delete screen->toolbar;
        delete screen->navigator;
        toolbar = new cmdmenu2(*screen);
        toolbar->ptablename = u"opitem_v"_s;
        toolbar->pdelkey = u"goodname=space(10)"_s;
        toolbar->psqlview = server.has_value();
        screen->buttonRow().addWidget(toolbar);
        screen->number->text1->setDisplayOnly();
    }

    // Delete empties the cell before the typing, so an empty name leaves a blank row for the save
    // to drop.
    void retype(int line, QStringView name) {
        clickCell(*screen->lines->grid1, line, 0);
        press(*screen, Qt::Key_Delete);
        type(*screen, name);
    }

    cmdmenu2* toolbar = nullptr;
};

INSTANTIATE_TEST_SUITE_P(, LightToolbar, testing::Values(DataMode::cursor, DataMode::remoteView));

TEST_P(LightToolbar, SavesWithoutTheBlankRowsAndUndoes) {
    click(*screen, u"editbtn");
    EXPECT_EQ(buttonsOn(*toolbar), u"save abort show");
    retype(0, u"");
    retype(1, u"stew");
    screenshot(*screen, u"toolbar_light"_s);
    click(*screen, u"savebtn");
    EXPECT_THAT(messages.take(), ElementsAre(u"存檔完畢!"));
    // Of rice and soup, the first was blanked and the second renamed, so one line is left. It
    // keeps its line number 2, as the grid shows further down.
    EXPECT_EQ(stored().last(), u"A2 second: stew");

    click(*screen, u"editbtn");
    retype(0, u"never");
    click(*screen, u"abortbtn");
    EXPECT_THAT(shownLines(), ElementsAre(u"stew|1.0|2"));
    EXPECT_EQ(buttonsOn(*toolbar), u"prn close edit sea show");
    // The rest needs a constraint of the server; in cursor mode the test ends here.
    if (!server) return;

    // A deferred constraint is checked at the commit and not at the update, so the failure comes
    // at the very end of the save. The name tea is already taken by order A1.
    server->run(u"alter table opitem add unique (goodname) deferrable initially deferred"_s);
    click(*screen, u"editbtn");
    retype(0, u"tea");
    click(*screen, u"savebtn");
    EXPECT_THAT(messages.take(), ElementsAre(u"存檔不成功!請重存!"));
    EXPECT_THAT(shownLines(), ElementsAre(u"stew|1.0|2"));
    EXPECT_EQ(state(), EditState::browsing);
}

}  // namespace
}  // namespace qm
