#include "platform/printers/device.h"

#include <fcntl.h>
#include <poll.h>
#include <termios.h>
#include <unistd.h>

#include <QFile>

#include <cerrno>

#include "platform/printers/port.h"

namespace qm {
namespace {

/// Opened without blocking, so that a printer that is out of paper cannot hang the application.
class Device {
public:
    explicit Device(QString path)
        : path_(std::move(path)),
          handle_(::open(QFile::encodeName(path_).constData(), O_WRONLY | O_NOCTTY | O_NONBLOCK | O_CLOEXEC)) {
        if (handle_ < 0) fail();
        // A serial port would otherwise turn each line feed of a picture into two bytes.
        if (termios line{}; ::tcgetattr(handle_, &line) == 0) {
            line.c_oflag &= ~tcflag_t{OPOST};
            ::tcsetattr(handle_, TCSANOW, &line);
        }
    }
    ~Device() { ::close(handle_); }
    Q_DISABLE_COPY_MOVE(Device)

    void write(QByteArrayView bytes) {
        while (!bytes.isEmpty()) {
            waitForRoom();
            const ssize_t written = ::write(handle_, bytes.data(), bytes.size());
            if (written < 0 && errno != EAGAIN && errno != EINTR) fail();
            if (written > 0) bytes = bytes.sliced(written);
        }
    }

    void waitForRoom() const {
        constexpr int patienceMs = 30'000;
        pollfd watched{handle_, POLLOUT, 0};
        if (::poll(&watched, 1, patienceMs) == 0 || (watched.revents & POLLERR) != 0)
            throw PrinterError(path_, {u"沒有回應, 請檢查紙張及連線; 部分標籤可能已印出",
                                       u"it does not respond; check its paper and cable. Some labels may be printed"});
    }

private:
    [[noreturn]] void fail() const {
        const QString reason = qt_error_string(errno);
        throw PrinterError(path_, Text(u"無法連線 (%1)", u"it cannot be reached (%1)").arg(reason));
    }

    QString path_;
    int handle_;
};

}  // namespace

void writeToDevice(const QString& device, const QString& file) {
    constexpr qint64 chunkSize = 8192;
    QFile source(file);
    if (!source.open(QIODevice::ReadOnly)) throw FileError(file, source.errorString());
    Device printer(device);
    while (!source.atEnd()) {
        const QByteArray chunk = source.read(chunkSize);
        if (chunk.isEmpty()) throw FileError(file, source.errorString());
        printer.write(chunk);
    }
    printer.waitForRoom();  // closing a USB printer drops what it has not taken yet
}

bool isPortName(const QString&) {
    return false;
}

}  // namespace qm
