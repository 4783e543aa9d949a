#pragma once

#include <memory>

#include "platform/programs/registry.h"
#include "platform/programs/variables.h"
#include "platform/values/error.h"

namespace qm {

class Paths;
class ProgramEngine;
class Workspace;

/// A program that does not compile, or that failed while it ran. Its text names the file and the line.
class ProgramError : public Error {
public:
    ProgramError(const QString& file, int line, const Text& problem);

    const QString& file() const { return file_; }
    int line() const { return line_; }

    /// What went wrong, without the place.
    const Text& problem() const { return problem_; }

private:
    QString file_;
    int line_;
    Text problem_;
};

/// What programs can see and do.
struct ProgramHost {
    Variables& variables;
    const Registry& procedures;
    const Registry& forms;
    const Paths& paths;
    std::function<Workspace&()> workspace;
    std::function<Language()> language;

    /// Gives up whatever else a failed program may have left open. May be empty.
    std::function<void()> afterFailure;
};

/// Runs the installation's JavaScript programs; docs/programs.md describes what they can use.
///
/// A program sees, by name and live, every variable and procedure of the host. When it fails it leaves no
/// transaction open and no table locked, and the tables that it opened are closed. Programs may run inside programs.
class ProgramRunner {
public:
    explicit ProgramRunner(ProgramHost host);
    ~ProgramRunner();
    Q_DISABLE_COPY_MOVE(ProgramRunner)

    /// `prg\NAME.js`: the program's path as the user is told it.
    static QString pathOf(const QString& name);

    /// The real path of the program of that name or path, in `prg` or along the search path.
    std::optional<QString> find(const QString& name) const;

    /// The same, but throws FileError when there is none.
    QString require(const QString& name) const;

    /// Runs the program of that name or path, which sees `arguments` as `args`, and gives what it returns.
    /// Throws FileError when it is missing and ProgramError when it fails.
    Value run(const QString& name, const Values& arguments = {});

    /// The same for a typed command.
    Value runCommand(const QString& source);

    /// Checks the program's syntax without running any of it. Throws as `run` does.
    void compile(const QString& name);

private:
    ProgramEngine& engine();

    ProgramHost host_;
    std::unique_ptr<ProgramEngine> engine_;  // made at the first use, to keep the start quick
};

/// Ends the application at once with that exit status, as a program's quit() does. Nothing is left to write: what was
/// committed is on disk, and the next reader undoes what was not.
[[noreturn]] void endApplicationNow(int status);

/// A program file's text: UTF-8, or Big5 when it is not that.
QString readProgram(const QString& path);

}  // namespace qm
