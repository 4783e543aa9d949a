#pragma once

// The change log `sysqmlog`: who did what on which screen, and when.

#include "core/context.h"

namespace qm {

enum class LogStore { local, server };

struct LogEntry {
    QString sysname;  ///< the screen's caption
    QString tradeno;  ///< the key of the record on the screen, or a word for the action
    QString cmdname;  ///< a toolbar button's name is written as its action word
    QString okmark;
    QString transnote;
    QString suffix;  ///< of the server table's name; empty for `_xLog_Head`
    LogStore store = LogStore::local;
    QString remark;
};

/// The store that `_xPrgver` names.
LogStore logStoreOfBackEnd(const Context& context);

/// Adds a row, unless the log is switched off or its local table is missing. A row that cannot be written is
/// reported, and the caller goes on.
void insertlog(Context& context, const LogEntry& entry);

/// Makes the local table, empty, in place of any.
void Crtqmlog(Context& context);

/// Makes the local table when it is missing, and carries the rows of an older layout into the current one.
void prepareChangeLog(Context& context);

/// Moves a log of more than 10000 rows into a CSV file in `upd`.
void archiveChangeLog(Context& context);

}  // namespace qm
