#pragma once

namespace qm {

/// Leaves out the tests that need what this system lacks, and prints each with its reason, as GoogleTest prints a
/// skipped test. Call after InitGoogleTest.
void leaveOutWhatTheSystemLacks();

}  // namespace qm
