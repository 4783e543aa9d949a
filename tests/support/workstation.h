#pragma once

#include <deque>

#include "core/context.h"
#include "support/testing.h"

namespace qm {

/// Records what is said and answers from a script.
class ScriptedMessages : public Messages {
public:
    Button ask(const MessageBox& box) override;
    void showStatus(const QString& text, StatusPlace /*place*/) override {
        statuses << text;
        statusShown = true;
    }
    void showStatusAndWait(const QString& text, StatusPlace place) override { showStatus(text, place); }
    void clearStatus() override { statusShown = false; }
    void bell() override { ++bells; }
    void keepPainted() override { ++paints; }
    std::optional<int> takeKey() override;

    /// The texts of the boxes shown since the last call.
    QStringList take();

    std::deque<Button> answers;  ///< for the boxes with several buttons; a question without one fails the test
    std::deque<int> keys;
    std::function<void()> whileBoxIsShown;

    std::vector<MessageBox> boxes;
    QStringList statuses;
    bool statusShown = false;  ///< whether the last status still stands
    int bells = 0;
    int paints = 0;  ///< how often long work let the windows repaint
};

/// A context over a scratch folder, with a clock that stands still, scripted answers, every mark '0'
/// and the globals that any start leaves.
struct Workstation {
    Workstation();

    /// A second workstation in the program folder of another.
    explicit Workstation(const QString& programFolder);

    ScratchFolder folder;
    ScriptedMessages messages;
    QDateTime now{QDate(2024, 1, 5), QTime(9, 41)};  ///< a Friday
    std::optional<int> endedWith;                    ///< the exit status that the application would have ended with
    Context context;
};

/// The fixture of most tests above the platform.
class WorkstationTest : public testing::Test, public Workstation {};

}  // namespace qm
