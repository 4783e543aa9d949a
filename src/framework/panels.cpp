/*
 * Builds the frame, field grid and title bar that a screen is laid out with. Each overload of
 * FieldGrid::add() packs caption and control into one row layout and hands it to place(), which
 * keeps the current row and column and lines up the captions. TitleBar moves its window itself,
 * from the mouse events it receives.
 */
#include "framework/panels.h"

#include <QMouseEvent>

#include "framework/screen_base.h"
#include "framework/text_fields.h"

namespace qm {
namespace {

constexpr int titleHeight = 56;
constexpr int titleIconSize = 26;
constexpr int titleFontSize = 22;

}  // namespace

Card::Card(stdforms& form, const Text& heading) : QFrame(&form), body_(new QVBoxLayout(this)) {
    body_->setContentsMargins(margin, margin, margin, margin);
    body_->setSpacing(gap);
    // A heading that is empty in the current language gets no label, so it takes up no space
    // either.
    if (form.context().tr(heading).isEmpty()) return;
    auto* label = new slabel(form, u"heading", heading, Role::heading);
    label->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    body_->addWidget(label);
}

FieldGrid::FieldGrid(QBoxLayout& parent, int columns) : captions_(columns) {
    parent.addLayout(this);
    setHorizontalSpacing(2 * gap);
    setVerticalSpacing(gap);
    for (int column = 0; column < columns; ++column) setColumnStretch(column, 1);
}

void FieldGrid::add(LabelledField* field, int span) {
    place(field->label1, rowOf({field}), span);
}

void FieldGrid::add(QLabel* caption, QWidget* control, int span) {
    QHBoxLayout* cell = rowOf({caption, control});
    // The control takes the spare width as far as its own maximum allows; the stretch behind it
    // takes the rest.
    cell->setStretch(1, 1);
    cell->addStretch();
    place(caption, cell, span);
}

void FieldGrid::add(QLabel* caption, QLayout* controls, int span) {
    QHBoxLayout* cell = rowOf({caption});
    cell->addLayout(controls, 1);
    place(caption, cell, span);
}

void FieldGrid::place(QLabel* caption, QLayout* cell, int span) {
    // In a grid of two columns, a field of span 2 that comes when `column_` is 1 gives 3 > 2 and
    // starts a new row.
    if (column_ + span > std::ssize(captions_)) endRow();
    addLayout(cell, row_, column_, 1, span);

    std::vector<QLabel*>& captions = captions_.at(column_);
    // All captions of a column share one minimum width, so the first speaks for all. If they stand
    // at 60 and a caption of 80 comes, all are set to 80.
    const int width = std::max(caption->sizeHint().width(), captions.empty() ? 0 : captions.front()->minimumWidth());
    captions.push_back(caption);
    for (QLabel* label : captions) label->setMinimumWidth(width);
    column_ += span;
}

void FieldGrid::endRow() {
    // A row without fields is not ended, so calling this twice leaves no empty row.
    if (std::exchange(column_, 0) > 0) ++row_;
}

QHBoxLayout* rowOf(std::initializer_list<QWidget*> widgets) {
    auto* row = new QHBoxLayout;
    row->setSpacing(gap);
    for (QWidget* widget : widgets) widget ? row->addWidget(widget) : row->addStretch(1);
    return row;
}

TitleBar::TitleBar(const QString& title, QStringView icon, QWidget* parent)
    : QFrame(parent), row_(new QHBoxLayout(this)), title_(new QLabel(title, this)) {
    auto* picture = new QLabel(this);
    picture->setPixmap(builtInIcon(icon, Colours::card).pixmap(titleIconSize));
    title_->setTextFormat(Qt::PlainText);
    setFontSize(*title_, titleFontSize, true);
    row_->setContentsMargins(2 * gap, 6, margin, 6);
    row_->setSpacing(gap);
    row_->addWidget(picture);
    row_->addSpacing(gap / 2);
    row_->addWidget(title_, 1);
    // With the margins of 6 above and below, the strut of 44 makes up the full height of 56.
    row_->addStrut(titleHeight - 12);
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
}

void TitleBar::setTitle(const QString& title) {
    title_->setText(title);
}

void TitleBar::mousePressEvent(QMouseEvent* event) {
    // The grip is the pointer's distance from the window's corner. Pressed at 150,110 on a window
    // at 100,100 it is 50,10; dragging to 200,150 then moves the window to 150,140.
    grip_ = event->globalPosition().toPoint() - window()->pos();
}

void TitleBar::mouseMoveEvent(QMouseEvent* event) {
    if (event->buttons().testFlag(Qt::LeftButton)) window()->move(event->globalPosition().toPoint() - grip_);
}

}  // namespace qm
