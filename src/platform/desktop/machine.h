#pragma once

// Who and where this workstation is.

#include <QStringList>

namespace qm::desktop {

/// The computer's network name, without a domain.
QString machineName();

/// The name under which the user is logged in to the system.
QString userName();

/// Whether the desktop is shown on another computer: over RDP, X2Go, VNC or a forwarded X display.
bool isRemoteDesktop();

}  // namespace qm::desktop
