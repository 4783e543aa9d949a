#pragma once

// The set-up's steps for what the label programs and dialogs need beside the programs themselves.

#include "app/installer.h"

namespace qm {

/// `lplabelg2`, `lplabelg2g`, `lplabelg3g` and `udf_lplabelg` in `rpt`.
void addLabelLayouts(Installer& installer);

/// `ingredient` and `userform`: the formats that the programs `plabelset45` and `plabelsetuf` print.
void addLabelFormatTables(Installer& installer);

}  // namespace qm
