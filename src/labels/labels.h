#pragma once

#include "core/context.h"

namespace qm {

/// Makes the label dialogs, print lists, format viewers and the scale reader reachable by name.
void addLabels(Context& context);

}  // namespace qm
