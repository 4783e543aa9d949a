#include "shell/database_upkeep.h"

#include <QDir>
#include <QFileInfo>
#include <QScopeGuard>

#include "core/table_access.h"
#include "platform/values/files.h"
#include "platform/xbase/container.h"
#include "platform/xbase/folder_hold.h"
#include "products/database.h"
#include "shell/folder_copies.h"

namespace qm {
namespace {

const QString helpTable = u"HELPQM"_s;

/// Ends the name of a copy of the data folder until it is complete.
const QString unfinished = u".part"_s;

/// Whether the file is one of the database's own, which the update makes anew.
bool isDatabaseFile(const QString& path) {
    const QFileInfo file(path);
    const QString base = file.completeBaseName();
    const QString suffix = file.suffix().toLower();
    if (sameName(base, u"ST")) return suffix == u"dbc" || suffix == u"dct" || suffix == u"dcx";
    return databaseTableNames().contains(base, Qt::CaseInsensitive) &&
           (suffix == u"dbf" || suffix == u"fpt" || suffix == u"cdx");
}

bool isSameFolder(const QString& first, const QString& second) {
    return QFileInfo(first).canonicalFilePath() == QFileInfo(second).canonicalFilePath();
}

/// The dated folder in `bak` that no earlier update has taken.
QString newDatedFolder(const QString& bak, const QDateTime& now) {
    const QString name = datedCopyName(now);
    QString folder = pathIn(bak, name);
    for (int again = 2; QFileInfo::exists(folder) || QFileInfo::exists(folder + unfinished); ++again)
        folder = pathIn(bak, u"%1_%2"_s.arg(name).arg(again));
    return folder;
}

/// Copies the data folder whole into a new folder, which takes its name only once the copy is complete. A copy that
/// fails is no backup and goes at once; one that cannot go, or that a crash cut off, goes at the next update.
void copyWhole(xbase::FileSystem& files, const QString& data, const QString& folder, const WhileCopying& meanwhile) {
    const QString part = folder + unfinished;
    makeFolder(part);
    try {
        copyFiles(files, data, part, meanwhile);
        renameFolder(files, part, folder);
    } catch (...) {
        QDir(part).removeRecursively();
        throw;
    }
}

/// Removes the unfinished copies that earlier updates left in `bak`, and gives their names.
QStringList removeUnfinishedCopies(const QString& bak) {
    QStringList removed;
    for (const QString& folder : foldersIn(bak)) {
        if (!folder.endsWith(unfinished, Qt::CaseInsensitive)) continue;
        removeFolder(folder);
        removed << QFileInfo(folder).fileName();
    }
    return removed;
}

/// Gives the same files to `bak` as the dated copy has, once that is complete.
void refreshLatest(xbase::FileSystem& files, const QString& bak, const QString& datedCopy,
                   const WhileCopying& meanwhile) {
    removeFiles(files, bak);
    copyFiles(files, datedCopy, bak, meanwhile);
}

/// Copies the folder with all that it holds into the new folder `to`.
void copyTree(xbase::FileSystem& files, const QString& from, const QString& to) {
    makeFolder(to);
    copyFiles(files, from, to);
    for (const QString& folder : foldersIn(from))
        copyTree(files, folder, QDir(to).filePath(QFileInfo(folder).fileName()));
}

/// The files of the data folder that are not the database's, such as free tables, go along into the new one, and so
/// do its folders, whole: what lies in them is nobody's database, whatever its name.
void carryOthers(xbase::FileSystem& files, const QString& data, const QString& rebuilt) {
    for (const QString& file : filesIn(data))
        if (!isDatabaseFile(file)) copyThrough(files, file, QDir(rebuilt).filePath(QFileInfo(file).fileName()));
    for (const QString& folder : foldersIn(data))
        copyTree(files, folder, QDir(rebuilt).filePath(QFileInfo(folder).fileName()));
    files.syncFolder(rebuilt);
}

void refill(xbase::Session& session, const QString& table, const QString& source) {
    xbase::Table target(session, table, Sharing::exclusive);
    if (!QFileInfo::exists(source)) return;
    xbase::Table from(session, source);
    xbase::transact(session, [&] {
        for (auto record = from.first(std::nullopt); record; record = from.next(std::nullopt, *record))
            target.appendCopy(from, *record);
    });
}

/// Where each rebuilt table takes its records from, by the table's name.
using Sources = std::function<QString(const QString& table)>;

/// Empty for "NEW".
Sources sourcesOf(const BoxText& box, const QString& programFolder, const QString& data, const QString& datedCopy) {
    if (box.isBackup()) return [datedCopy](const QString& table) { return pathIn(datedCopy, table + u".DBF"_s); };
    if (box.isSamples()) {
        const QString samples = pathIn(programFolder, u"SMP"_s);
        return [samples](const QString& table) { return pathIn(samples, table + u".DBF"_s); };
    }
    if (box.isNew()) return {};
    // The table's name follows the text directly; a relative path starts in the data folder.
    const Paths fromData(data);
    return [fromData, text = box.text](const QString& table) {
        return fromData.resolve(withDefaultExtension(text + table.toLower(), u"dbf"));
    };
}

/// Whether the sources hold one of the tables at least, and none in the data folder itself or in the folder where the
/// update builds (which it empties first). The copy that the backup text names does not exist yet: it will hold what
/// the data folder holds.
bool isUsable(const Sources& sources, const BoxText& box, const QString& data, const QString& rebuilt) {
    const QStringList tables = databaseTableNames();
    if (box.isBackup())
        return std::ranges::any_of(
            tables, [&](const QString& table) { return QFileInfo(pathIn(data, table + u".DBF"_s)).isFile(); });
    const auto isThere = [&](const QString& table) { return QFileInfo(sources(table)).isFile(); };
    return std::ranges::any_of(tables, isThere) && std::ranges::none_of(tables, [&](const QString& table) {
               const QString folder = QFileInfo(sources(table)).path();
               return isThere(table) && (isSameFolder(folder, data) || isSameFolder(folder, rebuilt));
           });
}

}  // namespace

BoxText::BoxText(const QString& typed) : text(trim(typed)) {}

std::optional<QString> BoxText::command() const {
    if (!text.startsWith(u'@')) return std::nullopt;
    return text.mid(1);
}

bool BoxText::isQuit() const {
    return command() && command()->toUpper() == u"QUIT";
}

std::optional<std::pair<QString, QString>> BoxText::tableCommand() const {
    const qsizetype at = text.indexOf(u'@');
    if (!text.startsWith(u'#') || at < 0) return std::nullopt;
    return std::pair(text.mid(1, at - 1), text.mid(at + 1));
}

QString datedCopyName(const QDateTime& now) {
    return now.toString(u"yyyyMMdd_HHmmss"_s);
}

QStringList maintainedTables() {
    QStringList names = databaseTableNames();
    for (QString& name : names) name = name.toLower();
    return names;
}

void maintainDatabase(Context& context, const QString& database, const QStringList& tables, const BoxText& box,
                      const TableProgress& progress, const std::function<void(const QString& command)>& runCommand) {
    Workspace& workspace = context.workspace();
    workspace.closeAll();
    // Also after a failure, so that nothing stays open exclusively.
    const QScopeGuard closing([&] { workspace.closeAll(); });
    const xbase::Container held(workspace.session(),
                                pathIn(context.paths().resolve(dataFolder), withDefaultExtension(database, u"DBC")),
                                Sharing::exclusive);
    const auto tableCommand = box.tableCommand();
    for (int done = 0; const QString& name : tables) {
        Cursor& table = openonly(context, name);
        workspace.select(&table);
        table.pack();
        if (box.empties() && !sameName(name, helpTable)) table.zap();
        if (tableCommand && tableCommand->first == name) {
            // The command works among the database's files, as one typed at the data folder.
            const InFolder inData(context.paths(), dataFolder);
            runCommand(tableCommand->second);
        }
        table.reindex();
        workspace.close(name);
        if (progress) progress(++done, static_cast<int>(tables.size()));
    }
}

UpdateEnd updateStructure(const StructureUpdate& update) {
    const auto say = [&](const QString& status) {
        if (update.status) update.status(status);
    };
    const BoxText box(update.boxText);
    xbase::Session session(update.engine);
    xbase::FileSystem& files = session.files();
    const QString data = pathIn(update.programFolder, dataFolder);
    const QString bak = pathIn(update.programFolder, u"bak"_s);
    const QString rebuilt = pathIn(update.programFolder, rebuildFolderName);
    const QString datedCopy = newDatedFolder(bak, update.now);
    const Sources sources = sourcesOf(box, update.programFolder, data, datedCopy);
    if (sources && !isUsable(sources, box, data, rebuilt)) return UpdateEnd::noSourceTables;

    makeFolder(data);
    say(u"資料庫離線檢查中,請稍後!"_s);
    std::unique_ptr<xbase::Container> held;
    if (QFileInfo::exists(databasePath(data))) try {
            held = std::make_unique<xbase::Container>(session, databasePath(data), Sharing::exclusive);
        } catch (const InUseError&) {
            return UpdateEnd::inUse;
        }
    // Settles any save that a crash cut off, so that the copies hold it.
    const xbase::FolderHold still(data, update.engine);

    makeFolder(bak);
    if (const QStringList removed = removeUnfinishedCopies(bak); !removed.isEmpty() && update.unfinishedRemoved)
        update.unfinishedRemoved(removed);
    say(u"資料備份中(1)......,請稍後!"_s);
    copyWhole(files, data, datedCopy, update.keepPainted);
    // Only the backup text refreshes the loose copies: another text may name `bak` itself as the source.
    if (box.isBackup()) {
        say(u"資料備份中(2)......,請稍後!"_s);
        refreshLatest(files, bak, datedCopy, update.keepPainted);
    }

    removeFolder(rebuilt);
    makeFolder(rebuilt);
    createDatabase(session, rebuilt, say);
    if (sources) {
        say(u"資料回覆中請稍後!"_s);
        const QStringList tables = databaseTableNames();
        for (int done = 0; const QString& table : tables) {
            refill(session, pathIn(rebuilt, table + u".DBF"_s), sources(table));
            if (update.progress) update.progress(++done, static_cast<int>(tables.size()));
        }
    }
    carryOthers(files, data, rebuilt);

    files.syncFolder(update.programFolder);
    exchangeFolders(rebuilt, data);
    files.syncFolder(update.programFolder);
    held.reset();
    // The old database, which the dated copy holds as well; a leftover goes at the next update.
    QDir(rebuilt).removeRecursively();
    return UpdateEnd::done;
}

}  // namespace qm
