#pragma once

#include <QString>

#include <optional>
#include <vector>

namespace qm {

/// A message box's buttons, numbered as `msgbox` answers them.
enum class Button { none, ok, cancel, abort, retry, ignore, yes, no };

struct MessageBox {
    enum class Icon { information, stop, question, exclamation, none };

    QString title;
    QString text;
    Icon icon = Icon::information;
    std::vector<Button> buttons{Button::ok};
    Button preselected = Button::none;  ///< none for the first
};

/// Where a status window stands: where notices stand, or at the cell of the main window where `msgbox` puts it.
enum class StatusPlace { notice, messageCell };

/// Where everything said to the user goes: to windows in the application, to a list in a test.
class Messages {
public:
    virtual ~Messages() = default;

    /// Shows the box and waits for the answer.
    virtual Button ask(const MessageBox& box) = 0;

    /// Shows the status window in place of any earlier one. It goes at the user's next key or click.
    virtual void showStatus(const QString& text, StatusPlace place = StatusPlace::notice) = 0;

    /// Shows the status window and waits for a key or a click; it stays until it is replaced or cleared.
    virtual void showStatusAndWait(const QString& text, StatusPlace place = StatusPlace::notice) = 0;
    virtual void clearStatus() = 0;

    virtual void bell() = 0;

    /// Lets the windows repaint during long work, without letting the user's input reach them.
    virtual void keepPainted() = 0;

    /// The next key (a Qt::Key) pressed during long work, which is how the user breaks off retries.
    virtual std::optional<int> takeKey() = 0;
};

}  // namespace qm
