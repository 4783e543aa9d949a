#pragma once

#include "platform/xbase/session.h"

namespace qm::xbase {

/// While it lives nobody saves to any table of a folder, and no save there is half done, so that a plain copy of the
/// files is a sound backup. Reading goes on. Others' saves wait as long as their patience lasts.
class FolderHold {
public:
    /// Waits for the transactions under way, also those of this process, and finishes any save that a crash cut off.
    /// Throws InUseError when the patience runs out. A damaged table is no obstacle.
    explicit FolderHold(const QString& folder, Session::Options options = {});

private:
    std::vector<std::unique_ptr<File>> tables_;
};

}  // namespace qm::xbase
