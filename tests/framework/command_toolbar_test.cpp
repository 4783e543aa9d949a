/*
 * Runs an order screen through its toolbar and checks the stored orders, the lines shown, the
 * visible buttons, the messages and the edit state. The parameterised tests repeat the same steps
 * in three data modes, opened before the test body starts; the others open one mode themselves, so
 * they can set marks beforehand. A usual path is new or edit, typing, then save or undo, with a
 * second user's changes slipped in between to provoke a refusal. Each test starts from the same
 * two orders, A1 and A2.
 */
#include "core/change_log.h"
#include "framework/windows.h"
#include "order_desk.h"

namespace qm {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;

const QString browseSet = u"new sea edit del prn show close"_s;
const QString editSet = u"save abort"_s;
const QString masterFailed = u"存檔不成功!請檢查及重新輸入!(01111111111)"_s;
// Each entry reads as the order number, its note, and after the colon the words of its lines.
const QStringList untouched{u"A1 first: tea"_s, u"A2 second: rice soup"_s};

class Toolbar : public OrderDesk {};

class ToolbarInEveryMode : public OrderDesk, public testing::WithParamInterface<DataMode> {
    void SetUp() override { open(GetParam()); }
};

INSTANTIATE_TEST_SUITE_P(, ToolbarInEveryMode,
                         testing::Values(DataMode::cursor, DataMode::localKey, DataMode::remoteView));

TEST_P(ToolbarInEveryMode, AddsEditsUndoesAndDeletesAnOrderWithItsLines) {
    EXPECT_EQ(buttonsOn(*screen->toolbar), browseSet);
    EXPECT_LE(screen->minimumSizeHint().width(), smallestDisplay.width());
    screenshot(*screen, u"toolbar_browsing"_s);
    click(*screen, u"newbtn");
    EXPECT_EQ(buttonsOn(*screen->toolbar), editSet);
    EXPECT_EQ(buttonsOn(*screen->navigator), u"");
    // Enter leads from the number to the note, into the first line and on to a second one. In Big5
    // each character of 許功蓋 ends in the byte of a backslash, so the word shows whether text
    // survives storing without being taken for an escape.
    type(*screen, u"A3\n外帶\n許功蓋\n2.5\nmilk");
    screenshot(*screen, u"toolbar_adding"_s);
    press(*screen, Qt::Key_F3);  // "milk" is still being typed
    EXPECT_EQ(stored(), untouched + QStringList{u"A3 外帶: 許功蓋 milk"_s});
    EXPECT_THAT(shownLines(), ElementsAre(u"許功蓋|2.5|1", u"milk|0.0|2"));
    EXPECT_EQ(state(), EditState::browsing);
    EXPECT_EQ(buttonsOn(*screen->navigator), u"top back next end brow");

    click(*screen, u"editbtn");
    clickCell(*screen->lines->grid1, 0, 0);
    // The new line goes in after the clicked one, and milk moves from number 2 to 3.
    click(*screen, u"xbrowse1.scmdbtn1");
    type(*screen, u"egg");
    fill(*screen, u"getkey1", u"changed");
    press(*screen, Qt::Key_S, Qt::AltModifier);
    // The shortcut may take effect only after the key press has returned, so the test waits for
    // editing to end.
    ASSERT_TRUE(QTest::qWaitFor([&] { return !screen->isEditing(); }));
    const QStringList edited = untouched + QStringList{u"A3 changed: 許功蓋 egg milk"_s};
    EXPECT_EQ(stored(), edited);

    click(*screen, u"editbtn");
    fill(*screen, u"getkey1", u"never");
    clickCell(*screen->lines->grid1, 1, 0);
    click(*screen, u"xbrowse1.scmdbtn2");
    type(*screen, u"never");
    press(*screen, Qt::Key_F4);
    // The undo has to bring back both the note and the lines, although both were being changed.
    EXPECT_EQ(screen->note->value(), u"changed");
    EXPECT_THAT(shownLines(), ElementsAre(u"許功蓋|2.5|1", u"egg|0.0|2", u"milk|0.0|3"));

    click(*screen, u"newbtn");
    type(*screen, u"A1");  // taken, but an undo checks nothing
    click(*screen, u"abortbtn");
    EXPECT_EQ(shownOrder(), u"A3");
    EXPECT_THAT(messages.take(), IsEmpty());

    // The first delete is answered with no and must leave the orders alone; the second is answered
    // with yes.
    messages.answers = {Button::no, Button::yes};
    click(*screen, u"delbtn");
    EXPECT_EQ(messages.boxes.back().preselected, Button::no);
    EXPECT_EQ(stored(), edited);
    click(*screen, u"delbtn");
    EXPECT_EQ(stored(), untouched);
    EXPECT_EQ(buttonsOn(*screen->toolbar), browseSet);
    EXPECT_EQ(buttonsOn(*screen->navigator), u"top back brow");
    // A3 was the last order, so no next one exists: the local key mode then shows a blank screen,
    // the other two step back to A2.
    EXPECT_EQ(shownOrder(), GetParam() == DataMode::localKey ? u""_s : u"A2"_s);
}

TEST_P(ToolbarInEveryMode, AFailedSaveStoresNoPartOfTheOrder) {
    click(*screen, u"newbtn");
    type(*screen, u"A3\nmine\nmilk");
    // The hook runs in place of the plain save, so the colleague's A3 arrives after the entries
    // are complete and just before they are written. With the field's own duplicate check off, the
    // clash comes up only in the save itself, and the line milk must not be left behind under the
    // colleague's order.
    screen->toolbar->onSave = [this] {
        screen->number->pmainkey = false;  // the colleague is quicker than the field's last check
        colleagueAdds(u"outp"_s, {{u"tradeno", u"A3"}, {u"note", u"theirs"}});
        screen->toolbar->save();
    };
    click(*screen, u"savebtn");
    EXPECT_THAT(messages.take(), ElementsAre(masterFailed));
    EXPECT_EQ(stored(), untouched + QStringList{u"A3 theirs:"_s});
    EXPECT_EQ(state(), EditState::browsing);
    EXPECT_EQ(buttonsOn(*screen->toolbar), browseSet);
}

TEST_P(ToolbarInEveryMode, OnlyAMasterWithDetailsIsSavedOverAColleaguesChange) {
    for (const bool withDetails : {false, true}) {
        screen->toolbar->potom = withDetails;
        click(*screen, u"editbtn");
        fill(*screen, u"getkey1", u"mine");
        // The second round needs a new text: the first one left the note at theirs, and writing
        // the same word again would change nothing.
        colleagueChanges(u"A2"_s, {{u"note", withDetails ? u"again" : u"theirs"}});
        click(*screen, u"savebtn");
        EXPECT_EQ(messages.take(), withDetails ? QStringList() : QStringList{masterFailed});
        EXPECT_EQ(stored().at(1), withDetails ? u"A2 mine: rice soup"_s : u"A2 theirs: rice soup"_s);
    }
}

TEST_P(ToolbarInEveryMode, TheScreensRefusalKeepsTheEntries) {
    click(*screen, u"newbtn");
    type(*screen, u"\nmine\nmilk");
    // An open transaction would hold its locks for as long as the user leaves the message
    // standing.
    messages.whileBoxIsShown = [this] { EXPECT_FALSE(context.workspace().inTransaction()); };
    click(*screen, u"savebtn");
    EXPECT_THAT(messages.take(), ElementsAre(u"沒有單號"));
    // Only the number is filled in now; the note and the line stored below come from the first
    // attempt.
    fill(*screen, u"fgetkey1", u"A0");
    click(*screen, u"savebtn");
    EXPECT_EQ(stored().first(), u"A0 mine: milk");
}

TEST_P(ToolbarInEveryMode, NavigatesWithTheLinesAndSeesNewOrders) {
    const bool byKey = GetParam() != DataMode::cursor;
    // Numbers sort as text, so A15 falls between A1 and A2 and is the first stop on the way back
    // from A2.
    colleagueAdds(u"outp"_s, {{u"tradeno", u"A15"}});
    click(*screen, u"backbtn");
    EXPECT_EQ(shownOrder(), u"A15");
    click(*screen, u"backbtn");
    EXPECT_THAT(shownLines(), ElementsAre(u"tea|1.0|1"));
    click(*screen, u"backbtn");
    EXPECT_THAT(messages.take(), ElementsAre(byKey ? u"檔內無任何資料或已是最上筆資料"_s : u"已最上一筆"_s));
    EXPECT_EQ(shownOrder(), u"A1");
    EXPECT_EQ(buttonsOn(*screen->navigator), u"next end brow");

    context.setMark(marks::serverDialect, u"2"_s);
    // From A1 the steps reach A15 and A2, and the third finds nothing further and brings the
    // message.
    for (int step = 0; step < 3; ++step) click(*screen, u"nextbtn");
    EXPECT_THAT(messages.take(), ElementsAre(byKey ? u"檔內無任何資料或已是最後筆資料"_s : u"已最後一筆"_s));
    EXPECT_EQ(buttonsOn(*screen->navigator), u"top back brow");
    // Only the cursor mode rings, once at each end of the table.
    EXPECT_EQ(messages.bells, byKey ? 0 : 2);
    click(*screen, u"topbtn");
    EXPECT_EQ(shownOrder(), u"A1");
    click(*screen, u"endbtn");
    EXPECT_THAT(shownLines(), ElementsAre(u"rice|1.0|1", u"soup|1.0|2"));
}

TEST_F(Toolbar, AFailedLocalSaveGoesOnEditingOnlyTheUsersOwnRecord) {
    open(DataMode::cursor);
    context.setMark(marks::afterFailedSave, u"1"_s);
    screen->toolbar->potom = false;
    click(*screen, u"topbtn");
    click(*screen, u"editbtn");
    fill(*screen, u"getkey1", u"mine");
    colleagueChanges(u"A1"_s, {{u"note", u"theirs"}});
    click(*screen, u"savebtn");
    // The record still exists, so editing goes on, but with the colleague's note loaded in place
    // of the user's entry.
    EXPECT_EQ(state(), EditState::editing);
    EXPECT_EQ(screen->note->value(), u"theirs");

    fill(*screen, u"getkey1", u"mine");
    colleague[u"outp"].remove();
    click(*screen, u"savebtn");
    EXPECT_THAT(messages.take(), ElementsAre(masterFailed, masterFailed));
    // Now the record itself is gone. Going on with editing would put the user into A2, the order
    // shown next, so the screen returns to browsing.
    EXPECT_EQ(state(), EditState::browsing);
    EXPECT_EQ(screen->note->value(), u"second");
}

TEST_F(Toolbar, AFailedNewRecordGoesOnOnlyAsANewRecord) {
    open(DataMode::cursor);
    context.setMark(marks::afterFailedSave, u"1"_s);
    click(*screen, u"newbtn");
    type(*screen, u"A3\nmine\nmilk");
    screen->toolbar->onSave = [this] {
        screen->number->pmainkey = false;  // the colleague is quicker than the field's last check
        colleagueAdds(u"outp"_s, {{u"tradeno", u"A3"}, {u"note", u"theirs"}});
        screen->toolbar->save();
    };
    click(*screen, u"savebtn");
    EXPECT_THAT(messages.take(), ElementsAre(masterFailed));
    EXPECT_EQ(state(), EditState::adding);
    EXPECT_EQ(shownOrder(), u"") << "what is typed now cannot land in another order";
    EXPECT_EQ(buttonsOn(*screen->toolbar), editSet);

    // The hook must go before the second attempt, or the colleague would add A3 once more.
    screen->toolbar->onSave = [this] { screen->toolbar->save(); };
    screen->number->pmainkey = true;
    type(*screen, u"A4\nmine\nmilk");
    click(*screen, u"savebtn");
    EXPECT_THAT(messages.take(), IsEmpty());
    EXPECT_EQ(state(), EditState::browsing);
    EXPECT_EQ(stored(), untouched + QStringList({u"A3 theirs:"_s, u"A4 mine: milk"_s}));
}

TEST_F(Toolbar, TheServersRefusalsKeepTheEntriesAndStoreNothing) {
    open(DataMode::remoteView);
    context.setMark(marks::afterFailedSave, u"1"_s);
    context.setMark(marks::transactionTries, u"2"_s);
    // The constraint is deferred, so the server accepts a second note first while the rows are
    // written and refuses it only at the commit. The test thereby reaches two different refusals:
    // 950 fails during the writing, and after 5 has replaced it the note fails at the commit.
    server->run(u"alter table outp add unique (note) deferrable initially deferred"_s);
    click(*screen, u"newbtn");
    type(*screen, u"A3\nfirst\nmilk\n950");
    click(*screen, u"savebtn");
    EXPECT_THAT(messages.take(), ElementsAre(u"存檔不成功!請檢查及重新輸入!(10111111111)"));

    type(*screen, u"5");
    click(*screen, u"savebtn");
    EXPECT_THAT(messages.take(), ElementsAre(Mentions(u"Set Commit. Error")));
    EXPECT_EQ(stored(), untouched);
    EXPECT_EQ(state(), EditState::adding);

    fill(*screen, u"getkey1", u"third");
    click(*screen, u"savebtn");
    EXPECT_EQ(stored().last(), u"A3 third: milk");
}

TEST_F(Toolbar, ADeleteOnTheServerChecksItsCommitOrOnlyMarks) {
    open(DataMode::remoteView);
    screen->toolbar->pdelask = false;
    // This reference is also checked only at the commit, so the delete itself succeeds and the
    // commit has to be looked at to notice the refusal. The screen must then still show A2 with
    // its two lines.
    server->run(
        u"create table paid (tradeno varchar(10) references outp deferrable initially deferred);"
        u"insert into paid values ('A2')"_s);
    click(*screen, u"delbtn");
    EXPECT_THAT(messages.take(), ElementsAre(u"存檔不成功!請重存!"));
    EXPECT_EQ(shownLines().size(), 2);

    context.setMark(marks::softDelete, u"1"_s);
    click(*screen, u"delbtn");
    // A marked order stays in the table, which also satisfies the reference from paid.
    EXPECT_EQ(stored(), untouched);
    EXPECT_EQ(server->rows(u"select deldate from outp where delmark = 1"_s).at(0).date(u"deldate"),
              context.get(_xToday));
}

TEST_F(Toolbar, AnUndoThatTheServerRefusesCanBeRepeated) {
    open(DataMode::remoteView);
    click(*screen, u"newbtn");
    // With the table renamed, the undo cannot read the order back. The state stays at undoing, so
    // that a second click can finish the work once the table is there again.
    server->run(u"alter table outp rename to away"_s);
    click(*screen, u"abortbtn");
    EXPECT_THAT(messages.take(), ElementsAre(u"通道無法建立,請重新進入"));
    EXPECT_EQ(state(), EditState::undoing);
    server->run(u"alter table away rename to outp"_s);
    click(*screen, u"abortbtn");
    EXPECT_EQ(shownOrder(), u"A2");
}

TEST_F(Toolbar, KeyQueriesKeepToTheCompanyAndTheCondition) {
    open(DataMode::remoteView);
    colleagueAdds(u"outp"_s, {{u"tradeno", u"A3"}, {u"titleno", u"O'Neil"}, {u"note", u"third"}});
    colleagueChanges(u"A1"_s, {{u"titleno", u"O'Neil"}});
    context.set(_xCpymk, 1);
    context.set(_xStitleno, u"O'Neil"_s);
    KeySource keys{.table = u"outp"_s, .field = u"tradeno"_s, .onServer = true};
    EXPECT_EQ(keyAfter(context, keys, u"A1"), u"A3");
    // The condition contains an or, so it has to be bracketed before the company is added.
    // Otherwise the company test could bind to one half only, and A2, which belongs to no such
    // company, would come out as the highest key.
    keys.where = u"where note = 'second' or note = 'first'"_s;
    EXPECT_EQ(highestKey(context, keys), u"A1");
}

TEST_F(Toolbar, KeyQueriesKeepToTheDataGroups) {
    open(DataMode::localKey);
    colleagueAdds(u"outp"_s, {{u"tradeno", u"A3"}, {u"dtgno", u"USER"}});
    colleagueChanges(u"A2"_s, {{u"dtgno", u"BOSS"}});
    context.set(_xDtgmark, 1);
    context.set(_xDtglist, u"DBUSER"_s);
    KeySource keys{.table = u"outp"_s, .field = u"tradeno"_s};
    // A2 belongs to BOSS, which the list DBUSER does not cover, so the step back from A3 passes
    // over it to A1, which was given no group here.
    EXPECT_EQ(keyBefore(context, keys, u"A3"), u"A1");
    keys.where = u"where tradeno <> 'A1'"_s;
    EXPECT_EQ(lowestKey(context, keys), u"A3");
}

TEST_F(Toolbar, ShowsTheNextOrderAfterADeleteAndCopesWithNone) {
    open(DataMode::cursor);
    screen->toolbar->pdelask = false;
    click(*screen, u"topbtn");
    click(*screen, u"delbtn");
    EXPECT_EQ(shownOrder(), u"A2");
    EXPECT_EQ(buttonsOn(*screen->navigator), u"top back next end brow");
    // The first click deletes the last order; edit and top then meet an empty table, each with its
    // own message, and edit must not enter the editing state.
    for (const QStringView button : {u"delbtn", u"editbtn", u"topbtn"}) click(*screen, button);
    EXPECT_THAT(stored(), IsEmpty());
    EXPECT_THAT(messages.take(), ElementsAre(u"無資料可修改，請點選新增功能", u"檔內無任何資料"));
    EXPECT_EQ(state(), EditState::browsing);
}

TEST_F(Toolbar, OffersToGoOnAfterASave) {
    open(DataMode::cursor);
    context.setMark(marks::skipContinueQuestion, u"0"_s);
    messages.answers = {Button::yes, Button::no};
    // New is clicked only once. The yes after A3 opens the next blank order, so A4 can be typed
    // straight away, and the no after A4 ends in browsing.
    click(*screen, u"newbtn");
    for (const QStringView order : {u"A3", u"A4"}) {
        type(*screen, order);
        click(*screen, u"savebtn");
    }
    EXPECT_EQ(stored().size(), 4);
    EXPECT_EQ(state(), EditState::browsing);
}

TEST_F(Toolbar, CodesSwitchButtonsButNotThoseTakenAway) {
    context.setMark(marks::hideAdjustButton, u"1"_s);
    context.setMark(marks::login, u"1"_s);
    open(DataMode::cursor);
    cmdmenu& toolbar = *screen->toolbar;
    screen->puserright = u"1101111111"_s;
    toolbar.applyRights();
    toolbar.onoffcmd(u"10"_s, u"S1"_s, u"E0"_s, u"4x"_s, u"I1"_s, u"X1"_s, u"P1"_s, u"80"_s);
    EXPECT_EQ(buttonsOn(toolbar), u"del save prn");
    // The mark takes away the adjust button and the 0 among the rights another, and the codes
    // passed to onoffcmd must not bring either back.
    EXPECT_TRUE(toolbar.seabtn->isHidden() && toolbar.showbtn->isHidden());

    // No button is offered while the print program runs; afterwards the browsing set returns, not
    // the one chosen through onoffcmd.
    toolbar.printprg = [&] { EXPECT_EQ(buttonsOn(toolbar), u""); };
    click(*screen, u"prnbtn");
    EXPECT_EQ(buttonsOn(toolbar), u"new edit del prn close");
}

TEST_F(Toolbar, AdjustFallsBackToTheStandardFormAndUndoAndCloseAreLogged) {
    open(DataMode::cursor);
    context.setMark(marks::changeLog, u"1"_s);
    Crtqmlog(context);
    Value program;
    // Only the standard form is registered, so the adjust button has to fall back to it; the form
    // learns from the variable which screen called.
    context.forms().addTyped(u"scr_stdadj", [&] { program = context.variables().get(u"cAdjPrgname"); });
    for (const QStringView button : {u"showbtn", u"editbtn", u"abortbtn", u"closebtn"}) click(*screen, button);
    EXPECT_EQ(program, u"Scr_orders");
    EXPECT_TRUE(screen->isReleased());
    const Row logged{{u"sysname", u"訂單管理"}, {u"tradeno", u"A2"}};
    // Four buttons were clicked, but only the undo and the close write a log row.
    EXPECT_EQ(colleague.rows({.from = u"sysqmlog"_s, .equal = logged}).size(), 2);
}

}  // namespace
}  // namespace qm
