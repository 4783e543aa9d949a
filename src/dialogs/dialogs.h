#pragma once

namespace qm {

class Context;

/// Adds the shared input dialogs and their procedures.
void addDialogs(Context& context);

}  // namespace qm
