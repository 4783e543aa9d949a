/*
 * Carries an entry from keystroke to stored value. `display` writes a value into the box and
 * remembers the resulting text in `shown_`; while the two agree, nothing is pending and `value_`
 * stands. Typing is filtered by a validator built on `format()`. Tab, Enter, a lost focus and
 * `commit` then lead to `take`, which parses, checks and stores the text or returns a reason for
 * refusal. Flags record how the focus came and went, so that one departure is not handled twice.
 */
#include "framework/text_box.h"

#include <QKeyEvent>
#include <QScopedValueRollback>
#include <QTabWidget>
#include <QValidator>

#include "framework/edit_popup.h"
#include "framework/screen_base.h"
#include "platform/values/error.h"

namespace qm {
namespace {

// Lets a plain function decide on edits. There is no intermediate state: what the rule rejects,
// the line edit undoes, so a rule has to admit half-typed text as well.
class Admission : public QValidator {
public:
    using Rule = std::function<bool(QString& text, int& caret)>;

    Admission(Rule rule, QObject* parent) : QValidator(parent), rule_(std::move(rule)) {}
    State validate(QString& text, int& caret) const override { return rule_(text, caret) ? Acceptable : Invalid; }

private:
    Rule rule_;
};

}  // namespace

TextBox::TextBox(stdforms& form, QStringView name) : QLineEdit(&form), InputControl(form, *this, name) {
    setValidator(new Admission(
        [this](QString& text, int& caret) {
            // A stored value may not fit the typing rules, so text that comes from `display`
            // passes untouched. The flag is needed besides the comparison because `shown_` still
            // holds the old text while `display` is setting the new one.
            if (displaying_ || text == shown_) return true;
            const bool admitted = format().admit(text, caret);
            caret = std::min<int>(caret, text.size());
            return admitted;
        },
        this));
    // Any box gives way to its neighbours rather than pushing the screen beyond the display.
    setMinimumWidth(touchSize);
}

EntryFormat TextBox::format() const {
    const Field* field = boundField();
    // A bound field decides the format; without one, the type of the current value does. A byte
    // limit above 0 then replaces the width for text, while 0 leaves it alone.
    EntryFormat format = field ? EntryFormat::of(*field) : EntryFormat{.type = value_.type()};
    if (format.type == Value::Type::text && maxBytes_ > 0) format.width = maxBytes_;
    format.mask = mask_;
    format.dateFormat = context().dateFormat();
    format.strictDate = strictDate;
    return format;
}

Value TextBox::value() const {
    // Returning the stored value instead of parsing the text again keeps whatever its shown form
    // leaves out.
    if (text() == shown_) return value_;
    if (value_.isText()) return trimRight(text());
    try {
        return format().read(text());
    } catch (const ValueError&) {
        return value_;  // the user is told when the box is left
    }
}

void TextBox::display(const Value& value) {
    // Taken before `value_` is replaced: an unbound box that is given null keeps its present type,
    // so a numeric box stays numeric when cleared.
    const Value::Type type = format().type;
    // A single blank is what a range over an empty table starts with, and programs tell it from an empty box.
    const bool blankAlone = value.isText() && value.text() == u" ";
    value_ = value.isNull() ? Value::emptyOf(type) : value.isText() && !blankAlone ? trimRight(value.text()) : value;
    setAlignment(Qt::AlignVCenter | (value_.isNumber() ? Qt::AlignRight : Qt::AlignLeft));
    // A field without a value shows as the start chose; a box that is only cleared shows nothing.
    const QString shown = blankAlone        ? value.text()
                          : !value.isNull() ? format().show(value_)
                          : boundCursor()   ? context().nullText()
                                            : QString();
    if (shown != text()) {
        const QScopedValueRollback displaying(displaying_, true);
        setText(shown);
        if (!hasFocus()) setCursorPosition(0);  // a long text shows its beginning
    }
    // From here on the box counts as unchanged, and `take` has nothing to store until the text
    // differs.
    shown_ = text();
}

void TextBox::setInputMask(const QString& mask) {
    mask_ = mask;
    // Redrawing from the stored value also drops typed text that has not been stored yet.
    display(value_);
}

void TextBox::setMaxBytes(int bytes) {
    maxBytes_ = bytes;
}

void TextBox::setColumns(int columns) {
    setFixedWidth(std::max(touchSize, fontMetrics().horizontalAdvance(u'0') * columns + 2 * margin));
}

void TextBox::setPassword(QChar shown) {
    setEchoMode(Password);
    ensurePolished();  // or the box would not hear of its new style
    setStyleSheet(u"QLineEdit { lineedit-password-character: %1; }"_s.arg(static_cast<int>(shown.unicode())));
}

void TextBox::setDisplayOnly(bool displayOnly) {
    displayOnly_ = displayOnly;
    followEditState();
}

bool TextBox::takesInput() const {
    return !displayOnly_ && InputControl::takesInput();
}

void TextBox::setOpen(bool open) {
    setFocusPolicy(open ? Qt::StrongFocus : Qt::NoFocus);
    setReadOnly(!open);
}

std::optional<Text> TextBox::check(const Value& value) {
    return valid ? valid(value) : std::nullopt;
}

std::optional<Text> TextBox::take(Occasion occasion) {
    const bool changed = text() != shown_;
    // Nothing returned means accepted or nothing to do. Unchanged text is skipped unless the box
    // is open and a subclass asks for the check on this occasion.
    if (!changed && !(takesInput() && checksUnchanged(occasion))) return std::nullopt;
    try {
        const Value entered = changed ? format().read(text()) : value_;
        // The check comes before `setValue`, so a refused entry stays in the box for correction
        // while `value_` keeps the last accepted value.
        if (std::optional<Text> refusal = check(entered)) return refusal;
        if (changed) setValue(entered);
    } catch (const Error& error) {
        return error.text();
    }
    // Runs once the new value is stored, and outside the `try`, so that an error in the handler
    // does not turn into a refusal of the entry.
    if (changed && onChange) guarded(context(), onChange);
    return std::nullopt;
}

void TextBox::refuse(const Text& reason) {
    // Brings the page holding this box to the front in every enclosing tab widget, nested ones
    // included; a box on a hidden page could not show its focus.
    for (QWidget* outer = parentWidget(); outer; outer = outer->parentWidget())
        if (auto* pages = qobject_cast<QTabWidget*>(outer))
            for (int page = 0; page < pages->count(); ++page)
                if (pages->widget(page)->isAncestorOf(this)) pages->setCurrentIndex(page);
    setFocus();
    notify(context(), refusalIcon, reason);
    selectAll();
}

bool TextBox::takeOrRefuse(Occasion occasion) {
    const std::optional<Text> refusal = take(occasion);
    if (refusal) refuse(*refusal);
    return !refusal;
}

bool TextBox::commit() {
    return takeOrRefuse(Occasion::committing);
}

void TextBox::runHandler(const std::function<void()>& handler) {
    if (handler && takesInput()) guarded(context(), handler);
}

bool TextBox::focusNextPrevChild(bool next) {
    // Returning true tells Qt that the Tab key has been dealt with, so the focus stays here after
    // a refusal.
    if (!takeOrRefuse(Occasion::leaving)) return true;
    // The entry is already stored, so `focusOutEvent` must not take it a second time during the
    // move.
    const QScopedValueRollback taken(taken_, true);
    return QLineEdit::focusNextPrevChild(next);
}

void TextBox::focusInEvent(QFocusEvent* event) {
    // Must run first: Qt selects the whole text when Tab brings the focus, and the lines below may
    // undo that.
    QLineEdit::focusInEvent(event);
    // Coming back from a dialog or a menu is not a new entry, so the selection stays and `onFocus`
    // does not run again.
    if (std::exchange(entered_, true) && isOnlyAway(*event)) return;
    // A box that takes no typing has nothing to replace, so it shows its text plainly however it was reached.
    if (isReadOnly() || !selectsOnEntry)
        deselect();
    else if (value().isEmpty())
        selectAll();
    justEntered_ = event->reason() == Qt::MouseFocusReason && hasSelectedText();
    if (offersKeyboard) form().offerKeyboardTo(*this);
    Q_EMIT focusChanged(true);
    runHandler(onFocus);
}

void TextBox::focusOutEvent(QFocusEvent* event) {
    QLineEdit::focusOutEvent(event);
    entered_ = isOnlyAway(*event);
    if (entered_) return;
    Q_EMIT focusChanged(false);
    if (taken_ || !takesInput() || form().isReleased()) return;
    // When code moves the focus, as a refusal does, a box that was not typed in lets it go.
    if (event->reason() == Qt::OtherFocusReason && !(isModified() && text() != shown_)) return;
    // No message may open in the middle of a change of focus.
    if (const std::optional<Text> refusal = take(Occasion::leaving)) {
        // Once unmodified, the box lets code move the focus away without repeating the refusal.
        // The text still differs from `shown_`, so the next Tab, Enter or `commit` checks it
        // again.
        setModified(false);
        const auto tell = [this, reason = *refusal] {
            if (takesInput() && !form().isReleased()) refuse(reason);
        };
        // The call waits in the event queue and is dropped if the box is destroyed first. The
        // state is tested again inside, since the screen may have closed the box by then.
        QMetaObject::invokeMethod(this, tell, Qt::QueuedConnection);
    }
}

void TextBox::keyPressEvent(QKeyEvent* event) {
    if (!isEnterKey(*event)) return QLineEdit::keyPressEvent(event);
    if (!takeOrRefuse(Occasion::leaving)) return;
    const QScopedValueRollback taken(taken_, true);
    // Emitted by hand because Enter does not reach the base class, which would otherwise raise it.
    Q_EMIT returnPressed();
    // An assigned handler replaces the move to the next field, even when the box is shut and the
    // handler is therefore skipped.
    if (onEnter) return runHandler(onEnter);
    form().focusNextField();
}

void TextBox::mousePressEvent(QMouseEvent* event) {
    if (std::exchange(justEntered_, false)) return;
    if (takesInput()) QLineEdit::mousePressEvent(event);
}

void TextBox::mouseDoubleClickEvent(QMouseEvent* event) {
    if (!takesInput()) return;
    QLineEdit::mouseDoubleClickEvent(event);
    if (event->button() == Qt::LeftButton) runHandler(onDoubleClick);
}

void TextBox::contextMenuEvent(QContextMenuEvent* event) {
    showEditPopup(context(), *this, event->globalPos());
}

}  // namespace qm
