#pragma once

#include <QString>

namespace qm {

/// Whether only the file's owner may read or write it: by its permission bits on Linux, by its access list on Windows
/// (where the system's own account may too).
bool onlyItsOwnerMayUse(const QString& path);

}  // namespace qm
