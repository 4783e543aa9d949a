#pragma once

// A layout file is a table, NAME.dbf with its memo file. Its header record (`objtype` 1, `objcode` 53) keeps the
// printer lines in `expr`, and a driver's own data in `tag` and `tag2`. Then come the bands (`objtype` 2), each
// followed by its items (`objtype` 3). Lengths are in millimetres.

#include "platform/data/workspace.h"
#include "platform/layouts/layout.h"

namespace qm {

/// The real path of the layout of that name or path, in `rpt` or along the search path.
std::optional<QString> findLayout(const Paths& paths, const QString& name);

/// Throws FileError, naming the layout, when it is missing or is none.
Layout readLayout(const Environment& environment, const QString& name);

/// Makes the file, or replaces its content all or nothing.
void writeLayout(const Environment& environment, const QString& path, const Layout& layout);

/// Moves a cursor over a layout file to its header record, or to the first when it has none.
void goToLayoutHeader(Cursor& file);

}  // namespace qm
