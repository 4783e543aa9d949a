#pragma once

#include <QString>

namespace qm::desktop {

/// Its paths are real ones.
struct Shortcut {
    QString name;
    QString target;  ///< a program, or a document to open
    QString icon;
    QString workingFolder;
    QString description;
    QString hotKey;  ///< such as "Ctrl+Shift+F"; only some desktops honour it
};

/// Writes the launcher NAME.desktop on the user's desktop, in place of any of that name, and gives its path.
/// Throws ValueError for a name that is no file name, and FileError.
QString placeOnDesktop(const Shortcut& shortcut);

}  // namespace qm::desktop
