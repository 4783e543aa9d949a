#pragma once

// Copies of whole folders for the backups, made through the table engine's FileSystem so that tests can fail the disk.

#include <QStringList>

#include <functional>

#include "platform/xbase/file_system.h"

namespace qm {

/// The real paths of the plain files lying directly in `folder`, in the order of their names.
QStringList filesIn(const QString& folder);

/// The real paths of the folders lying directly in `folder`.
QStringList foldersIn(const QString& folder);

/// Called after each megabyte copied, to keep the windows painted.
using WhileCopying = std::function<void()>;

/// Copies `from` to the new file `to`, written whole and synced. Throws FileError.
void copyThrough(xbase::FileSystem& files, const QString& from, const QString& to, const WhileCopying& meanwhile = {});

/// Copies every plain file lying directly in `from` into the existing folder `to`, and syncs that folder.
void copyFiles(xbase::FileSystem& files, const QString& from, const QString& to, const WhileCopying& meanwhile = {});

/// Removes every plain file lying directly in `folder`.
void removeFiles(xbase::FileSystem& files, const QString& folder);

/// Removes the folder with all that it holds; does nothing when there is none. Throws FileError.
void removeFolder(const QString& folder);

/// Gives the folder a new name in the same parent folder, and makes that last. Throws FileError.
/// (A folder is renamed by the system itself: the engine's FileSystem knows files only.)
void renameFolder(xbase::FileSystem& files, const QString& from, const QString& to);

}  // namespace qm
