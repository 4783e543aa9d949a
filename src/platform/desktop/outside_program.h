#pragma once

// Starting other programs: found along PATH and given an argument list, never through a shell.

#include <QStringList>

#include <optional>
#include <vector>

#include "platform/values/text.h"

namespace qm::desktop {

struct Command {
    QString program;
    QStringList arguments;
};

/// The first of the commands whose program is installed, with the program's whole path.
std::optional<Command> firstInstalled(const std::vector<Command>& choices);

/// The same, but throws Error, naming the `job` and the programs that would do it, when there is none.
Command requireInstalled(const Text& job, const std::vector<Command>& choices);

/// Lets the program run on by itself. Throws FileError when it cannot be started.
void start(const Command& command, const QString& workingFolder = {});

/// Waits for the program and gives what it printed, in English. Throws FileError, with what the program had to say,
/// when it fails or takes longer than that.
QString run(const Command& command, int seconds);

}  // namespace qm::desktop
