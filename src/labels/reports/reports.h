#pragma once

#include "core/context.h"

namespace qm {

/// Makes the report runner, its preview and dialogs, and the Excel listing reachable by name.
void addReports(Context& context);

}  // namespace qm
