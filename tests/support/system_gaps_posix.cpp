/*
 * Passes paths through unchanged and runs programs directly, since the tests and the machine's
 * programs share one system here.
 */
#include "support/system_gaps.h"

#include <QProcess>

namespace qm {

/// Linux has all that the tests need.
void leaveOutWhatTheSystemLacks() {}

void lendWhatTheSystemLacks() {}

bool isUnderWine() {
    return false;
}

QString hostPath(const QString& path) {
    return path;
}

HostRun runHostProgram(const QString& program, const QStringList& arguments, int seconds) {
    QProcess process;
    process.start(program, arguments);
    // This is false too when the program could not be started; the caller then gets the default
    // exit code -1.
    if (!process.waitForFinished(seconds * 1000)) return {};
    return {process.exitCode(), process.readAllStandardOutput(), process.readAllStandardError()};
}

}  // namespace qm
