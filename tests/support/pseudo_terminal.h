#pragma once

#include <QByteArray>
#include <QString>

#include <thread>

namespace qm {

/// The device at the far end of a serial line: a scale or a customer display.
class PseudoTerminal {
public:
    PseudoTerminal();
    ~PseudoTerminal();
    Q_DISABLE_COPY_MOVE(PseudoTerminal)

    /// The port that the application opens.
    const QString& path() const { return path_; }

    /// Makes it port `number` of the installation in `programFolder`.
    void plugInto(const QString& programFolder, int number) const;

    void send(const QByteArray& bytes) const;

    /// Sends `bytes` over and over from now on, as a scale does, in place of what it repeated before.
    void keepSending(const QByteArray& bytes);

    /// What the application wrote since the last call.
    QByteArray received() const;

private:
    int farEnd_ = -1;
    int nearEnd_ = -1;
    QString path_;
    std::jthread sender_;
};

}  // namespace qm
