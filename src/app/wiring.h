#pragma once

#include "core/context.h"

namespace qm {

/// Makes every procedure and form of the application reachable by its name.
void wireApplication(Context& context);

}  // namespace qm
