#include "platform/values/files.h"

#include <io.h>
#include <windows.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include "platform/values/error.h"

namespace qm {
namespace {

/// Where the second folder waits while the first takes its name.
QString asideOf(const QString& second) {
    return second + u".exchanging"_s;
}

/// Beside the folder aside, names the first folder while the exchange lasts, so that whoever finds the folder aside
/// can finish the exchange.
QString noteOf(const QString& second) {
    return asideOf(second) + u".with"_s;
}

bool moves(const QString& from, const QString& to) {
    return MoveFileExW(QDir::toNativeSeparators(from).toStdWString().c_str(),
                       QDir::toNativeSeparators(to).toStdWString().c_str(), MOVEFILE_WRITE_THROUGH);
}

[[noreturn]] void failExchange(const QString& first, const QString& second) {
    const QString reason = qt_error_string(int(GetLastError()));
    throw FileError(first, Text(u"無法與 %1 交換 (%2)", u"cannot be exchanged with %1 (%2)").arg(second, reason));
}

/// Finishes an exchange that the system stopped in: whichever step it had reached, the names tell.
void finishExchange(const QString& first, const QString& second) {
    const QString aside = asideOf(second);
    if (QFileInfo(aside).isDir()) {
        if (!QFileInfo::exists(second) && !moves(first, second)) failExchange(first, second);
        if (!moves(aside, first)) failExchange(first, second);
    }
    QFile::remove(noteOf(second));
}

}  // namespace

// Windows has no exchange in one step: the second folder steps aside, the first takes its name, the second takes the
// first's. Should the system stop in between, the folder aside and its note say so, and the next exchange of the two,
// or finishExchangesIn, finishes it: once the first folder may take the second's name, the exchange is decided.
void exchangeFolders(const QString& first, const QString& second) {
    finishExchange(first, second);
    if (!QFileInfo(first).isDir() || !QFileInfo(second).isDir()) {
        SetLastError(ERROR_PATH_NOT_FOUND);
        failExchange(first, second);
    }
    // Written whole before the first step: a note without a folder aside is only removed.
    QFile note(noteOf(second));
    const QByteArray named = QDir(first).absolutePath().toUtf8();
    if (!note.open(QIODevice::WriteOnly) || note.write(named) != named.size() || !note.flush() || !syncToDisk(note))
        throw FileError(note.fileName(), Text(u"無法寫入檔案 (%1)", u"cannot be written (%1)").arg(note.errorString()));
    note.close();
    if (!moves(second, asideOf(second))) {
        const DWORD error = GetLastError();
        QFile::remove(noteOf(second));
        SetLastError(error);
        failExchange(first, second);
    }
    if (!moves(first, second)) {
        const DWORD error = GetLastError();
        moves(asideOf(second), second);
        QFile::remove(noteOf(second));
        SetLastError(error);
        failExchange(first, second);
    }
    if (!moves(asideOf(second), first)) failExchange(first, second);
    QFile::remove(noteOf(second));
}

void finishExchangesIn(const QString& folder) {
    const QString ending = noteOf({});
    for (const QFileInfo& note : QDir(folder).entryInfoList({u"*"_s + ending}, QDir::Files)) {
        const QString second = note.absoluteFilePath().chopped(ending.size());
        if (!QFileInfo(asideOf(second)).isDir()) {
            QFile::remove(note.absoluteFilePath());
            continue;
        }
        finishExchange(QString::fromUtf8(readFile(note.absoluteFilePath())), second);
    }
}

// Each name after the drive or share as the folder that holds it lists it.
QString inCaseOnDisk(const QString& existing) {
    const QString path = QDir::fromNativeSeparators(existing);
    const qsizetype rootEnd =
        path.startsWith(u"//"_s) ? path.indexOf(u'/', path.indexOf(u'/', 2) + 1) : path.indexOf(u'/');
    if (rootEnd < 0) return existing;
    QString onDisk = path.left(rootEnd);
    for (const QString& name : path.mid(rootEnd + 1).split(u'/', Qt::SkipEmptyParts)) {
        onDisk += u'/';
        WIN32_FIND_DATAW found{};
        const HANDLE search = FindFirstFileW(QDir::toNativeSeparators(onDisk + name).toStdWString().c_str(), &found);
        if (search == INVALID_HANDLE_VALUE) return existing;
        FindClose(search);
        const QString listed = QString::fromWCharArray(found.cFileName);
        onDisk += listed.compare(name, Qt::CaseInsensitive) == 0 ? listed : name;
    }
    return onDisk;
}

bool syncToDisk(QFile& file) {
    return _commit(file.handle()) == 0;
}

}  // namespace qm
