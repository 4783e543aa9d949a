/*
 * Lists, copies and removes the plain files of one folder, and removes or renames a folder whole.
 * File contents go through the FileSystem that is passed in, while listing, removing a whole
 * folder and renaming use Qt directly. copyFiles() has each copy synced before it syncs the folder
 * that names them.
 */
#include "shell/folder_copies.h"

#include <QDir>
#include <QFileInfo>

#include <vector>

#include "platform/values/error.h"

namespace qm {

QStringList filesIn(const QString& folder) {
    QStringList paths;
    for (const QFileInfo& file : QDir(folder).entryInfoList(QDir::Files | QDir::Hidden | QDir::System, QDir::Name))
        paths << file.filePath();
    return paths;
}

QStringList foldersIn(const QString& folder) {
    QStringList paths;
    for (const QFileInfo& file : QDir(folder).entryInfoList(QDir::Dirs | QDir::NoDotAndDotDot | QDir::Hidden))
        paths << file.filePath();
    return paths;
}

void copyThrough(xbase::FileSystem& files, const QString& from, const QString& to, const WhileCopying& meanwhile) {
    constexpr qint64 chunkSize = 1 << 20;
    const std::unique_ptr<xbase::File> source = files.open(from);
    const std::unique_ptr<xbase::File> target = files.create(to);
    std::vector<char> chunk(chunkSize);
    // The end is found by a read that gives nothing, not from the file's size, and `at` advances
    // by what was really read, so a short read is simply continued. An empty file is still created
    // and synced.
    for (qint64 at = 0;;) {
        const qint64 read = source->read(at, chunk);
        if (read <= 0) break;
        target->write(at, QByteArrayView(chunk.data(), read));
        at += read;
        if (meanwhile) meanwhile();
    }
    target->sync();
}

void copyFiles(xbase::FileSystem& files, const QString& from, const QString& to, const WhileCopying& meanwhile) {
    for (const QString& file : filesIn(from))
        copyThrough(files, file, QDir(to).filePath(QFileInfo(file).fileName()), meanwhile);
    files.syncFolder(to);
}

void removeFiles(xbase::FileSystem& files, const QString& folder) {
    // Listed once before removing, so that the list can also tell whether the folder has changed
    // and needs a sync.
    const QStringList removed = filesIn(folder);
    for (const QString& file : removed) files.remove(file);
    if (!removed.isEmpty()) files.syncFolder(folder);
}

void removeFolder(const QString& folder) {
    if (QFileInfo::exists(folder) && !QDir(folder).removeRecursively())
        throw FileError(folder, {u"無法刪除資料夾", u"the folder cannot be removed"});
}

void renameFolder(xbase::FileSystem& files, const QString& from, const QString& to) {
    const QString parent = QFileInfo(to).path();
    // Synced before the rename, so that what was made in the parent lasts before the new name
    // does, and after it for the name itself.
    files.syncFolder(parent);
    if (!QDir().rename(from, to))
        throw FileError(from, Text(u"無法改名為 %1", u"cannot be renamed to %1").arg(QFileInfo(to).fileName()));
    files.syncFolder(parent);
}

}  // namespace qm
