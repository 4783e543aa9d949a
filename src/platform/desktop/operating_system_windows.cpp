/*
 * Keeps only the file name of the given path: "a/b.dat" becomes b.dat in the program's own folder.
 */
#include "platform/desktop/operating_system.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

namespace qm::desktop {

QString systemDataFile(const QString& path) {
    return QDir(QCoreApplication::applicationDirPath()).filePath(QFileInfo(path).fileName());
}

}  // namespace qm::desktop
