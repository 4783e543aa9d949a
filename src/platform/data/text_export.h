#pragma once

// Both write the cursor's rows in its order as Big5 lines ended by CR LF, without its memo and general fields, and
// leave it on its row. The file at the real `path` is afterwards the old one or the whole new one.

#include "platform/data/cursor.h"

namespace qm {

/// The first line holds the field names. Texts stand in double quotes; a date is yyyy/mm/dd.
void exportCsv(Cursor& cursor, const QString& path);

/// Each column is as wide as its field, with numbers on its right; a date is yyyymmdd.
void exportFixedWidth(Cursor& cursor, const QString& path);

}  // namespace qm
