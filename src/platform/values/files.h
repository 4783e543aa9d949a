#pragma once

// Whole-file operations on real paths (see paths.h). Each throws FileError when it fails.

#include <QByteArray>
#include <QString>

class QFile;

namespace qm {

QByteArray readFile(const QString& path);

/// Writes, flushes and renames: afterwards the file is the old one or the whole new one, also after a power cut.
void replaceFile(const QString& path, const QByteArray& content);

/// Copies `from` over `to` with the same promise.
void copyFile(const QString& from, const QString& to);

/// Makes the folder and those on its way, unless it exists.
void makeFolder(const QString& path);

/// Swaps the names of two existing folders on one disk in a single step: whenever the system stops, both have their
/// old names or both have the new ones.
void exchangeFolders(const QString& first, const QString& second);

/// Finishes the exchanges of folders in `folder` that the system stopped in, where an exchange takes more than one
/// step.
void finishExchangesIn(const QString& folder);

/// An existing path with each of its parts in the letter case that the disk gives it, where the system ignores letter
/// case in names; elsewhere, and when that cannot be told, the path as it is.
QString inCaseOnDisk(const QString& existing);

/// Afterwards all that was written to the open file survives a power cut; false when that fails.
bool syncToDisk(QFile& file);

}  // namespace qm
