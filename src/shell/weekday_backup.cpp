#include "shell/weekday_backup.h"

#include <QDir>
#include <QFileInfo>

#include "core/globals.h"
#include "core/marks.h"
#include "core/msgbox.h"
#include "platform/values/files.h"
#include "platform/values/paths.h"
#include "platform/xbase/folder_hold.h"
#include "shell/folder_copies.h"

namespace qm {
namespace {

const Text working{u"C備份執行中請稍候......", u"CPlease wait while the backup execution......"};
const Text noDrive{u"S 設定備份磁碟不存在,請檢查設定", u"S Setting the backup disk does not exist, check the settings"};
const Text makeRoot{u"Y備份目錄不存,產生備份目錄", u"YBackup directory not exist, generate backup directory"};
const Text cannotMake{u"W備份目錄無法產生,請確認權限或磁碟空間是否足夠",
                      u"WBackup directory can not generate,please check authority or disk space is sufficient"};
const Text done{u"S備份完成,請離開系統,重新進入!", u"SBackup is complete,please leave the system,re-enter!"};
const Text failed{u"資料被暫用或是檔案不存在，請確定其他人都退出系統或檢查目錄",
                  u"Data temporary file not exist, make sure that other people have to exit the system or check the "
                  u"directory"};

const Text outsideDrive{u"W備份目錄%1不在備份磁碟內,請檢查設定",
                        u"WThe backup folder %1 lies outside the backup drive; check the settings"};

const std::array copiedFolders{u"rpt"_s, u"data"_s, u"prg"_s};
const QString settingsFile = u"SYSINIT.OVL"_s;

/// The folder lying in `folder` by that name, which must be there.
QString existingFolder(const QString& folder, const QString& name) {
    QString path = pathIn(folder, name);
    if (!QFileInfo(path).isDir()) throw FileError(path, {u"資料夾不存在", u"there is no such folder"});
    return path;
}

/// Moves the folders that somebody put into the earlier copy into the new one, unless that has the same already.
/// False when one could not be moved.
bool keepFolders(const QString& from, const QString& into) {
    bool hasMovedAll = true;
    for (const QString& folder : foldersIn(from)) {
        const QString name = QFileInfo(folder).fileName();
        if (!QFileInfo::exists(QDir(into).filePath(name)))
            hasMovedAll = QDir().rename(folder, QDir(into).filePath(name)) && hasMovedAll;
    }
    return hasMovedAll;
}

/// Once the copying has begun, the application ends, and its exit status tells whoever started it how the copy went.
bool endAfter(Context& context, BackupEnd end) {
    if (end == BackupEnd::notBegun) return false;
    context.endApplication(end == BackupEnd::copied ? 0 : 1);
    return end == BackupEnd::copied;
}

}  // namespace

BackupEnd runBackup(Context& context, BackupNames names) {
    msgbox(context, working);
    const BackupPlace place = backupPlace(context);
    const QString shownRoot = names == BackupNames::bracketed ? u"[%1]"_s.arg(place.root) : place.root;
    const QString drive = backupDrive(context);
    if (!QFileInfo(drive).isDir()) return msgbox(context, noDrive), BackupEnd::notBegun;
    const Paths& paths = context.paths();
    const QString root = paths.resolve(place.root);
    // ".." in the folder or the program's id would lead the copies, and the emptying of the old ones, anywhere.
    if (!liesWithin(root, drive)) return msgbox(context, outsideDrive.arg(shownRoot)), BackupEnd::notBegun;
    context.workspace().closeAll();

    if (!QFileInfo(root).isDir()) {
        context.variables().set(u"nChoice"_s, 0);
        if (msgbox(context, makeRoot + Text(shownRoot)) != Button::yes) return BackupEnd::notBegun;
        try {
            makeFolder(root);
            for (int day = 1; day <= 7; ++day) makeFolder(QDir(root).filePath(QString::number(day)));
        } catch (const FileError&) {
            return msgbox(context, cannotMake), BackupEnd::notBegun;
        }
    }
    const QString dayFolder = paths.resolve(place.dayFolder);
    try {
        for (const QString& copied : copiedFolders) makeFolder(pathIn(dayFolder, copied));
    } catch (const FileError&) {
        return msgbox(context, cannotMake), BackupEnd::notBegun;
    }

    try {
        const auto keepPainted = [&] { context.messages().keepPainted(); };
        copyIntoDayFolder(
            paths.programFolder(), dayFolder, {.whileWaiting = keepPainted},
            [&](int step) { msgbox(context, backupStepText(step)); }, keepPainted);
    } catch (const Error& error) {
        // The user is told which file stopped it, and why.
        msgbox(context, Text(u"S ") + Text(shownRoot) + failed + Text(u"\n") + error.text());
        return BackupEnd::failed;
    }
    msgbox(context, done);
    return BackupEnd::copied;
}

QString backupDrive(const Context& context) {
    const QString drive = trim(context.get(_xBkdisk));
    return context.paths().resolve(drive.size() == 1 ? drive + uR"(:\)"_s : drive);
}

BackupPlace backupPlace(Context& context) {
    QString folder = trim(context.get(_xBkdir));
    if (folder.endsWith(u'\\')) folder.chop(1);
    context.set(_xBkdir, folder);

    QString drive = trim(context.get(_xBkdisk));
    drive = drive.size() == 1 ? drive + u':' : drive;
    if (drive.endsWith(u'\\') || drive.endsWith(u'/')) drive.chop(1);
    const QString id = trim(context.get(_xProgram).mid(2));
    const int day = context.today().dayOfWeek();
    if (folder.isEmpty()) {
        // The day folders lie at the root of the drive, and so does the program's folder: the drive's root itself.
        return {drive + u'\\', u"%1\\%2"_s.arg(drive).arg(day), day};
    }
    const QString root = u"%1\\%2\\%3"_s.arg(drive, folder, id);
    return {root, u"%1\\%2"_s.arg(root).arg(day), day};
}

Text backupStepText(int step) {
    QStringList parts;
    for (int number = 1; number <= 7; ++number) parts << QString::number(number);
    parts << u"OK"_s;
    QString joined = parts.first();
    for (int at = 1; at < std::ssize(parts); ++at) joined += (at < step ? u">>"_s : u"--"_s) + parts.at(at);
    return Text(u"C資料整理中>", u"CData compilation>") + Text(joined);
}

void copyIntoDayFolder(const QString& programFolder, const QString& dayFolder, const xbase::Session::Options& engine,
                       const BackupSteps& steps, const std::function<void()>& keepPainted) {
    const auto step = [&](int number) {
        if (steps) steps(number);
    };
    xbase::FileSystem& files = *engine.files;
    const QString fresh = dayFolder + u".new"_s;

    // A copy that was cut off is begun again.
    makeFolder(fresh);
    for (int at = 0; const QString& copied : copiedFolders) {
        step(++at);
        makeFolder(QDir(fresh).filePath(copied));
        removeFiles(files, QDir(fresh).filePath(copied));
    }
    step(4);
    removeFiles(files, fresh);

    for (int at = 0; const QString& copied : copiedFolders) {
        step(5 + at++);
        const QString from = existingFolder(programFolder, copied);
        std::optional<xbase::FolderHold> still;
        if (copied == u"data") still.emplace(from, engine);
        copyFiles(files, from, QDir(fresh).filePath(copied), keepPainted);
    }
    step(8);
    if (const QString settings = pathIn(programFolder, settingsFile); QFileInfo(settings).isFile())
        copyThrough(files, settings, QDir(fresh).filePath(settingsFile), keepPainted);
    files.syncFolder(fresh);

    files.syncFolder(QFileInfo(dayFolder).path());
    exchangeFolders(fresh, dayFolder);
    files.syncFolder(QFileInfo(dayFolder).path());

    // The earlier copy now lies where the new one was made. What cannot be moved out of it keeps it there, and the
    // next backup, which makes its copy in the same place, takes that along.
    bool hasMovedAll = keepFolders(fresh, dayFolder);
    for (const QString& copied : copiedFolders)
        hasMovedAll = keepFolders(QDir(fresh).filePath(copied), pathIn(dayFolder, copied)) && hasMovedAll;
    if (hasMovedAll) QDir(fresh).removeRecursively();
}

bool backup7(Context& context) {
    return endAfter(context, runBackup(context, BackupNames::plain));
}

bool backupcld(Context& context) {
    return endAfter(context, runBackup(context, BackupNames::bracketed));
}

void addWeekdayBackup(Context& context) {
    context.addProcedure(u"backup7", backup7);
    context.addProcedure(u"backupcld", backupcld);
}

}  // namespace qm
