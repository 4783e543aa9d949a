#pragma once

namespace qm {

/// Skips the tests that need what this system lacks, each with its reason, before their fixture's SetUp runs (its
/// constructor does). Call after InitGoogleTest.
void leaveOutWhatTheSystemLacks();

}  // namespace qm
