#pragma once

namespace qm {

/// Leaves out the tests that need what this system lacks, and prints each with its reason, as GoogleTest prints a
/// skipped test (CTest counts them as skipped). They are left out, not skipped in their body, because their fixtures
/// already need what is lacking. Call after InitGoogleTest.
void leaveOutWhatTheSystemLacks();

/// Lends the tests what this system lacks and the machine has. Call once the application is made.
void lendWhatTheSystemLacks();

}  // namespace qm
