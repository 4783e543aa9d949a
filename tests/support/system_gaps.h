#pragma once

namespace qm {

/// Skips the tests that need what this system lacks, each with its reason, before their fixture's SetUp runs (its
/// constructor does). Call after InitGoogleTest.
void leaveOutWhatTheSystemLacks();

/// Lends the tests what this system lacks and the machine has. Call once the application is made.
void lendWhatTheSystemLacks();

}  // namespace qm
