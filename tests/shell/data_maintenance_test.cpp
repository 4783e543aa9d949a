/*
 * Drives the data maintenance screen as a user would, by typing into getkey1 and clicking a
 * button, and then checks the messages, whether the screen was released, its answer, and the rows
 * in the tables against `filled`. Messages are taken after a step so that the next check sees only
 * its own. The second half puts the same kind of panel on a small screen that names just two
 * tables, to show that the panel keeps to the list it is given.
 */
#include "shell/data_maintenance.h"

#include <QDir>
#include <QImage>
#include <QLabel>

#include "core/core_procedures.h"
#include "platform/values/files.h"
#include "products/database.h"
#include "shell/database_panel.h"
#include "support/screen_driver.h"
#include "upkeep.h"

namespace qm {
namespace {

class Maintenance : public UpkeepTest {
protected:
    // The member `screen` is built before this body runs, so it can be opened here.
    Maintenance() { openScreen(screen); }

    autondx screen{context};
};

TEST_F(Maintenance, ShowsItsProgressInFiveSteps) {
    // The share is given in percent, 1 of 5 being 20, with two blanks before a number of two
    // digits and none before 100.
    EXPECT_EQ(gendbc::progressText(1, 5), u"  20%"_s);
    EXPECT_EQ(gendbc::progressText(4, 5), u"  80%"_s);
    EXPECT_EQ(gendbc::progressText(5, 5), u"100%"_s);
}

TEST_F(Maintenance, ShowsTheInstallationsPictureInPlaceOfTheNotice) {
    // No picture exists yet when the fixture opens its screen, so this is the state without one.
    EXPECT_TRUE(member<QWidget>(screen, u"Slabel1").isVisibleTo(&screen)) << "the notice stands in for the picture";
    QImage picture(320, 96, QImage::Format_RGB32);
    // A new QImage has undefined pixels until it is filled.
    picture.fill(Qt::darkCyan);
    makeFolder(folder.path(u"jpg"_s));
    // Asserted, because the checks below mean nothing unless the file was written.
    ASSERT_TRUE(picture.save(folder.path(u"jpg/autondxh.jpg"_s)));

    // A second screen is built now that the file is there; the first one was opened without it.
    autondx pictured(context);
    openScreen(pictured);
    EXPECT_TRUE(member<QLabel>(pictured, u"autondxh").isVisibleTo(&pictured));
    EXPECT_FALSE(member<QWidget>(pictured, u"Slabel1").isVisibleTo(&pictured));
}

TEST_F(Maintenance, RunsTypedCommandsAndStaysOpen) {
    screenshot(screen, u"data_maintenance"_s);
    fill(screen, u"getkey1", u"@_xTitle = \"新\"");
    click(screen, u"maintain");
    // The message repeats the command without the leading @ that marked it as one.
    EXPECT_THAT(messages.take(), testing::ElementsAre(u"完成_xTitle = \"新\"指令,請繼續<@QUIT結束>"_s));
    fill(screen, u"getkey1", u"@nosuch()");
    click(screen, u"maintain");
    EXPECT_THAT(messages.take().join(u'|'), Mentions(u"nosuch"));
    // A command that fails stays in the box, where it can be corrected.
    EXPECT_EQ(valueOf(screen, u"getkey1").toString(), u"@nosuch()"_s);
    // Small letters do, though the message above writes @QUIT. The command ends with its own
    // message but does not release the screen.
    fill(screen, u"getkey1", u"@quit");
    click(screen, u"maintain");
    EXPECT_THAT(messages.take(), testing::ElementsAre(u"結束資料維護"_s));
    EXPECT_FALSE(screen.isReleased());
    EXPECT_EQ(contentOf(data()), filled);

    // The structure update takes the box for its source, and runs no command.
    context.variables().set(u"ran"_s, false);
    fill(screen, u"getkey1", u"@ran = true");
    click(screen, u"stru");
    EXPECT_THAT(messages.take().join(u'|'), Mentions(u"來源目錄沒有資料庫的資料表"));
    // `ran` was set to false beforehand, so a command that had been carried out would show here.
    EXPECT_EQ(context.variables().get(u"ran"), Value(false));
    EXPECT_FALSE(screen.isReleased());
    EXPECT_EQ(contentOf(data()), filled);
}

TEST_F(Maintenance, PacksEmptiesAndRunsATablesCommand) {
    context.variables().set(u"seen"_s, QString());
    // Between # and @ stands the table, after @ the command to run for it. The command stores what
    // it read in `seen`, which was set empty above, so the value below can only come from this
    // run.
    fill(screen, u"getkey1", u"#phrase@seen = use(\"phrase\").get(\"phrasename\")");
    click(screen, u"maintain");
    EXPECT_THAT(messages.take(), testing::ElementsAre(u"資料索引完成"_s));
    EXPECT_EQ(context.variables().get(u"seen").toString(), u"有機"_s);
    EXPECT_EQ(valueOf(screen, u"Stextbox1").toString(), u"100%"_s);
    // A maintenance that runs to its end releases the screen and answers true, unlike a typed @
    // command, which leaves it open.
    EXPECT_TRUE(screen.isReleased());
    EXPECT_EQ(screen.answer(), Value(true));
    EXPECT_EQ(contentOf(data()), filled);

    // The first screen has been released, so emptying the tables takes a new one.
    autondx again(context);
    openScreen(again);
    fill(again, u"getkey1", u"ZAP");
    click(again, u"maintain");
    // No row of any table that contentOf() lists is left, whereas the run before kept them all.
    EXPECT_EQ(contentOf(data()), QStringList());
}

TEST_F(Maintenance, RunsATablesCommandWithTheDataFolderCurrent) {
    // Registered here for the sake of createdbf(), which the command below calls.
    addCoreProcedures(context);
    // The command describes one field in cFld1 and names the new table without a folder, so where
    // the file appears tells which folder was current.
    fill(screen, u"getkey1", u"#goods@nFldn = 1; cFld1 = \"a C(1)\"; createdbf(\"made\")");
    click(screen, u"maintain");
    EXPECT_THAT(messages.take(), testing::ElementsAre(u"資料索引完成"_s));
    EXPECT_TRUE(QFileInfo::exists(data() + u"/made.dbf"_s));
    EXPECT_FALSE(QFileInfo::exists(folder.path(u"made.dbf"_s)));
    // The data folder is current only for the command; afterwards the program folder is current
    // again.
    EXPECT_EQ(context.paths().currentFolder(), context.paths().programFolder());
}

TEST_F(Maintenance, UpdatesTheStructureOnlyWhileNobodyElseWorks) {
    // A second workspace on the same environment plays the other user; one open table is enough to
    // have both buttons refuse.
    Workspace elsewhere(context.environment());
    elsewhere.open(u"goods"_s);
    click(screen, u"maintain");
    EXPECT_THAT(messages.take(), testing::ElementsAre(u"資料庫:ST使用中,請離線後,確認無使用者正在使用"_s));
    // The two refusals differ: maintain leaves the screen open, stru releases it.
    EXPECT_FALSE(screen.isReleased());
    click(screen, u"stru");
    EXPECT_THAT(messages.take(), testing::ElementsAre(u"資料庫:ST使用中,請離線後,確認無使用者正在使用"_s));
    EXPECT_TRUE(screen.isReleased());
    EXPECT_EQ(screen.answer(), Value(QString())) << "refused, it changed nothing and failed at nothing";
    // Unless the table is closed, the updates below would be refused for the same reason as above.
    elsewhere.closeAll();

    autondx again(context);
    openScreen(again);
    // A source without tables is refused with the screen left open, so another folder can be typed
    // and the same screen used again.
    fill(again, u"getkey1", uR"(nowhere\)"_s);
    click(again, u"stru");
    EXPECT_THAT(messages.take().join(u'|'), Mentions(u"來源目錄沒有資料庫的資料表"));
    EXPECT_FALSE(again.isReleased());
    fill(again, u"getkey1", uR"(bak\)"_s);
    click(again, u"stru");
    EXPECT_THAT(messages.take(), testing::ElementsAre(u"資料結構更新完成"_s));
    EXPECT_EQ(again.answer(), Value(true));
    EXPECT_EQ(contentOf(data()), filled);
}

/// The main program records a new version after anything but false: leaving at once counts as done, a maintenance
/// that failed part-way does not, however the screen is left after it.
TEST_F(Maintenance, AnswersFalseOnlyAfterAMaintenanceThatFailedPartWay) {
    click(screen, u"quitbtn");
    EXPECT_TRUE(screen.isReleased());
    // The answer is an empty string, not false, and the difference matters to the caller.
    EXPECT_EQ(screen.answer(), Value(QString()));

    autondx failing(context);
    openScreen(failing);
    // The error is thrown by a table's command, when the maintenance is already under way, so it
    // counts as failed part-way and not as refused.
    fill(failing, u"getkey1", u"#phrase@throw new Error(\"壞了\")");
    click(failing, u"maintain");
    EXPECT_THAT(messages.take().join(u'|'), Mentions(u"壞了"));
    EXPECT_FALSE(failing.isReleased());
    // A refusal afterwards leaves the failure standing.
    fill(failing, u"getkey1", uR"(nowhere\)"_s);
    click(failing, u"stru");
    EXPECT_THAT(messages.take().join(u'|'), Mentions(u"來源目錄沒有資料庫的資料表"));
    click(failing, u"quitbtn");
    EXPECT_TRUE(failing.isReleased());
    // Neither the refused update nor the quit button replaces the false that the failure left; in
    // the first part of this test the same button answered with an empty string.
    EXPECT_EQ(failing.answer(), Value(false));
    EXPECT_EQ(contentOf(data()), filled);

    // Run again, complete, it answers so.
    autondx mended(context);
    openScreen(mended);
    // The same failure comes first, so that the true at the end shows that a complete run replaces
    // an earlier false.
    fill(mended, u"getkey1", u"#phrase@throw new Error(\"壞了\")");
    click(mended, u"maintain");
    // The error's message is dropped here, or the exact comparison below would find two.
    messages.take();
    fill(mended, u"getkey1", uR"(BAK\)"_s);
    click(mended, u"maintain");
    EXPECT_THAT(messages.take(), testing::ElementsAre(u"資料索引完成"_s));
    EXPECT_EQ(mended.answer(), Value(true));
}

}  // namespace
}  // namespace qm

namespace qm {
namespace {

/// A screen that keeps the panel's own actions and names its tables.
class PanelScreen : public stdforms {
public:
    explicit PanelScreen(Context& context) : stdforms(context, u"panelscreen"), panel(new gendbc(*this)) {
        pcondflag = EditState::editing;
        body().addWidget(panel);
        // The count must agree with the cTable variables that the callback sets, here cTable1 and
        // cTable2.
        panel->ptablecount = 2;
        // The callback holds the context by reference, so the context must outlive the panel.
        panel->ptablelist = [&context] {
            context.variables().set(u"cDbcname", u"st");
            context.variables().set(u"cTable1", u"phrase");
            context.variables().set(u"cTable2", u"wordset");
        };
    }

    gendbc* panel;
};

class Panel : public UpkeepTest {
protected:
    Panel() { openScreen(screen); }

    PanelScreen screen{context};
};

TEST_F(Panel, RefusesWhileThisWorkstationHasATableOpen) {
    // With this mark set, the messages expected below are English; the next test leaves it unset
    // and expects Chinese.
    context.setMark({MarkString::zero, 97}, u"!"_s);
    // The table is opened in the workstation's own workspace this time, not in another one.
    context.workspace().open(u"wordset"_s);
    EXPECT_EQ(screen.panel->pcheckdbf(), u"0"_s);  // the list is filled only when a button asks for it
    fill(screen, u"getkey1", u"ZAP");
    click(screen, u"Scmdbtn1");
    EXPECT_THAT(messages.take(), testing::ElementsAre(u"This system users, the user is offline, and then perform"_s));
    EXPECT_EQ(contentOf(data()), filled);
    EXPECT_EQ(context.workspace().find(u"wordset"), nullptr) << "the refusal closes all";

    // The box still says ZAP. The refusal closed the open table, so the same click now goes
    // through.
    click(screen, u"Scmdbtn1");
    EXPECT_THAT(messages.take(), testing::ElementsAre(u"Completion of the data index"_s));
    // The lines of contentOf() start with the table's name. PHRASE is on the panel's list and is
    // emptied; GOODS is not and keeps its rows.
    EXPECT_EQ(contentOf(data()).filter(u"PHRASE|"_s), QStringList());
    EXPECT_EQ(contentOf(data()).filter(u"GOODS|"_s), filled.filter(u"GOODS|"_s));
    EXPECT_EQ(screen.answer(), Value(true));
}

TEST_F(Panel, ExitReleasesItsPublics) {
    fill(screen, u"getkey1", u"@quit");
    // Even a command that only quits has the table list filled, which creates the variables
    // checked below.
    click(screen, u"Scmdbtn1");
    EXPECT_THAT(messages.take(), testing::ElementsAre(u"結束資料維護"_s));
    // Checked before the exit, as the nulls afterwards would prove nothing if the variable had
    // never existed.
    EXPECT_NE(context.variables().find(u"cTable1"), nullptr);
    click(screen, u"Scmdbtn4");
    EXPECT_EQ(context.variables().find(u"cTable1"), nullptr);
    EXPECT_EQ(context.variables().find(u"cDbcname"), nullptr);
    EXPECT_TRUE(screen.isReleased());
}

}  // namespace
}  // namespace qm
