#pragma once

#include <QByteArray>
#include <QString>

#include <memory>
#include <thread>

namespace qm {

/// The device at the far end of a serial line: a scale or a customer display. On Linux it is a pseudo-terminal, whose
/// slave the application opens; under Wine, which has none, one of the pairs of COM ports that
/// scripts/serial-pairs.py joins back to back.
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
    struct Ends;  ///< the system's handles of the line's two ends
    std::unique_ptr<Ends> ends_;
    QString path_;
    std::jthread sender_;
};

}  // namespace qm
