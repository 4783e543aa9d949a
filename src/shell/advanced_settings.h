#pragma once

#include "framework/screen_base.h"

namespace qm {

/// The advanced settings' caption, which also names their manual.
inline const QString advancedSettingsCaption = u"進階系統參數設定"_s;

/// `advmark`, eight pages kept for advanced settings that are still to come. Its OK stores nothing.
class advmark : public stdforms {
    Q_OBJECT

public:
    explicit advmark(Context& context);

protected:
    /// Takes no position from the opener: the touch layout has its own place.
    void init(const Values& arguments) override;

private:
    void confirm();
};

}  // namespace qm
