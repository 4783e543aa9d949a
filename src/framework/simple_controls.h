#pragma once

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QListWidget>
#include <QSpinBox>
#include <QTabWidget>

#include "framework/control.h"
#include "framework/look.h"

class QButtonGroup;
class QRadioButton;
class QVBoxLayout;

namespace qm {

/// A label. Its text is never read as markup. A screen that gives it a click connects to `clicked`, which a program's
/// `click()` raises as a touch does.
class slabel : public QLabel {
    Q_OBJECT

public:
    static inline const Text defaultCaption{u"欄位說明", u"Field"};

    slabel(stdforms& form, QStringView name, const Text& caption = defaultCaption, Role role = Role::plain);

public Q_SLOTS:
    void click();

Q_SIGNALS:
    void clicked();
    void doubleClicked();

protected:
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
};

/// A drop-down list. Its value is the chosen entry's text, empty for none; a number set chooses by place, from 1.
class combo : public QComboBox, public InputControl {
    Q_OBJECT
    Q_PROPERTY(qm::Value value READ value WRITE setValue)

public:
    combo(stdforms& form, QStringView name, const QStringList& entries = {});
    Value value() const override;

protected:
    void display(const Value& value) override;
    void keyPressEvent(QKeyEvent* event) override;
};

/// A check box. Its value is logical, or 0 and 1 when it is bound to a number.
class chkbox : public QCheckBox, public InputControl {
    Q_OBJECT
    Q_PROPERTY(qm::Value value READ value WRITE setValue)

public:
    chkbox(stdforms& form, QStringView name, const Text& caption = {u"說明", u"Caption"});
    Value value() const override;

protected:
    void display(const Value& value) override;
    void keyPressEvent(QKeyEvent* event) override;
};

/// A group of the options `Option1`, `Option2` ... Its value is the chosen one's number, 1 at first and 0 for none.
class opkey : public QWidget, public InputControl {
    Q_OBJECT
    Q_PROPERTY(qm::Value value READ value WRITE setValue)

public:
    /// The options stand in rows of `columns`; 0 puts them all in one.
    opkey(stdforms& form, QStringView name, const std::vector<Text>& captions = {u"Option1", u"Option2"},
          int columns = 0);

    Value value() const override;
    QAbstractButton* option(int number) const;

protected:
    void display(const Value& value) override;
    void setOpen(bool open) override;
    void focusInEvent(QFocusEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    QButtonGroup* options_;
};

/// A whole number between a minus and a plus button.
class spin : public QSpinBox, public InputControl {
    Q_OBJECT
    Q_PROPERTY(qm::Value value READ value WRITE setValue)

public:
    spin(stdforms& form, QStringView name, int lowest = 0, int highest = 99);

    Value value() const override;
    using InputControl::setValue;

    /// Where the buttons are to stop before the highest number that may be typed.
    void setHighestStep(int highest) { highestStep_ = highest; }

    void stepBy(int steps) override;

protected:
    void display(const Value& value) override;
    StepEnabled stepEnabled() const override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    std::optional<int> highestStep_;
};

/// A frame of the pages `Page1`, `Page2` ... A page that comes to the front is refreshed.
class stdpage : public QTabWidget {
    Q_OBJECT

public:
    stdpage(stdforms& form, QStringView name, const std::vector<Text>& captions = {u"Page1", u"Page2"});

    /// The layout of that page, counted from 1.
    QVBoxLayout& page(int number) const;
};

/// A list box, which takes the focus in every edit state. Its value is the current entry's text.
class lbox : public QListWidget {
    Q_OBJECT
    Q_PROPERTY(qm::Value value READ value WRITE setValue)

public:
    lbox(stdforms& form, QStringView name);

    Value value() const;
    void setValue(const Value& value);

protected:
    void contextMenuEvent(QContextMenuEvent* event) override;

private:
    stdforms& form_;
};

}  // namespace qm
