#pragma once

#include "core/context.h"

namespace qm {

enum class Samples { without, with };

/// Makes the context's program folder an installation in which everything works at once, or adds what an existing one
/// lacks. Gives what it added. The context must be wired.
QStringList setUpInstallation(Context& context, Samples samples);

}  // namespace qm
