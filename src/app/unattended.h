#pragma once

#include "core/messages.h"
#include "platform/values/error.h"

namespace qm {

/// Nobody is there to answer, so a question fails the work; progress is not worth telling.
class Unattended final : public Messages {
public:
    Button ask(const MessageBox& box) override { throw Error(box.text); }
    void showStatus(const QString&, StatusPlace) override {}
    void showStatusAndWait(const QString&, StatusPlace) override {}
    void clearStatus() override {}
    void bell() override {}
    void keepPainted() override {}
    std::optional<int> takeKey() override { return std::nullopt; }
};

}  // namespace qm
