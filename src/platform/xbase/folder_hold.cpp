#include "platform/xbase/folder_hold.h"

#include <QDir>

#include "platform/xbase/save.h"

namespace qm::xbase {
namespace {

/// The table, open, settled and with its gate held so that nobody commits; null when somebody is in the way.
std::unique_ptr<File> tryHold(FileSystem& files, const QString& path) {
    auto table = files.open(path);
    // Shared, so that a folder that may only be read can be held too. It keeps writers out all the same.
    if (!table->tryLock(headerLock, Sharing::shared)) return nullptr;
    Gate gate(*table, nullptr);
    if (!tryEnterSettled(files, *table, gate) || table->isReplaced()) return nullptr;
    return table;
}

}  // namespace

FolderHold::FolderHold(const QString& folder, Session::Options options) {
    Session session(std::move(options));
    const QFileInfoList tables = QDir(folder).entryInfoList({u"*.dbf"_s, u"*.dbc"_s}, QDir::Files);
    // All or none, so that a transaction that has one table and wants another can finish.
    session.waitFor(folder, [&] {
        for (const QFileInfo& table : tables) {
            tables_.push_back(tryHold(session.files(), table.filePath()));
            if (tables_.back()) continue;
            tables_.clear();
            return false;
        }
        return true;
    });
}

}  // namespace qm::xbase
