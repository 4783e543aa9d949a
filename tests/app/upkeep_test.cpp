/*
 * Covers the ways a run of the application can leave the usual path: the service console, the
 * maintenance of a new version and the backup on leaving. Settings are put into the context and,
 * where a test depends on them, saved before runWith starts the application; its callback stands
 * where the main menu would open.
 */
#include <QDir>

#include "core/globals.h"
#include "core/marks.h"
#include "core/settings_file.h"
#include "platform/values/files.h"
#include "support/installation.h"
#include "support/screen_driver.h"

namespace qm {
namespace {

using Upkeep = InstallationTest;

TEST_F(Upkeep, TheMarkerFileOpensTheConsoleInPlaceOfTheApplication) {
    folder.write(u"sysinit.exe"_s, "");
    RunEnd end{};
    // The first callback runs the application and the second operates the dialog it opens. The
    // menu callback reports a failure, because the console has to replace the menu.
    withDialog([&] { end = runWith([] { ADD_FAILURE() << "the main menu opened"; }); },
               [](QWidget& console) { type(console, u"A\n97\n!\n0\n"); });
    EXPECT_EQ(end, RunEnd::serviceConsole);
    EXPECT_FALSE(QFileInfo::exists(folder.path(u"sysinit.exe"_s)));
    EXPECT_TRUE(context.markIs(marks::english, u'!'));
}

TEST_F(Upkeep, ANewVersionIsMaintainedFirstAndRecordedOnlyAfterwards) {
    context.set(_xOldVerno, u"06.00.0013"_s);
    saveSettings(context);
    messages.answers = {Button::yes};
    bool hasMenuOpened = false;
    withDialog([&] { runWith([&] { hasMenuOpened = true; }); },
               [](QWidget& maintenance) { click(maintenance, u"maintain"); });
    EXPECT_TRUE(hasMenuOpened);
    EXPECT_THAT(messages.take(), testing::Contains(u"資料索引完成"_s));
    // A second workstation on the same folder reads the settings from disk, so a version recorded
    // in this context alone would not pass.
    Workstation next(folder.path());
    restoreSettings(next.context);
    EXPECT_EQ(next.context.get(_xOldVerno), programVersion);
}

TEST_F(Upkeep, LeavingWithABackupEndsTheApplication) {
    context.set(_xBkdisk, folder.path(u"usb"_s));
    context.set(_xBkdir, u"QM_BACK"_s);
    context.set(_xProgram, u"QMBR_LBV60"_s);
    saveSettings(context);
    makeFolder(folder.path(u"usb"_s));
    messages.answers = {Button::yes};
    EXPECT_EQ(runWith([&] { context.set(_xBackmk, 1); }), RunEnd::backup);
    // The backup folder carries the program's name without its first two characters and then the
    // weekday, 1 for Monday to 7 for Sunday.
    const QString day = folder.path(u"usb/QM_BACK/BR_LBV60/%1"_s.arg(now.date().dayOfWeek()));
    EXPECT_TRUE(QFileInfo::exists(day + u"/SYSINIT.OVL"_s));
    EXPECT_EQ(QDir(day + u"/data"_s).entryList(QDir::Files), QDir(folder.path(u"data"_s)).entryList(QDir::Files));
}

}  // namespace
}  // namespace qm
