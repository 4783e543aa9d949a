/*
 * Reads, replaces and copies whole files, turning each failure into a FileError with the path and
 * the system's reason. Writers fill a QSaveFile, which keeps the new content apart until `commit`
 * puts it in place; a throw before that leaves the old file untouched.
 */
#include "platform/values/files.h"

#include <QDir>
#include <QSaveFile>

#include "platform/values/error.h"

namespace qm {
namespace {

[[noreturn]] void throwUnreadable(const QFileDevice& file) {
    throw FileError(file.fileName(), Text(u"無法讀取檔案 (%1)", u"cannot be read (%1)").arg(file.errorString()));
}

[[noreturn]] void throwUnwritable(const QFileDevice& file) {
    throw FileError(file.fileName(), Text(u"無法寫入檔案 (%1)", u"cannot be written (%1)").arg(file.errorString()));
}

/// Flushes before the commit, which would not notice that its own last write failed.
void commit(QSaveFile& file) {
    if (!file.flush() || !file.commit()) throwUnwritable(file);
}

}  // namespace

QByteArray readFile(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) throwUnreadable(file);
    QByteArray content = file.readAll();
    // A failed read also returns a byte array, perhaps a partial one, so only the error state
    // tells it from a whole file.
    if (file.error() != QFile::NoError) throwUnreadable(file);
    return content;
}

void replaceFile(const QString& path, const QByteArray& content) {
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(content) != content.size()) throwUnwritable(file);
    commit(file);
}

void copyFile(const QString& from, const QString& to) {
    constexpr qint64 chunkSize = 1 << 20;
    QFile source(from);
    QSaveFile target(to);
    if (!source.open(QIODevice::ReadOnly)) throwUnreadable(source);
    if (!target.open(QIODevice::WriteOnly)) throwUnwritable(target);
    while (!source.atEnd()) {
        const QByteArray chunk = source.read(chunkSize);
        // Checked before the chunk is written: a failed read gives an empty chunk, and without
        // this a shortened copy could be committed over the target.
        if (source.error() != QFile::NoError) throwUnreadable(source);
        if (target.write(chunk) != chunk.size()) throwUnwritable(target);
    }
    commit(target);
}

void makeFolder(const QString& path) {
    if (!QDir().mkpath(path)) throw FileError(path, {u"無法建立資料夾", u"the folder cannot be made"});
}

}  // namespace qm
