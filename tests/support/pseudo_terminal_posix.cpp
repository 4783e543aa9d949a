/*
 * Opens a raw pseudo-terminal whose far end the test reads and writes, while the application opens
 * the near end by its path. send() also runs on the thread that keepSending() starts, so that
 * thread must end before the handles close.
 */
#include "support/pseudo_terminal.h"

#include <fcntl.h>
#include <poll.h>
#include <pty.h>
#include <unistd.h>

#include <QFile>

#include <array>
#include <stdexcept>

namespace qm {

struct PseudoTerminal::Ends {
    int farEnd = -1;
    int nearEnd = -1;
};

PseudoTerminal::PseudoTerminal() : ends_(std::make_unique<Ends>()) {
    // Raw mode passes bytes unchanged: no echo, no translated line ends, no control bytes taken as
    // signals.
    termios raw{};
    cfmakeraw(&raw);
    std::array<char, 64> name{};
    // The near end stays open here too, so that the line is not hung up whenever the application closes it.
    if (openpty(&ends_->farEnd, &ends_->nearEnd, name.data(), &raw, nullptr) != 0)
        throw std::runtime_error("no pseudo-terminal");
    // Otherwise a write would block once the application stops reading and the buffer fills.
    fcntl(ends_->farEnd, F_SETFL, O_NONBLOCK);
    path_ = QFile::decodeName(name.data());
}

PseudoTerminal::~PseudoTerminal() {
    // Assigning an empty jthread stops and joins the old one, which would otherwise go on writing
    // to a closed descriptor.
    sender_ = {};
    close(ends_->nearEnd);
    close(ends_->farEnd);
}

void PseudoTerminal::plugInto(const QString& programFolder, int number) const {
    if (!QFile::link(path_, programFolder + QStringLiteral("/COM%1").arg(number)))
        throw std::runtime_error("the port is taken");
}

void PseudoTerminal::send(const QByteArray& bytes) const {
    // As on a real line, what nobody reads is lost.
    [[maybe_unused]] const auto written = write(ends_->farEnd, bytes.constData(), bytes.size());
}

void PseudoTerminal::keepSending(const QByteArray& bytes) {
    sender_ = {};
    sender_ = std::jthread([this, bytes](const std::stop_token& stop) {
        for (; !stop.stop_requested(); std::this_thread::sleep_for(std::chrono::milliseconds(5))) send(bytes);
    });
}

QByteArray PseudoTerminal::received() const {
    constexpr int quietMilliseconds = 20;
    QByteArray bytes;
    std::array<char, 1024> piece{};
    // The 20 ms start anew with each piece, so this returns only once the line has been quiet that
    // long.
    for (pollfd line{ends_->farEnd, POLLIN, 0}; poll(&line, 1, quietMilliseconds) > 0;) {
        const auto count = read(ends_->farEnd, piece.data(), piece.size());
        if (count <= 0) break;
        bytes.append(piece.data(), count);
    }
    return bytes;
}

}  // namespace qm
