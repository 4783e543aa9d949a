/*
 * Asks Windows for the login name and whether the session is remote.
 */
#include <windows.h>
// Those that need its types:
#include <lmcons.h>

#include "platform/desktop/machine.h"

namespace qm::desktop {

QString userName() {
    wchar_t name[UNLEN + 1];
    DWORD size = UNLEN + 1;
    // On success the size includes the closing null.
    return GetUserNameW(name, &size) ? QString::fromWCharArray(name, int(size) - 1) : qEnvironmentVariable("USERNAME");
}

bool isRemoteDesktop() {
    return GetSystemMetrics(SM_REMOTESESSION) != 0;
}

}  // namespace qm::desktop
