#pragma once

// The weekday backup that the application makes when it ends: one folder for each day of the week.

#include "core/context.h"
#include "platform/xbase/session.h"

namespace qm {

/// Where today's backup goes, from `_xBkdisk`, `_xBkdir` and `_xProgram`.
struct BackupPlace {
    QString root;       ///< the program's folder in the backup folder, as the user is told it
    QString dayFolder;  ///< as the user is told it
    int day = 1;        ///< 1 Monday ... 7 Sunday
};

/// Also trims `_xBkdir` and drops one '\' at its end, in memory. Where the system has no drive letters, a backup drive
/// of more than one letter names a folder.
BackupPlace backupPlace(Context& context);

/// The real path of the backup drive's root.
QString backupDrive(const Context& context);

/// What the copy says before each of its eight steps: 1 to 8.
using BackupSteps = std::function<void(int step)>;

/// Makes the day folder a copy of the program folder's `rpt`, `data` and `prg` (the files lying directly in them) and
/// of `SYSINIT.OVL`. The copy is made beside the day folder and takes its place only when it is complete, so that a
/// failure, which throws, leaves the earlier copy whole. The tables are copied while nobody saves to them. Folders
/// that somebody put into the day folder stay.
void copyIntoDayFolder(const QString& programFolder, const QString& dayFolder, const xbase::Session::Options& engine,
                       const BackupSteps& steps = {}, const std::function<void()>& keepPainted = {});

/// The texts of the eight steps: "C資料整理中>1>>2--3--4--5--6--7--OK" for step 3.
Text backupStepText(int step);

/// Runs the backup with messages. False when it stopped before copying; true when it has copied, or failed to, and
/// the application is to end.
bool backup7(Context& context);

/// The same, showing the backup folder between '[' and ']', for names with blanks.
bool backupcld(Context& context);

/// Lets programs and the main program call `backup7` and `backupcld`.
void addWeekdayBackup(Context& context);

}  // namespace qm
