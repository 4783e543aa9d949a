#pragma once

// The jobs that write a table's files from beginning to end.

#include "platform/xbase/store.h"

namespace qm::xbase {

/// Makes an empty table in place of any at the layout's path. Throws InUseError when that one is open.
void createFiles(FileSystem& files, Layout layout, const std::vector<Tag>& tags);

enum class Keep { nothing, liveRecords, allRecords };

/// Writes table, memos and index anew.
void rewrite(Store& store, Keep keep, const std::vector<Tag>& tags);

void rebuildIndex(Store& store, const std::vector<Tag>& tags);

}  // namespace qm::xbase
