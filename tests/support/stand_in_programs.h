#pragma once

#include "support/testing.h"

namespace qm {

/// While it lives, the only programs along PATH are the scripts added to it, and the user's home and settings
/// folders are scratch ones: no test touches the real desktop.
class StandInPrograms {
public:
    StandInPrograms();
    ~StandInPrograms();
    Q_DISABLE_COPY_MOVE(StandInPrograms)

    /// A program that notes its arguments and then runs the shell commands `script`.
    void add(const QString& name, const QByteArray& script = {}) const;

    /// The arguments of the program's latest run. Waits for a run that was not asked about yet.
    QStringList argumentsOf(const QString& name) const;

    QString home() const { return folder_.path(); }

private:
    ScratchFolder folder_;
    std::vector<std::pair<const char*, QByteArray>> replaced_;
};

}  // namespace qm
