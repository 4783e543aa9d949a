#include "platform/desktop/serial_device.h"

#include "platform/values/text.h"

namespace qm {

/// Windows names built-in ports and USB adapters alike.
QString serialDevice(int number) {
    return u"COM%1"_s.arg(number);
}

}  // namespace qm
