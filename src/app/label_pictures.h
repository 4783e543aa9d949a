#pragma once

#include "app/installer.h"

namespace qm {

/// The set-up's step for the format viewers' pictures in `jpg`, each printed by the label program that it shows.
void addLabelPictures(Installer& installer);

}  // namespace qm
