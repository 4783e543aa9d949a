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

enum class BackupEnd {
    notBegun,  ///< it stopped before copying, after its message or question
    copied,
    failed,  ///< a delete or a copy failed, and the message said which and why; the earlier copy is whole
};

/// How the messages show the backup folder: as it is, or between '[' and ']' for names with blanks.
enum class BackupNames { plain, bracketed };

/// Runs the backup with its messages, and ends nothing. A folder or program id that leads out of the backup drive
/// with ".." is refused before anything is touched.
BackupEnd runBackup(Context& context, BackupNames names);

/// The procedure `backup7`, for the main program and for programs. Once it has begun copying it ends the application
/// (`Context::endApplication`), with the exit status 0 when the copy is complete and 1 when it failed. It answers
/// false when it stopped before copying, and, where the end is a test's stand-in that returns, also after a failed
/// copy.
bool backup7(Context& context);

/// The same, showing the backup folder between '[' and ']'.
bool backupcld(Context& context);

/// Lets programs and the main program call `backup7` and `backupcld`.
void addWeekdayBackup(Context& context);

}  // namespace qm
