#pragma once

// Secrets that must be stored and read back. They are sealed with the installation's key, `sysinit.key`, which is made
// at the first need, can be read by its owner only, and goes into no backup.

#include "platform/values/paths.h"

namespace qm {

/// Base64 text. Throws FileError when the key cannot be made or read.
QString sealSecret(const Paths& paths, const QString& secret);

/// Nothing when the text is damaged, or this workstation does not have the key that sealed it.
std::optional<QString> unsealSecret(const Paths& paths, const QString& sealed);

}  // namespace qm
