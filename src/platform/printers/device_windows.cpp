/*
 * Copies a file byte for byte to a port that Windows opens like a file. writeToDevice opens the
 * source before the port, so an unreadable file leaves the printer alone; it then writes chunk
 * after chunk and flushes at the end. When a step fails midway, the destructor still closes the
 * port, but the bytes already written stay with the printer.
 */
#include "platform/printers/device.h"

#include <windows.h>

#include <QDir>
#include <QFile>
#include <QRegularExpression>

#include "platform/printers/port.h"

namespace qm {
namespace {

constexpr DWORD patienceMs = 30'000;

/// A port such as COM1 or LPT1, or a file; a serial port gives up on a write that nothing takes for half a minute.
class Device {
public:
    explicit Device(QString path) : path_(std::move(path)) {
        // "COM10" becomes "\\.\COM10"; a name with a backslash or a colon is taken for a path and
        // gets no prefix.
        QString name = QDir::toNativeSeparators(path_);
        // COM10 and above, and the other devices, are reached only through the device namespace.
        if (!name.contains(u'\\') && !name.contains(u':')) name = u"\\\\.\\"_s + name;
        handle_ = CreateFileW(name.toStdWString().c_str(), GENERIC_WRITE, 0, nullptr, OPEN_EXISTING, 0, nullptr);
        if (handle_ == INVALID_HANDLE_VALUE) fail();
        // A serial port answers GetCommState and a plain file does not, so the call serves as the
        // test. The other timeouts stay 0, so the limit does not grow with the size of a write.
        if (DCB line{}; GetCommState(handle_, &line)) {
            COMMTIMEOUTS timeouts{};
            timeouts.WriteTotalTimeoutConstant = patienceMs;
            SetCommTimeouts(handle_, &timeouts);
        }
    }
    ~Device() { CloseHandle(handle_); }
    Q_DISABLE_COPY_MOVE(Device)

    void write(QByteArrayView bytes) {
        while (!bytes.isEmpty()) {
            // A serial write that runs out of time still succeeds: 3000 of 8192 bytes leave 5192
            // for the next round, and 0 means that nothing was taken.
            DWORD written = 0;
            if (!WriteFile(handle_, bytes.data(), DWORD(bytes.size()), &written, nullptr)) fail();
            if (written == 0)
                throw PrinterError(path_,
                                   {u"沒有回應, 請檢查紙張及連線; 部分標籤可能已印出",
                                    u"it does not respond; check its paper and cable. Some labels may be printed"});
            bytes = bytes.sliced(written);
        }
    }

    void finish() {
        // A device without a flush answers ERROR_INVALID_FUNCTION, which does not count as a
        // failure.
        if (!FlushFileBuffers(handle_) && GetLastError() != ERROR_INVALID_FUNCTION) fail();
    }

private:
    [[noreturn]] void fail() const {
        const QString reason = qt_error_string(int(GetLastError()));
        throw PrinterError(path_, Text(u"無法連線 (%1)", u"it cannot be reached (%1)").arg(reason));
    }

    QString path_;
    HANDLE handle_ = INVALID_HANDLE_VALUE;
};

}  // namespace

void writeToDevice(const QString& device, const QString& file) {
    constexpr qint64 chunkSize = 8192;
    QFile source(file);
    if (!source.open(QIODevice::ReadOnly)) throw FileError(file, source.errorString());
    Device printer(device);
    while (!source.atEnd()) {
        const QByteArray chunk = source.read(chunkSize);
        // No bytes before the end mean a failed read; going on would loop for ever.
        if (chunk.isEmpty()) throw FileError(file, source.errorString());
        printer.write(chunk);
    }
    printer.finish();
}

bool isPortName(const QString& name) {
    // com3 and LPT12 match; COM0 and "COM1:" do not.
    static const QRegularExpression portName(uR"(^(COM|LPT)[1-9]\d*$)"_s, QRegularExpression::CaseInsensitiveOption);
    return portName.match(name).hasMatch();
}

}  // namespace qm
