#include "platform/printers/port.h"

#include <QDir>
#include <QRegularExpression>
#include <QTemporaryFile>

#include "platform/printers/device.h"
#include "platform/printers/print_queue.h"
#include "platform/values/files.h"
#include "platform/values/paths.h"

namespace qm {
namespace {

const Text notFound{u"找不到這台印表機, 請檢查電源、連線及「條碼列印機安裝名稱」的設定",
                    u"it cannot be found; check its power, its cable and its name in the settings"};

/// Whether the path is one of the names that the system gives a printer's port, there or not: /dev/usb/lp0, /dev/lp0,
/// /dev/ttyS0, /dev/ttyUSB0 and /dev/ttyACM0. Any other path under /dev that is no device is a file like any other, so
/// that an installation in /dev/shm prints to its files.
bool isPrinterDeviceName(const QString& path) {
    static const QRegularExpression deviceName(uR"(^/dev/(usb/lp|lp|ttyS|ttyUSB|ttyACM)\d+$)"_s);
    return deviceName.match(path).hasMatch();
}

Port portAt(const QString& name, const Paths& paths) {
    const QFileInfo place(paths.resolve(name));
    if (place.exists() && !place.isFile() && !place.isDir()) return {Port::Kind::device, place.filePath()};
    // An unplugged printer's device is gone, and a file in its place would swallow the labels.
    if (place.isDir() || !place.dir().exists() || isPrinterDeviceName(place.filePath()))
        throw PrinterError(name, notFound);
    return {sameName(place.suffix(), u"pdf") ? Port::Kind::pdf : Port::Kind::file, place.filePath()};
}

QString newTemporaryPdf() {
    QTemporaryFile file(QDir::temp().filePath(u"labels-XXXXXX.pdf"_s));
    file.setAutoRemove(false);
    if (!file.open()) throw FileError(QDir::tempPath(), file.errorString());
    return file.fileName();
}

}  // namespace

Port findPort(const QString& printerName, const Paths& paths) {
    static const QRegularExpression plainlyPath(uR"([/\\]|\.(pdf|prn)$)"_s, QRegularExpression::CaseInsensitiveOption);
    static const QRegularExpression extension(uR"(\.[A-Za-z]{2,4}$)"_s);
    const QString name = trim(printerName);
    if (name.contains(plainlyPath)) return portAt(name, paths);
    if (const std::optional<QString> queue = findQueue(name)) return {Port::Kind::queue, *queue};
    if (isPortName(name)) return {Port::Kind::device, name};
    if (name.isEmpty()) return {Port::Kind::shownPdf, {}};
    if (name.contains(extension)) return portAt(name, paths);
    throw PrinterError(name, notFound);
}

QString deliver(const Port& port, const QString& spooled, std::optional<Size> paper) {
    QString target = port.kind == Port::Kind::shownPdf ? newTemporaryPdf() : port.name;
    if (port.kind == Port::Kind::queue)
        submitToQueue(target, spooled, paper);
    else if (port.kind == Port::Kind::device)
        writeToDevice(target, spooled);
    else
        copyFile(spooled, target);
    return target;
}

}  // namespace qm
