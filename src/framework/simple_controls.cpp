#include "framework/simple_controls.h"

#include <QButtonGroup>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <QRadioButton>
#include <QStyledItemDelegate>

#include "framework/edit_popup.h"
#include "framework/screen_base.h"

namespace qm {

slabel::slabel(stdforms& form, QStringView name, const Text& caption, Role role)
    : QLabel(form.context().tr(caption), &form) {
    setObjectName(name.toString());
    setTextFormat(Qt::PlainText);
    setRole(*this, role);
}

void slabel::click() {
    if (isEnabled()) Q_EMIT clicked();
}

void slabel::mouseReleaseEvent(QMouseEvent* event) {
    QLabel::mouseReleaseEvent(event);
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint())) click();
}

void slabel::mouseDoubleClickEvent(QMouseEvent*) {
    Q_EMIT doubleClicked();
}

combo::combo(stdforms& form, QStringView name, const QStringList& entries)
    : QComboBox(&form), InputControl(form, *this, name) {
    setItemDelegate(new QStyledItemDelegate(this));  // the standard one ignores the style sheet's row height
    addItems(entries);
    connect(this, &QComboBox::activated, this, [this] { storeChange(); });
}

Value combo::value() const {
    const Field* field = boundField();
    return field && field->valueType() == Value::Type::number ? Value(currentIndex() + 1) : Value(currentText());
}

void combo::display(const Value& value) {
    int index = value.isNumber() ? value.integer() - 1 : count() - 1;
    while (!value.isNumber() && index >= 0 && value != itemText(index)) --index;
    // Of entries with the same text, the one that is chosen stays so.
    if (value != currentText()) setCurrentIndex(index);
    if (isEditable() && value.isText()) setEditText(value.text());
}

void combo::keyPressEvent(QKeyEvent* event) {
    if (!handleCommonKey(*event)) QComboBox::keyPressEvent(event);
}

chkbox::chkbox(stdforms& form, QStringView name, const Text& caption)
    : QCheckBox(form.context().tr(caption), &form), InputControl(form, *this, name) {
    connect(this, &QCheckBox::clicked, this, [this] { storeChange(); });
}

Value chkbox::value() const {
    const Field* field = boundField();
    return field && field->valueType() == Value::Type::number ? Value(isChecked() ? 1 : 0) : Value(isChecked());
}

void chkbox::display(const Value& value) {
    setChecked(!value.isEmpty());
}

void chkbox::keyPressEvent(QKeyEvent* event) {
    if (!handleCommonKey(*event)) QCheckBox::keyPressEvent(event);
}

opkey::opkey(stdforms& form, QStringView name, const std::vector<Text>& captions, int columns)
    : QWidget(&form), InputControl(form, *this, name), options_(new QButtonGroup(this)) {
    const int count = static_cast<int>(captions.size());
    const int inRow = columns > 0 ? columns : count;
    auto* grid = new QGridLayout(this);
    grid->setContentsMargins({});
    grid->setHorizontalSpacing(gap);
    grid->setVerticalSpacing(0);
    grid->setColumnStretch(inRow, 1);
    for (int i = 0; i < count; ++i) {
        auto* option = new QRadioButton(context().tr(captions[i]), this);
        option->setObjectName(u"Option%1"_s.arg(i + 1));
        option->setChecked(i == 0);
        options_->addButton(option, i + 1);
        grid->addWidget(option, i / inRow, i % inRow);
    }
    connect(options_, &QButtonGroup::idClicked, this, [this] { storeChange(); });
}

Value opkey::value() const {
    return std::max(options_->checkedId(), 0);
}

QAbstractButton* opkey::option(int number) const {
    return options_->button(number);
}

void opkey::display(const Value& value) {
    options_->setExclusive(false);  // or the last option could not be switched off
    for (QAbstractButton* button : options_->buttons()) button->setChecked(value == options_->id(button));
    options_->setExclusive(true);
}

void opkey::setOpen(bool open) {
    InputControl::setOpen(open);
    setFocusPolicy(Qt::NoFocus);
    for (QAbstractButton* button : options_->buttons()) {
        button->setFocusPolicy(open ? Qt::StrongFocus : Qt::NoFocus);
        setLocked(*button, !open);
    }
}

void opkey::focusInEvent(QFocusEvent* event) {
    if (QAbstractButton* chosen = option(std::max(options_->checkedId(), 1))) chosen->setFocus(event->reason());
}

void opkey::keyPressEvent(QKeyEvent* event) {
    event->setAccepted(handleCommonKey(*event));
}

spin::spin(stdforms& form, QStringView name, int lowest, int highest)
    : QSpinBox(&form), InputControl(form, *this, name) {
    setRange(lowest, highest);
    setAlignment(Qt::AlignCenter);
    setFixedWidth(3 * touchSize + fontMetrics().horizontalAdvance(QString::number(highest)));
    connect(this, &QSpinBox::valueChanged, this, [this] { storeChange(); });
}

Value spin::value() const {
    return QSpinBox::value();
}

void spin::display(const Value& value) {
    const QSignalBlocker unheard(this);
    QSpinBox::setValue(value.integer());
}

void spin::stepBy(int steps) {
    const int room = highestStep_.value_or(maximum()) - QSpinBox::value();
    QSpinBox::stepBy(std::min(steps, std::max(room, 0)));
}

QAbstractSpinBox::StepEnabled spin::stepEnabled() const {
    const bool atTop = QSpinBox::value() >= highestStep_.value_or(maximum());
    return QSpinBox::stepEnabled().setFlag(StepUpEnabled, !atTop);
}

void spin::keyPressEvent(QKeyEvent* event) {
    if (!handleCommonKey(*event)) QSpinBox::keyPressEvent(event);
}

stdpage::stdpage(stdforms& form, QStringView name, const std::vector<Text>& captions) : QTabWidget(&form) {
    setObjectName(name.toString());
    for (const Text& caption : captions) {
        auto* page = new QWidget(this);
        page->setObjectName(u"Page%1"_s.arg(count() + 1));
        auto* layout = new QVBoxLayout(page);
        layout->setContentsMargins(0, gap, 0, 0);
        layout->setSpacing(gap);
        addTab(page, form.context().tr(caption));
    }
    form.on(this, &QTabWidget::currentChanged, [this, &form] {
        if (form.isReleased()) return;
        for (QWidget* member : currentWidget()->findChildren<QWidget*>())
            if (auto* control = dynamic_cast<Control*>(member)) control->refresh();
    });
}

QVBoxLayout& stdpage::page(int number) const {
    return *static_cast<QVBoxLayout*>(widget(number - 1)->layout());
}

lbox::lbox(stdforms& form, QStringView name) : QListWidget(&form), form_(form) {
    setObjectName(name.toString());
}

Value lbox::value() const {
    return currentItem() ? currentItem()->text() : QString();
}

void lbox::setValue(const Value& value) {
    if (value.isNumber()) return setCurrentRow(value.integer() - 1);
    setCurrentItem(findItems(value.text(), Qt::MatchExactly).value(0));
}

void lbox::contextMenuEvent(QContextMenuEvent* event) {
    showEditPopup(form_.context(), *this, event->globalPos());
}

}  // namespace qm
