#pragma once

#include "platform/data/table_store.h"
#include "platform/data/workspace.h"

namespace qm {

/// The cursor of `view` over its `table`. `workspace` gives the parameter its value, and must outlive the cursor.
///
/// A view that writes nothing back and goes by a tag reads only the rows that are visited, and so shows the table as
/// it is now. Any other holds the rows that it fetched until it is requeried.
std::unique_ptr<Cursor> openView(const View& view, std::unique_ptr<TableStore> table, const Workspace& workspace);

}  // namespace qm
