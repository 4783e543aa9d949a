#pragma once

// Texts under Windows registry paths, kept in a file among the user's settings.
//
// A path begins with a root (HKCU, HKLM, HKCR or a name in full, such as HKEY_USERS) and matches in any letter case.
// One that ends in '\' names a key, which has a value of its own. Each function throws Error when it fails.

#include <QString>

namespace qm::desktop {

QString readRegistry(const QString& path);
void writeRegistry(const QString& path, const QString& value);

/// Deletes a value, or a key with everything in it. It must exist.
void deleteFromRegistry(const QString& path);

}  // namespace qm::desktop
