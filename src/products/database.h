#pragma once

// The one definition of the database ST: its five tables, their tags and its seven views.

#include "platform/data/workspace.h"
#include "platform/xbase/container.h"

namespace qm {

class Context;

/// Where the database lives, below the program folder.
inline const QString dataFolder = u"data"_s;

struct TableDefinition {
    QString name;  ///< in upper case, as its files are named
    Fields fields;
    std::vector<Tag> tags;
};

/// GOODS, PHMST, PHRASE, WORDSET and WORDSET8, in the order of their creation.
const std::vector<TableDefinition>& databaseTables();
const std::vector<View>& databaseViews();
QStringList databaseTableNames();

/// The table of that name, in any letter case.
const TableDefinition& databaseTable(QStringView name);

/// The real path of the container, ST.DBC, in the real `folder`.
QString databasePath(const QString& folder);

/// Is told each step before it is taken: "Creating table GOODS...".
using CreationProgress = std::function<void(const QString& status)>;

/// Makes the database, with every table empty, in the real `folder`, in place of any files of the same names.
/// Throws InUseError, having changed nothing, while anyone uses the database that is there, and FileError for a file
/// that cannot be made.
void createDatabase(const QString& folder, const CreationProgress& progress = {});

/// The same, in `session`.
void createDatabase(xbase::Session& session, const QString& folder, const CreationProgress& progress = {});

/// Makes only the container and the tables that are missing from the real `folder`, and overwrites nothing.
void completeDatabase(const QString& folder);

/// Keeps all other workspaces and workstations out of the database in the real `folder` for as long as the result
/// lives, which must not be longer than `workspace`. Throws InUseError while another one uses any of its tables.
std::unique_ptr<xbase::Container> openDatabaseExclusively(Workspace& workspace, const QString& folder);

/// Closes all that is open in the context's workspace and runs `createDatabase`, showing its steps in the status
/// window. `folder` is a path as users write it.
void _indexst(Context& context, const QString& folder);

/// `_indexst` for the data folder.
void _index(Context& context);

/// Shows `text` in the status window, without waiting.
void DisplayStatus(Context& context, const QString& text);

/// Lets the context's workspaces open the views, and its programs call `_indexst`, `_index`, `DisplayStatus` and the
/// single steps `MakeTable_GOODS` ... `MakeView_GOODS_V`. These work on the data folder unless they are given another.
void addDatabase(Context& context);

}  // namespace qm
