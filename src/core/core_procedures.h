#pragma once

#include "core/context.h"

namespace qm {

/// Makes the procedures of the global library `qmsub` callable by name.
void addCoreProcedures(Context& context);

}  // namespace qm
