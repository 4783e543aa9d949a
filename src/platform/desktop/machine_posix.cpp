/*
 * Takes the login name from the account database and the signs of a remote session from
 * environment variables.
 */
#include "platform/desktop/machine.h"

#include <pwd.h>
#include <unistd.h>

#include <algorithm>
#include <array>

#include "platform/values/text.h"

namespace qm::desktop {

QString userName() {
    const passwd* account = getpwuid(geteuid());
    return account ? QString::fromLocal8Bit(account->pw_name) : qEnvironmentVariable("USER");
}

bool isRemoteDesktop() {
    constexpr std::array signs{"XRDP_SESSION", "X2GO_SESSION", "VNCDESKTOP", "CHROME_REMOTE_DESKTOP_SESSION"};
    // ":0" and "unix:0" count as local; "localhost:10.0", as SSH forwards a display, counts as
    // remote.
    const QString displayHost = qEnvironmentVariable("DISPLAY").section(u':', 0, 0);
    return !std::ranges::all_of(signs, qEnvironmentVariableIsEmpty) ||
           (!displayHost.isEmpty() && displayHost != u"unix");
}

}  // namespace qm::desktop
