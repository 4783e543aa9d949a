#pragma once

#include <QLineEdit>

#include "core/messages.h"
#include "framework/control.h"
#include "framework/entry_format.h"

namespace qm {

/// The one-line box inside every text and code field.
///
/// Its type is that of the bound field or of the value last set: text at first, a number after `setValue(1)`, a date
/// after `setValue(QDate())`. What is typed is checked and stored when the box is left or the screen commits.
class TextBox : public QLineEdit, public InputControl {
    Q_OBJECT
    Q_PROPERTY(qm::Value value READ value WRITE setValue)
    Q_PROPERTY(QString inputMask READ inputMask WRITE setInputMask)

public:
    TextBox(stdforms& form, QStringView name);

    /// A text comes without its trailing blanks. While the typed text means nothing, the last value that did.
    Value value() const override;

    /// A picture such as "9999.99" or "!!!-999".
    void setInputMask(const QString& mask);
    QString inputMask() const { return mask_; }

    /// For an unbound text: the most Big5 bytes that it takes.
    void setMaxBytes(int bytes);

    /// Makes the box as wide as that many digits instead of letting it grow.
    void setColumns(int columns);

    /// Shows `shown` for every character.
    void setPassword(QChar shown = u'*');

    /// Keeps the box shut in every edit state, to show a value only.
    void setDisplayOnly(bool displayOnly = true);

    bool takesInput() const override;
    bool commit() override;

    /// The screen's own test of a value that is being stored: the reason for refusing it, or nothing.
    std::function<std::optional<Text>(const Value&)> valid;

    // These run guarded, and only while the box takes input. Assigning one replaces what the field does itself.
    std::function<void()> onDoubleClick;
    std::function<void()> onEnter;  ///< Enter has stored the value; by default the focus moves on
    std::function<void()> onFocus;

    bool offersKeyboard = true;  ///< names itself in `pobjname` when it gets the focus
    /// Selects an empty value on entry, so that the first key typed replaces it. A box told not to shows no
    /// selection on entry at all, however it was reached.
    bool selectsOnEntry = true;
    MessageBox::Icon refusalIcon = MessageBox::Icon::stop;  ///< of the box that says why a value is refused
    bool strictDate = false;

Q_SIGNALS:
    void focusChanged(bool hasFocus);

protected:
    /// Why a value is being taken.
    enum class Occasion { leaving, committing };

    /// Whether to run `check` although the text is as it was shown.
    virtual bool checksUnchanged(Occasion) const { return false; }

    /// The reason for refusing `value`, or nothing.
    virtual std::optional<Text> check(const Value& value);

    virtual EntryFormat format() const;
    void runHandler(const std::function<void()>& handler);

    void display(const Value& value) override;
    void setOpen(bool open) override;

    bool focusNextPrevChild(bool next) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;

private:
    std::optional<Text> take(Occasion occasion);
    bool takeOrRefuse(Occasion occasion);
    void refuse(const Text& reason);

    Value value_ = QString();
    QString shown_;  // the text of `value_`: any other text is still to be stored
    QString mask_;
    int maxBytes_ = 0;
    bool displayOnly_ = false;
    bool displaying_ = false;
    bool justEntered_ = false;  // by a click, which must not undo the selection made on entry
    bool entered_ = false;      // and not left since, unless for a dialog or a menu
    bool taken_ = false;        // by the key that is moving the focus on
};

}  // namespace qm
