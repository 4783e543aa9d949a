#include "core/table_access.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QRandomGenerator>
#include <QThread>

#include "core/globals.h"
#include "core/msgbox.h"

namespace qm {
namespace {

using namespace std::chrono_literals;

/// Another workstation's ordinary save is over within this time, and is not worth a message.
constexpr auto quietWait = 400ms;

/// Nothing can close a table of our own while the message shows, so it is not repeated for ever.
constexpr int mostInUseMessages = 3;

const Text fileInUse{u"檔案使用中(%1)", u"File in use(%1)"};
const Text usedElsewhere{u"R檔案使用中(%1)\n其他工作站或畫面正在使用,是否重試?",
                         u"RFile in use(%1)\nAnother workstation or screen is using it. Try again?"};
const Text notOpened{u"檔案使用中(%1),作業已取消", u"File in use(%1); the work was cancelled"};
const Text tableLocked{u"S目前檔案被鎖定,請重試", u"SThe current file is locked, please try again"};
const Text recordLocked{u"S目前記錄被鎖定,請重試", u"SThe current record is locked, please try again"};

Cursor& openAskingToRetry(Context& context, const QString& table, Sharing sharing) {
    for (;;) {
        if (Cursor* cursor = tryOpen(context, context.workspace(), table, sharing)) return *cursor;
        if (msgbox(context, usedElsewhere.arg(table)) != Button::retry) throw GaveUpWaiting(notOpened.arg(table));
    }
}

bool tryForAMoment(Context& context, const std::function<bool()>& attempt) {
    for (const QDeadlineTimer deadline(quietWait); !attempt(); QThread::msleep(20)) {
        if (deadline.hasExpired()) return false;
        context.messages().keepPainted();
    }
    return true;
}

}  // namespace

QString tempfile(Context& context, const QString& kind) {
    constexpr QStringView characters = u"0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZ";
    QString name;
    do {
        name = u"_"_s;
        while (name.size() < 10) name += characters[QRandomGenerator::system()->bounded(characters.size())];
    } while (isTemporaryNameTaken(context, name));
    context.noteTemporaryName(name);
    context.set(_xAlias, name);
    return kind == u"F" ? context.get(_xTemppath) + name : name;
}

bool isTemporaryNameTaken(Context& context, const QString& name) {
    if (context.madeTemporaryName(name) || context.workspace().find(name)) return true;
    const QDir folder(context.paths().resolve(context.get(_xTemppath) + u"."_s));
    return !folder.entryList({name + u".*"_s}, QDir::Files | QDir::Hidden).isEmpty();
}

void erasetemp(Context& context, const QString& name) {
    if (isBlank(name)) return;
    context.workspace().close(trim(name));
    // The dot keeps a name that ends in a separator, or that is also a folder's, from meaning that folder.
    const QFileInfo stem(context.paths().resolve(trim(name) + u".x"_s));
    const QString start = stem.fileName().chopped(1);
    for (const QFileInfo& file : stem.dir().entryInfoList(QDir::Files))
        if (file.fileName().startsWith(start, Qt::CaseInsensitive) && !QFile::remove(file.filePath()))
            throw FileError(file.filePath(), {u"無法刪除", u"cannot be deleted"});
}

Cursor* tryOpen(Context& context, Workspace& workspace, const QString& table, Sharing sharing) {
    Cursor* cursor = nullptr;
    tryForAMoment(context, [&] {
        try {
            cursor = &workspace.open(table, {.sharing = sharing});
            return true;
        } catch (const InUseError&) {
            return false;
        }
    });
    return cursor;
}

Cursor& openfile(Context& context, const QString& table) {
    return openAskingToRetry(context, trim(table), Sharing::shared);
}

Cursor& openonly(Context& context, const QString& table) {
    const QString name = trim(table);
    for (int shown = 0; context.workspace().find(name); ++shown) {
        if (shown == mostInUseMessages) throw GaveUpWaiting(notOpened.arg(name));
        msgbox(context, Text(u"W") + fileInUse.arg(name));
    }
    return openAskingToRetry(context, name, Sharing::exclusive);
}

void lockfdb(Context& context, Cursor& table) {
    while (!tryForAMoment(context, [&] { return table.tryLockTable(); })) msgbox(context, tableLocked);
}

void lockrdb(Context& context, Cursor& table) {
    if (table.eof()) return;
    while (!tryForAMoment(context, [&] { return table.tryLockRecord(); })) msgbox(context, recordLocked);
}

void appenddb(Context& context, Cursor& table) {
    table.append();
    lockrdb(context, table);
}

Cursor& createdbf(Context& context, const QString& path, const QStringList& fieldDefinitions) {
    return context.workspace().create(trim(path), parseFields(fieldDefinitions.join(u',')));
}

}  // namespace qm
