/*
 * Tests the weekday backup on a scratch program folder whose subfolder drive_d plays drive D. The
 * fixture sets the three globals from which backupPlace builds the target path. Most tests run the
 * whole dialogue through backup7 or backupcld, while copyIntoDayFolder is called directly where a
 * test needs its own patience or disk. Answers have to be queued before a call that asks, and
 * messages.take() hands over what was said since the last take.
 */
#include "shell/weekday_backup.h"

#include <QDir>
#include <QDirIterator>

#include "core/globals.h"
#include "platform/values/files.h"
#include "platform/xbase/faulty_disk.h"
#include "products/database.h"
#include "upkeep.h"

namespace qm {
namespace {

// As the number of changes to fail, this outlasts every run, so the disk stays broken until
// mend().
constexpr int forEver = std::numeric_limits<int>::max();

class WeekdayBackup : public UpkeepTest {
protected:
    // Lays out something for each part that is copied, beside the data folder from the base class.
    // The drive's folder is made here because a missing one stops the backup before it asks
    // anything.
    WeekdayBackup() {
        folder.write(u"rpt/lplabelg2.json"_s, "layout");
        folder.write(u"prg/plabelset43.js"_s, "print()");
        folder.write(u"sysinit.ovl"_s, "{}");
        makeFolder(folder.path(u"drive_d"_s));
        context.set(_xBkdisk, u"D"_s);
        context.set(_xBkdir, uR"(QM_BACK\)"_s);
        context.set(_xProgram, u"QMBR_LBV60"_s);
    }

    /// Every file below the folder, by its path there, with its bytes.
    static std::map<QString, QByteArray> filesBelow(const QString& top) {
        // Keys are relative to top, so trees under different roots compare equal. Empty folders
        // leave no trace in the map.
        std::map<QString, QByteArray> found;
        for (QDirIterator files(top, QDir::Files, QDirIterator::Subdirectories); files.hasNext();) {
            const QString file = files.next();
            found[QDir(top).relativeFilePath(file)] = readFile(file);
        }
        return found;
    }

    // The 5 is the weekday of the fixture's clock, so this holds only while a test leaves now and
    // the three globals as they were.
    QString day() const { return folder.path(u"drive_d/QM_BACK/BR_LBV60/5"_s); }
};

TEST_F(WeekdayBackup, CopiesIntoTheFolderOfTheWeekday) {
    const BackupPlace place = backupPlace(context);
    EXPECT_EQ(place.root, uR"(D:\QM_BACK\BR_LBV60)"_s);
    EXPECT_EQ(place.dayFolder, uR"(D:\QM_BACK\BR_LBV60\5)"_s);
    // The call also writes to the context: the global has lost the trailing backslash that the
    // fixture gave it.
    EXPECT_EQ(context.get(_xBkdir), u"QM_BACK"_s);
    // 7 January 2024 is a Sunday, which counts as 7 and not as 0.
    now = QDateTime(QDate(2024, 1, 7), QTime(18, 0));
    EXPECT_EQ(backupPlace(context).dayFolder, uR"(D:\QM_BACK\BR_LBV60\7)"_s);
    // Without a backup folder the program's own folder drops out as well, and the day folder sits
    // right below the drive.
    context.set(_xBkdir, QString());
    EXPECT_EQ(backupPlace(context).dayFolder, uR"(D:\7)"_s);
}

TEST_F(WeekdayBackup, AsksOnceForItsFoldersAndReplacesLastWeeksCopy) {
    // One answer serves both runs, as the second finds its folders and asks nothing.
    messages.answers = {Button::yes};
    EXPECT_TRUE(backup7(context));
    EXPECT_THAT(messages.take(), testing::ElementsAre(uR"(備份目錄不存,產生備份目錄D:\QM_BACK\BR_LBV60)"_s,
                                                      u"備份完成,請離開系統,重新進入!"_s));
    // The first run makes the folders of all seven days but fills only today's, so 4 stays empty.
    EXPECT_EQ(QDir(folder.path(u"drive_d/QM_BACK/BR_LBV60"_s)).entryList(QDir::Dirs | QDir::NoDotAndDotDot),
              (QStringList{u"1"_s, u"2"_s, u"3"_s, u"4"_s, u"5"_s, u"6"_s, u"7"_s}));
    EXPECT_EQ(filesBelow(folder.path(u"drive_d/QM_BACK/BR_LBV60/4"_s)).size(), 0u);
    EXPECT_THAT(messages.statuses, testing::Contains(u"資料整理中>1>>2>>3--4--5--6--7--OK"_s));

    // A week later: what is gone from the program folder goes from the copy, and a folder put there stays.
    QFile::remove(folder.path(u"prg/plabelset43.js"_s));
    folder.write(u"prg/plabelset54.js"_s, "print(54)");
    folder.write(u"drive_d/QM_BACK/BR_LBV60/5/prg/mine/note.txt"_s, "mine");
    EXPECT_TRUE(backup7(context));
    EXPECT_THAT(messages.take(), testing::ElementsAre(u"備份完成,請離開系統,重新進入!"_s));
    std::map<QString, QByteArray> expected = filesBelow(folder.path());
    // The drive lies inside the program folder, so without this filter the backup would be
    // expected to contain itself.
    std::erase_if(expected, [](const auto& file) {
        return !file.first.startsWith(u"rpt/") && !file.first.startsWith(u"data/") && !file.first.startsWith(u"prg/") &&
               file.first != u"sysinit.ovl";
    });
    expected[u"prg/mine/note.txt"_s] = "mine";
    std::map<QString, QByteArray> copied = filesBelow(day());
    // The copy bears an upper-case name and map keys are case-sensitive, so the file is checked by
    // name and then taken out of both maps.
    EXPECT_TRUE(copied.contains(u"SYSINIT.OVL"_s));
    copied.erase(u"SYSINIT.OVL"_s);
    expected.erase(u"sysinit.ovl"_s);
    EXPECT_EQ(copied, expected);
    EXPECT_FALSE(QFileInfo::exists(day() + u".new"_s));
    EXPECT_EQ(endedWith, 0) << "the application ends once the copying has begun";
}

TEST_F(WeekdayBackup, ACopyPutBackStartsAndReadsTheSame) {
    messages.answers = {Button::yes};
    ASSERT_TRUE(backup7(context));
    ScratchFolder restored;
    for (const QString& copied : {u"rpt"_s, u"data"_s, u"prg"_s}) {
        makeFolder(restored.path(copied));
        // Lists only files directly in each folder, which is enough here as the fixture makes no
        // deeper ones.
        for (const QString& file : QDir(day() + u'/' + copied).entryList(QDir::Files))
            copyFile(day() + u'/' + copied + u'/' + file, restored.path(copied + u'/' + file));
    }
    EXPECT_EQ(contentOf(restored.path(u"data"_s)), filled);

    Workstation shop(restored.path());
    addDatabase(shop.context);
    Cursor& goods = shop.context.workspace().open(u"goods"_s);
    EXPECT_EQ(goods.get(u"desc2").toString(), u"產地:台東縣池上鄉\n冷藏"_s);
    // Appending shows that the restored table can be written as well as read; one more record
    // makes one more entry in contentOf.
    goods.append({{u"goodno", u"D001"}});
    EXPECT_EQ(contentOf(restored.path(u"data"_s)).size(), filled.size() + 1);
}

TEST_F(WeekdayBackup, StopsBeforeCopyingWithoutDriveOrFolders) {
    // Only drive_d was made, so Q fails the drive check before any question, and no answer needs
    // to be queued.
    context.set(_xBkdisk, u"Q"_s);
    EXPECT_FALSE(backup7(context));
    EXPECT_THAT(messages.take(), testing::ElementsAre(u"設定備份磁碟不存在,請檢查設定"_s));

    context.set(_xBkdisk, u"D"_s);
    messages.answers = {Button::no};
    EXPECT_FALSE(backupcld(context));
    EXPECT_THAT(messages.take(), testing::ElementsAre(uR"(備份目錄不存,產生備份目錄[D:\QM_BACK\BR_LBV60])"_s));
    EXPECT_FALSE(QFileInfo::exists(folder.path(u"drive_d/QM_BACK"_s)));
}

TEST_F(WeekdayBackup, AFailedCopyEndsTheApplicationAsAFailureAndSaysWhy) {
    // With the day folder already there no question comes up, and the run goes straight on to
    // copying.
    makeFolder(day());
    folder.write(u"drive_d/QM_BACK/BR_LBV60/5/rpt/old.json"_s, "last week");
    QDir(folder.path(u"rpt"_s)).removeRecursively();
    EXPECT_FALSE(backup7(context));
    EXPECT_EQ(endedWith, 1);
    const QStringList said = messages.take();
    // An assertion that stops the test, because front() on an empty list is undefined.
    ASSERT_EQ(said.size(), 1) << said.join(u'|').toStdString();
    EXPECT_THAT(said.front(), Mentions(uR"(D:\QM_BACK\BR_LBV60資料被暫用或是檔案不存在)"_s));
    EXPECT_THAT(said.front(), Mentions(folder.path(u"rpt"_s)));
    EXPECT_EQ(readFile(day() + u"/rpt/old.json"_s), "last week");
}

TEST_F(WeekdayBackup, RefusesAFolderThatLeadsOutOfTheBackupDrive) {
    folder.write(u"drive_d/QM_BACK/BR_LBV60/5/data/GOODS.DBF"_s, "last week");
    // Covers the whole scratch folder, drive included, so a stray write beside the drive would
    // show as well as one on it.
    const std::map<QString, QByteArray> before = filesBelow(folder.path());
    // The first three climb out through the backup folder, the last through the program name:
    // without its QM it is ..\..\..\data, which from QM_BACK ends two levels above the drive.
    for (const auto& [backupFolder, program] : {std::pair{uR"(..)"_s, u"QMBR_LBV60"_s},
                                                {uR"(QM_BACK\..\..\..)"_s, u"QMBR_LBV60"_s},
                                                {u"../../etc"_s, u"QMBR_LBV60"_s},
                                                {uR"(QM_BACK)"_s, uR"(QM..\..\..\data)"_s}}) {
        context.set(_xBkdir, backupFolder);
        context.set(_xProgram, program);
        EXPECT_FALSE(backup7(context));
        EXPECT_THAT(messages.take(), testing::ElementsAre(Mentions(u"不在備份磁碟內"_s))) << backupFolder.toStdString();
        EXPECT_EQ(filesBelow(folder.path()), before);
    }
    // The refusal comes before copying begins, so the application goes on running.
    EXPECT_FALSE(endedWith);

    // A folder that goes out and comes back stays on the drive.
    context.set(_xBkdir, uR"(OLD\..\QM_BACK)"_s);
    // The loop's last case left its own program name behind. With this one the path resolves to
    // day(), which exists already, so nothing is asked.
    context.set(_xProgram, u"QMBR_LBV60"_s);
    EXPECT_TRUE(backup7(context));
    EXPECT_EQ(contentOf(day() + u"/data"_s), filled);
}

TEST_F(WeekdayBackup, WaitsForAnotherWorkstationsSave) {
    makeFolder(day());
    folder.write(u"drive_d/QM_BACK/BR_LBV60/5/data/GOODS.DBF"_s, "last week");
    Workspace elsewhere(context.environment());
    // Declared after its workspace and so destroyed before it. The unfinished save lasts until the
    // end of the test.
    Transaction saving(elsewhere);
    elsewhere.use(u"goods"_s).append({{u"goodno", u"Z999"}});
    // No patience makes the copying give up at once; waiting would be in vain, as the save ends
    // only after this call.
    EXPECT_THROW(copyIntoDayFolder(folder.path(), day(), {.patience = {}}), InUseError);
    EXPECT_EQ(readFile(day() + u"/data/GOODS.DBF"_s), "last week");
}

/// Fails the n-th change to the disk, once or for ever, for every n until the copy gets through: the day folder
/// holds last week's copy whole, or today's.
class FailingBackups : public WeekdayBackup, public testing::WithParamInterface<int> {};

TEST_P(FailingBackups, LeaveTheEarlierCopyWhole) {
    const auto disk = std::make_shared<xbase::FaultyDisk>();
    folder.write(u"drive_d/QM_BACK/BR_LBV60/5/prg/old.js"_s, "last week");
    folder.write(u"drive_d/QM_BACK/BR_LBV60/5/prg/mine/note.txt"_s, "mine");
    const std::map<QString, QByteArray> lastWeek = filesBelow(day());
    // The day folder is not reset between rounds, so once a round has switched to today's copy,
    // later rounds must keep that whole. A round that meets no failure had fewer than n changes to
    // make and ends the loop.
    for (int n = 1;; ++n) {
        disk->fail(n, GetParam());
        try {
            copyIntoDayFolder(folder.path(), day(), {.patience = {}, .files = disk});
        } catch (const FileError&) {
        }
        // Has to be read before mend() puts the disk right for the checks.
        const bool hasFailed = disk->hasFailed();
        disk->mend();
        if (!hasFailed) break;
        if (filesBelow(day()) == lastWeek) continue;
        ASSERT_EQ(contentOf(day() + u"/data"_s), filled) << "failing change " << n;
        ASSERT_FALSE(QFileInfo::exists(day() + u"/prg/old.js"_s));
    }
    EXPECT_EQ(contentOf(day() + u"/data"_s), filled);
    EXPECT_FALSE(QFileInfo::exists(day() + u"/prg/old.js"_s));
    EXPECT_EQ(readFile(day() + u"/prg/mine/note.txt"_s), "mine");
}

// With 1 the steps after the failed change work again, so clearing up can succeed; with forEver
// that fails too.
INSTANTIATE_TEST_SUITE_P(OnceOrForEver, FailingBackups, testing::Values(1, forEver));

}  // namespace
}  // namespace qm
