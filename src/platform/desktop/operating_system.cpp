/*
 * Gathers what Qt tells of the running system into one record, and turns such a record into a
 * short name through a table searched from the top. The two halves depend on each other: the table
 * looks for pieces of the version text in the form that the first half writes.
 */
#include "platform/desktop/operating_system.h"

#include <QOperatingSystemVersion>
#include <QSysInfo>

#include <algorithm>

#include "platform/values/text.h"

namespace qm::desktop {
namespace {

struct Release {
    QStringView sign;  ///< what its version text contains
    QStringView name;
    // Set where a server of the same version must be passed over.
    bool onlyWorkstation = false;
};

/// The first that fits counts.
constexpr Release releases[] = {
    {u"6.02", u"WIN8", true}, {u"6.01", u"WIN7", true}, {u"6.01", u"WIN2008R2"}, {u"6.00", u"VISTA", true},
    {u"6.00", u"WIN2008"},    {u"5.02", u"WIN2003"},    {u"5.01", u"WINXP"},     {u"5.0", u"WIN2000"},
    {u"NT", u"WINNT"},        {u"4.0", u"WIN95"},       {u"3.9", u"WIN95"},      {u"4.1", u"WIN98"},
    {u"4.9", u"WINME"},       {u"3.", u"WIN31"},
};

}  // namespace

OperatingSystem thisOperatingSystem() {
    OperatingSystem system{.isWorkstation = !QSysInfo::productVersion().startsWith(u"Server"),
                           .is64Bit = QSysInfo::currentCpuArchitecture().contains(u"64")};
    // The minor version gets two digits, so 6.1 becomes "Windows 6.01" and meets the sign "6.01";
    // "Windows 6.1" would meet none.
    if (const auto version = QOperatingSystemVersion::current(); version.name() == u"Windows")
        system.windowsVersion = QString::asprintf("Windows %d.%02d", version.majorVersion(), version.minorVersion());
    return system;
}

QString shortName(const OperatingSystem& system) {
    const auto* release = std::ranges::find_if(releases, [&](const Release& candidate) {
        // With "Windows 6.01" a workstation stops at WIN7, while a server goes on to WIN2008R2. An
        // empty version contains none of the signs and ends as "(Unknown)".
        return system.windowsVersion.contains(candidate.sign) && (system.isWorkstation || !candidate.onlyWorkstation);
    });
    const QString name = release == std::end(releases) ? u"(Unknown)"_s : release->name.toString();
    return name + (system.is64Bit ? u" (64-bit)"_s : u" (32-bit)"_s);
}

}  // namespace qm::desktop
