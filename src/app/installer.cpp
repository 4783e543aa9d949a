/*
 * Adds folders and files that are missing and notes each one by its written path. What exists is
 * passed over before anything is made or read.
 */
#include "app/installer.h"

#include <QDirIterator>

#include "platform/values/files.h"

namespace qm {

void Installer::addFolder(const QString& path) {
    if (!lacks(path)) return;
    makeFolder(context_.paths().resolve(path));
    noteAdded(path);
}

void Installer::addFile(const QString& path, const std::function<QByteArray()>& content) {
    if (!lacks(path)) return;
    const QString real = context_.paths().resolve(path);
    makeFolder(QFileInfo(real).path());
    // `content` is called only here, so an existing file costs no reading.
    replaceFile(real, content());
    noteAdded(path);
}

void Installer::addBuiltInFolder(const QString& folder) {
    const QDir root(builtInPath({}));
    for (QDirIterator files(builtInPath(folder), QDir::Files, QDirIterator::Subdirectories); files.hasNext();) {
        const QString source = files.next();
        // The path below the built-in root becomes the target: `prg/name.js` goes to the folder
        // `prg`.
        addFile(root.relativeFilePath(source), [&] { return readFile(source); });
    }
}

QString builtInPath(const QString& name) {
    return u":/installation/"_s + name;
}

}  // namespace qm
