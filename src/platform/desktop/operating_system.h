#pragma once

#include <QString>

namespace qm::desktop {

struct OperatingSystem {
    QString windowsVersion;  ///< such as "Windows 6.01"; empty on any other system
    bool isWorkstation = true;
    bool is64Bit = true;
};

OperatingSystem thisOperatingSystem();

/// Such as "WIN7 (64-bit)", or "(Unknown) (64-bit)".
QString shortName(const OperatingSystem& system);

/// A data file that another package installs, by its path under /usr/share; on Windows the installer puts it beside
/// the program.
QString systemDataFile(const QString& path);

}  // namespace qm::desktop
