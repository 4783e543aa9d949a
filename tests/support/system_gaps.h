#pragma once

#include <QStringList>

namespace qm {

/// Leaves out the tests that need what this system lacks, and prints each with its reason, as GoogleTest prints a
/// skipped test (CTest counts them as skipped). They are left out, not skipped in their body, because their fixtures
/// already need what is lacking. Call after InitGoogleTest.
void leaveOutWhatTheSystemLacks();

/// Lends the tests what this system lacks and the machine has. Call once the application is made.
void lendWhatTheSystemLacks();

/// Whether the tests run under Wine, where a stand-in may take the place of a part of Windows.
bool isUnderWine();

/// The path by which the machine's own programs (Python's readers) reach the file: under Wine, its Linux path.
QString hostPath(const QString& path);

struct HostRun {
    int exitCode = -1;  ///< -1 when it did not end in time
    QByteArray output;
    QByteArray errors;
};

/// Runs one of the machine's own programs (given by its Linux path) and waits for it to end. Under Wine, which does
/// not see a Linux program end, what it prints and its status come back through files.
HostRun runHostProgram(const QString& program, const QStringList& arguments, int seconds);

}  // namespace qm
