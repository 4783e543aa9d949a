#pragma once

#include "platform/data/cursor.h"

namespace qm {

class Connections;

/// A query on the database server whose changed rows are written back to one table.
struct RemoteView {
    QString select;                      ///< with a `?` for each parameter
    std::function<Values()> parameters;  ///< asked at the opening and at every requery; may be empty
    QString table;
    QStringList key;        ///< the columns that identify a row of `table`; empty when changes stay in the cursor
    QStringList updatable;  ///< the columns that are written back; empty for all
};

/// Opens the view on the connection `handle`, row-buffered and at its first row. `connections` must outlive it.
///
/// `update` throws ConflictError when someone else removed a row or changed a column that it writes,
/// DuplicateKeyError for a key that is taken, and ServerError for any other refusal.
std::unique_ptr<Cursor> openRemoteView(Connections& connections, int handle, RemoteView view);

/// The handle of the connection that a remote view works on; 0 for any other cursor.
int connectionHandleOf(const Cursor& cursor);

}  // namespace qm
