#pragma once

#include "core/context.h"

namespace qm {

/// Makes Enter (key code 13) act as the Down arrow in the edit states new (1) and edit (3).
void appendkey(int keyCode, int editState);

/// Whether the variable that a dotted path begins with holds a live object.
bool isnullobj(const Context& context, const QString& path);

}  // namespace qm
