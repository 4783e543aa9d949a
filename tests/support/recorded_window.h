#pragma once

#include "core/main_program.h"

namespace qm {

/// A main window that is never shown.
class RecordedWindow : public MainWindow {
public:
    int displayWidth() const override { return display.width(); }
    QSize dress(const Dress& dress) override { return (worn = dress)->size.value_or(display); }
    void undress() override { worn.reset(); }

    QSize display{1366, 768};
    std::optional<Dress> worn;
};

}  // namespace qm
