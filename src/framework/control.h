#pragma once

#include <QPointer>

#include <functional>

#include "platform/data/cursor.h"

class QFocusEvent;
class QKeyEvent;
class QWidget;

namespace qm {

class Context;
class stdforms;

/// The second base of a widget that takes part in its screen's life. The screen finds such widgets among its
/// descendants and calls them in the order in which they stand there.
class Control {
public:
    explicit Control(stdforms& form) : form_(form) {}
    virtual ~Control() = default;
    Q_DISABLE_COPY_MOVE(Control)

    stdforms& form() const { return form_; }
    Context& context() const;

    /// Once, when the screen starts: its constructor has set the control's properties by then.
    virtual void initialize() {}

    /// Shows the data anew.
    virtual void refresh() {}

    /// At the start and after every change of `pcondflag`.
    virtual void followEditState() {}

    /// Whenever the screen becomes the active one while the login is on: hides what `puserright` denies.
    virtual void applyRights() {}

    /// Takes what has been entered and not stored yet. When that is refused it tells the user and gives false.
    virtual bool commit() { return true; }

private:
    stdforms& form_;
};

/// A control with a value, its own or that of a cursor's field. It takes input only while its screen is editing.
class InputControl : public Control {
public:
    /// From now on the control shows and edits that field of the cursor's current row.
    void bind(Cursor& cursor, QStringView field);

    /// What the control shows, also while it is still being typed.
    virtual Value value() const = 0;

    /// Also writes the bound field. Runs neither the control's checks nor `onChange`.
    void setValue(const Value& value);

    /// The edit-state gate.
    virtual bool takesInput() const;

    void refresh() override;
    void followEditState() override;

    /// Runs, guarded, when a value that the user entered has been stored.
    std::function<void()> onChange;

protected:
    /// Names `widget`, which is the control itself.
    InputControl(stdforms& form, QWidget& widget, QStringView name);

    virtual void display(const Value& value) = 0;

    /// Opens or shuts the gate. By default a shut control gets no focus, keys or clicks.
    virtual void setOpen(bool open);

    /// For a control whose every change counts at once: stores `value()` and runs `onChange`.
    void storeChange();

    /// Enter moves to the next field and the function keys go to the screen. False for any other key.
    bool handleCommonKey(QKeyEvent& event);

    Cursor* boundCursor() const { return cursor_; }

    /// Null when the control is not bound.
    const Field* boundField() const;

private:
    QWidget& widget_;
    QPointer<Cursor> cursor_;
    QString field_;
    QPointer<QObject> inputBlocker_;
};

/// Either of the two Enter keys.
bool isEnterKey(const QKeyEvent& event);

/// Whether the focus only goes to, or comes back from, another window or a menu. That does not leave a field.
bool isOnlyAway(const QFocusEvent& event);

}  // namespace qm
