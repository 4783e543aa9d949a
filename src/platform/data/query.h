#pragma once

#include "platform/data/row_store.h"
#include "platform/data/workspace.h"

namespace qm {

/// The fields of those names; all of them when there are no names.
Fields columnsOf(const RowStore& store, const QStringList& names);

/// Answers `query` from `store`, whatever its `from` says.
Rows answer(RowStore& store, const Query& query);

}  // namespace qm
