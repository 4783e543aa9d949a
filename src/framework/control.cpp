/*
 * Ties an input widget to one field of a cursor and to the edit state of its screen. Values reach
 * the widget through refresh and display, and go back through storeChange, which writes the field
 * before onChange runs. followEditState locks or opens the widget, and an event filter holds back
 * input while it is shut. Without a cursor, the widget keeps a value of its own.
 */
#include "framework/control.h"

#include <QKeyEvent>
#include <QWidget>

#include "framework/screen_base.h"

namespace qm {
namespace {

/// Keeps the user's input from a widget and its parts for as long as it lives.
class InputBlocker : public QObject {
public:
    explicit InputBlocker(QWidget& widget) : QObject(&widget) {
        widget.installEventFilter(this);
        // Covers the parts that exist at this moment; one created later gets no filter until
        // followEditState runs again with the control shut.
        for (QWidget* part : widget.findChildren<QWidget*>()) part->installEventFilter(this);
    }

    bool eventFilter(QObject*, QEvent* event) override {
        if (!event->isInputEvent()) return false;
        event->ignore();  // so that it goes on to the screen
        return true;
    }
};

}  // namespace

Context& Control::context() const {
    return form_.context();
}

InputControl::InputControl(stdforms& form, QWidget& widget, QStringView name) : Control(form), widget_(widget) {
    widget.setObjectName(name.toString());
}

void InputControl::bind(Cursor& cursor, QStringView field) {
    field_ = cursor.field(field).name;
    cursor_ = &cursor;
    refresh();
}

const Field* InputControl::boundField() const {
    return cursor_ ? &cursor_->field(field_) : nullptr;
}

void InputControl::setValue(const Value& value) {
    if (!cursor_) return display(value);
    cursor_->set(field_, value);
    // Reads the field back, so that the widget shows what the cursor holds.
    refresh();
}

bool InputControl::takesInput() const {
    return form().isEditing();
}

void InputControl::refresh() {
    if (cursor_) display(cursor_->get(field_));
}

void InputControl::followEditState() {
    const bool open = takesInput();
    setLocked(widget_, !open);
    setOpen(open);
    // The screen keeps the focus, so that its keys still work.
    if (const QWidget* focused = form().focusWidget(); !open && focused && widget_.isAncestorOf(focused))
        form().setFocus();
}

void InputControl::setOpen(bool open) {
    widget_.setFocusPolicy(open ? Qt::StrongFocus : Qt::NoFocus);
    // Destroying the old blocker also takes its filters off, and the QPointer turns null, so
    // repeated calls do not pile blockers up.
    delete inputBlocker_;
    if (!open) inputBlocker_ = new InputBlocker(widget_);
}

void InputControl::storeChange() {
    guarded(context(), [this] {
        if (cursor_) cursor_->set(field_, value());
        if (onChange) onChange();
    });
}

bool InputControl::handleCommonKey(QKeyEvent& event) {
    if (!isEnterKey(event)) return form().handleFunctionKey(event.key());
    form().focusNextField();
    return true;
}

bool isEnterKey(const QKeyEvent& event) {
    return event.key() == Qt::Key_Return || event.key() == Qt::Key_Enter;
}

bool isOnlyAway(const QFocusEvent& event) {
    return event.reason() == Qt::ActiveWindowFocusReason || event.reason() == Qt::PopupFocusReason;
}

}  // namespace qm
