#pragma once

#include "core/context.h"

namespace qm {

/// Shows a message whose first letter chooses the box, and gives the answer, also in the caller's `nChoice`.
///
///   S information   W stop   X stop, OK or Cancel   Y Yes or No   Z Yes, No or Cancel   R Retry or Cancel
///   I Abort, Retry or Ignore   D a status window that waits for a key   C one that does not wait
Button msgbox(Context& context, const Text& message);

/// Shows `message` with an OK button under the plain title "訊息視窗", whatever the icon.
void notify(Context& context, MessageBox::Icon icon, const Text& message);

/// The guard at the edge of a user action: runs it, shows what it throws, and tells whether it got through.
/// Nothing may throw into Qt's event loop, so every handler that can fail runs inside one.
bool guarded(Context& context, const std::function<void()>& action);

inline const Text messageTitle{u"訊息視窗", u"Message window"};

}  // namespace qm
