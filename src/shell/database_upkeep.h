#pragma once

// The whole-database work of the data maintenance: pack and re-index, and the structure update. No widgets here.

#include <QDateTime>

#include "core/context.h"
#include "platform/xbase/session.h"

namespace qm {

/// The maintenance's command box, as its trimmed text asks.
///
///   @QUIT          ends the maintain action's typed commands (any letter case)
///   @command       the maintain action runs the command, and nothing else
///   ZAP            also empties every table when it is packed
///   #name@command  runs the command with that table open and selected, between its pack and its re-index
///   NEW            the structure update leaves the database empty
///   BAK\           the structure update fills the rebuilt tables from the copy it has just made (any letter case)
///   SMP\           ... from the sample tables of the folder SMP
///   anything else  ... from the tables whose paths begin with it (relative ones start in the data folder)
struct BoxText {
    explicit BoxText(const QString& typed);

    /// What follows a leading "@".
    std::optional<QString> command() const;
    bool isQuit() const;
    bool empties() const { return text == u"ZAP"; }

    /// The table's name and the command of "#name@command".
    std::optional<std::pair<QString, QString>> tableCommand() const;

    bool isBackup() const { return text.toUpper() == uR"(BAK\)"; }
    bool isNew() const { return text == u"NEW"; }
    bool isSamples() const { return text == uR"(SMP\)"; }

    QString text;
};

/// Is told the tables done, of all five, after each one.
using TableProgress = std::function<void(int done, int total)>;

/// The tables of ST in the order of the maintenance, named in lower case.
QStringList maintainedTables();

/// Packs and re-indexes the tables of the database (a container's name, such as "ST") in the data folder, in the
/// context's workspace, with the database held exclusively, following the "ZAP" and "#" rules of `box`. `runCommand`
/// runs the command of a "#" rule. Throws InUseError while anyone else uses the database; each table is packed,
/// emptied and re-indexed all or nothing.
void maintainDatabase(Context& context, const QString& database, const QStringList& tables, const BoxText& box,
                      const TableProgress& progress, const std::function<void(const QString& command)>& runCommand);

/// A structure update: ST rebuilt with the current structure and filled again from the source that the box names.
struct StructureUpdate {
    QString programFolder;  ///< a real path
    QString boxText;
    QDateTime now;  ///< names the dated copy in `bak`

    /// The engine's options; tests give it a disk that fails.
    xbase::Session::Options engine;

    std::function<void(const QString& status)> status;  ///< a status text that does not wait
    /// Is told the names of the unfinished copies in `bak` that an update cut off before had left, and that are gone.
    std::function<void(const QStringList& folders)> unfinishedRemoved;
    TableProgress progress;
    std::function<void()> keepPainted;  ///< called again and again during the copies
};

enum class UpdateEnd {
    done,
    inUse,          ///< somebody else uses the database; nothing has been done
    noSourceTables  ///< the source holds none of the tables, or is the data folder; nothing has been done
};

/// Runs the update. It first holds the database exclusively, removes the unfinished copies that earlier updates left in
/// `bak` (a copy that fails is removed at once; these were cut off) and copies the database whole into a dated folder
/// of `bak`, then, for the backup text, into `bak` itself; then it builds the new database beside the data folder and
/// swaps the two folders in one step. So when it fails, throwing, or is cut off, the data folder holds the old
/// database or the new one.
UpdateEnd updateStructure(const StructureUpdate& update);

/// The name of the dated copy: yyyymmdd_hhmmss.
QString datedCopyName(const QDateTime& now);

/// Where the update builds the new database; a leftover is removed before the next one.
inline const QString rebuildFolderName = u"data.new"_s;

}  // namespace qm
