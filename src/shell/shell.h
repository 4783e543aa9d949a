#pragma once

namespace qm {

class Context;

/// Adds the main menu, the settings forms and the manual viewer.
void addShell(Context& context);

}  // namespace qm
