#include "platform/desktop/serial_device.h"

#include <QFile>

#include "platform/values/text.h"

namespace qm {
namespace {

/// Linux lists ttyS devices whether or not the machine has them; a missing one has the type 0.
bool isRealPort(const QString& name) {
    QFile type(u"/sys/class/tty/%1/type"_s.arg(name));
    return type.open(QIODevice::ReadOnly) && type.readAll().trimmed() != "0";
}

}  // namespace

QString serialDevice(int number) {
    const QString builtIn = u"ttyS%1"_s.arg(number - 1);
    return u"/dev/"_s + (isRealPort(builtIn) ? builtIn : u"ttyUSB%1"_s.arg(number - 1));
}

}  // namespace qm
