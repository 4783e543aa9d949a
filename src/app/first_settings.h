#pragma once

#include "app/installer.h"

namespace qm {

/// Gives the installer's context the folder's settings, or those of a new installation, and their search path.
void loadSettings(Installer& installer);

/// The last step, since the settings file is what marks a folder as an installation.
void addSettingsFile(Installer& installer);

}  // namespace qm
