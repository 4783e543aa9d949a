#pragma once

// Jobs that are handed to the programs the desktop has. They are found along PATH, started with an argument list,
// never through a shell, and not waited for. Each function throws Error when there is no program for its job.

#include <QStringList>

namespace qm::desktop {

/// Shows a file or a folder (a real path), or a web address, in the program that the desktop has for it.
void openDocument(const QString& target);

/// Opens the file in the desktop's spreadsheet program, whatever its own kind (a CSV file too), or in its word
/// processor. Throws FileError for a file that is not there.
void openSpreadsheet(const QString& path);
void openWordDocument(const QString& path);

void startCalculator();

void startTouchKeyboard();

/// Ends the user's running touch keyboards; does nothing when there is none.
void endTouchKeyboard();

/// Plays a sound file. Where the file or a player is missing it only gives false: no work should stop for a sound.
bool playSound(const QString& path);

}  // namespace qm::desktop
