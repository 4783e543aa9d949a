/*
 * Finds programs along PATH and runs them with QProcess, either detached or waited for with a time
 * limit. Choices are tried in the caller's order, and the one found comes back with its whole
 * path, ready for either way of running. A detached program can report only a failed start; one
 * that is waited for also reports a timeout, a crash or an exit code other than 0.
 */
#include "platform/desktop/outside_program.h"

#include <QProcess>
#include <QStandardPaths>

#include "platform/values/error.h"

namespace qm::desktop {

std::optional<Command> firstInstalled(const std::vector<Command>& choices) {
    for (const Command& choice : choices)
        if (const QString path = QStandardPaths::findExecutable(choice.program); !path.isEmpty())
            return Command{path, choice.arguments};
    return std::nullopt;
}

Command requireInstalled(const Text& job, const std::vector<Command>& choices) {
    if (const auto command = firstInstalled(choices)) return *command;
    QStringList programs;
    for (const Command& choice : choices) programs << choice.program;
    throw Error(Text(u"這台電腦沒有安裝%1 (%2)", u"This computer has no %1 (%2)").arg(job, programs.join(u", ")));
}

void start(const Command& command, const QString& workingFolder) {
    QProcess process;
    process.setProgram(command.program);
    process.setArguments(command.arguments);
    process.setWorkingDirectory(workingFolder);
    // The program may outlive this one, so it gets null devices instead of streams tied to its
    // starter.
    process.setStandardInputFile(QProcess::nullDevice());
    process.setStandardOutputFile(QProcess::nullDevice());
    process.setStandardErrorFile(QProcess::nullDevice());
    if (!process.startDetached()) throw FileError(command.program, {u"無法啟動", u"cannot be started"});
}

QString run(const Command& command, int seconds) {
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    // LC_ALL outranks the other locale variables; the output is decoded as UTF-8 below.
    environment.insert(u"LC_ALL"_s, u"C.UTF-8"_s);
    QProcess process;
    process.setProcessEnvironment(environment);
    process.setStandardInputFile(QProcess::nullDevice());
    process.start(command.program, command.arguments);
    // Also false when the program could not be started, so errorString() serves both cases.
    if (!process.waitForFinished(seconds * 1000)) {
        // Taken before kill(), which would put a crash in place of the real error. The second wait
        // lets the process end before its QProcess is destroyed.
        const QString problem = process.errorString();
        process.kill();
        process.waitForFinished();
        throw FileError(command.program, problem);
    }
    // After a crash the exit code means nothing, so the exit status is asked first.
    if (process.exitStatus() != QProcess::NormalExit || process.exitCode() != 0)
        throw FileError(
            command.program,
            Text(u"執行失敗 %1", u"failed %1").arg(QString::fromUtf8(process.readAllStandardError()).simplified()));
    return QString::fromUtf8(process.readAllStandardOutput());
}

}  // namespace qm::desktop
