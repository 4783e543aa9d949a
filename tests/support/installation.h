#pragma once

#include "support/recorded_window.h"
#include "support/workstation.h"

namespace qm {

/// A real installation with the samples, as `qmbrisk_setup` makes it, and a wired context as the main menu finds it.
/// For tests/app only: it needs the whole application.
struct Installation : Workstation {
    Installation();

    /// Runs the main program, with `work` in place of the main menu.
    RunEnd runWith(const std::function<void()>& work);

    RecordedWindow window;
};

class InstallationTest : public testing::Test, public Installation {};

}  // namespace qm
