#include "support/system_gaps.h"

namespace qm {

/// Linux has all that the tests need.
void leaveOutWhatTheSystemLacks() {}

void lendWhatTheSystemLacks() {}

}  // namespace qm
