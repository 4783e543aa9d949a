/*
 * Cuts the host name at its first dot: "desk3.shop.example" gives "desk3".
 */
#include "platform/desktop/machine.h"

#include <QSysInfo>

namespace qm::desktop {

QString machineName() {
    return QSysInfo::machineHostName().section(u'.', 0, 0);
}

}  // namespace qm::desktop
