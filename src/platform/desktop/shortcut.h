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
    QString hotKey;          ///< such as "Ctrl+Shift+F": a letter, a digit or F1 to F12; only some desktops honour it
    bool maximised = false;  ///< where the desktop says how a program's window opens
};

/// Writes the shortcut on the user's desktop, in place of any of that name, and gives its path: the launcher
/// NAME.desktop on Linux, NAME.lnk on Windows. Throws ValueError for a name that is no file name, and FileError.
QString placeOnDesktop(const Shortcut& shortcut);

/// Where the shortcut NAME.EXTENSION lies on the user's desktop, which is made when there is none. Throws
/// ValueError for a name that is no file name.
QString pathOnDesktop(const QString& name, QStringView extension);

}  // namespace qm::desktop
