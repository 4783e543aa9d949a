/*
 * Tests the group and other permission bits; a missing file gives false instead of passing for
 * having none.
 */
#include "support/file_owner.h"

#include <QFile>

namespace qm {

bool onlyItsOwnerMayUse(const QString& path) {
    const QFile::Permissions others = QFile::ReadGroup | QFile::WriteGroup | QFile::ReadOther | QFile::WriteOther;
    return QFile::exists(path) && !(QFile::permissions(path) & others);
}

}  // namespace qm
