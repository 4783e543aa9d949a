// How a grid moves and takes input. cursor_grid_view.cpp has its geometry and painting.

#include "framework/cursor_grid.h"

#include <QKeyEvent>
#include <QScrollBar>

#include "framework/screen_base.h"

namespace qm {

CursorGrid::CursorGrid(stdforms& form, QStringView name) : QAbstractScrollArea(&form), Control(form) {
    setObjectName(name.toString());
    setFocusPolicy(Qt::TabFocus);  // a click first has to find out whether the field being left lets go
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    connect(verticalScrollBar(), &QScrollBar::actionTriggered, this, &CursorGrid::followScrollBar);
    // showWindow leaves the bar alone while its slider is held, so the release has to bring the
    // bar in line with the rows shown.
    connect(verticalScrollBar(), &QScrollBar::sliderReleased, this, &CursorGrid::showWindow);
    setSource(nullptr, {{}, {}});
}

void CursorGrid::setSource(Cursor* cursor, const std::vector<ColumnFace>& columns) {
    // columns_ is emptied before the old columns are destroyed, so focus events set off by their
    // end find no half-deleted column.
    qDeleteAll(std::exchange(columns_, {}));
    QStringList fields;
    for (const ColumnFace& face : columns) {
        auto* column = new GridColumn(form(), int(columns_.size()) + 1, face, cursor, viewport());
        column->setFocusProxy(this);
        // The boxes have a focus of their own; through this filter the grid sees their keys and
        // focus changes before they do.
        column->text1->installEventFilter(this);
        connect(column->header1, &GridHeader::changed, this, &CursorGrid::showWindow);
        columns_.push_back(column);
        fields << face.field;
    }
    window_.attach(cursor, fields);
    activeColumn_ = columnAfter(-1, 1, false).value_or(0);
    refresh();
}

void CursorGrid::setEditable(bool editable) {
    editable_ = editable;
    showWindow();
}

void CursorGrid::refresh() {
    settle();
}

bool CursorGrid::commitCell() {
    const GridColumn* column = columnBeingTyped();
    return !column || column->text1->commit();
}

// ---- Moving

/// Shows the cursor's row after any move, and tells the screen when the active cell is another.
void CursorGrid::settle(std::optional<int> line) {
    window_.follow(line);
    const std::tuple active{source() ? source()->recno() : 0, activeLine(), activeColumn_};
    // announced_ takes the new cell before the signal goes out, so a receiver that refreshes the
    // grid comes back through here without a second signal. The follow after it picks up a row
    // that the receiver has moved or changed.
    if (std::exchange(announced_, active) != active) {
        Q_EMIT cellChanged();
        window_.follow();
    }
    for (GridColumn* column : columns_) column->text1->refresh();
    showWindow();
    if (GridColumn* column = columnBeingTyped(); column && column->text1->hasFocus()) column->text1->selectAll();
}

void CursorGrid::goTop() {
    if (!source() || !commitCell()) return;
    source()->top();
    settle();
}

void CursorGrid::goBottom() {
    if (!source() || !commitCell()) return;
    source()->bottom();
    settle();
}

void CursorGrid::activate(int line, int column) {
    // The typed text belongs to the row that is current now, so it is stored before the cursor
    // moves; when it is refused, nothing moves.
    if (!source() || !commitCell()) return;
    if (column >= 0 && column < std::ssize(columns_) && columns_[column]->isListed()) activeColumn_ = column;
    if (lineCount() > 0) source()->go(window_.lines()[std::clamp(line, 0, lineCount() - 1)].recno);
    revealActiveColumn();
    settle();
}

void CursorGrid::focusColumn(int column) {
    // Set before setFocus, so that noteFocus does not take this for an entry from outside and
    // `entered` is not emitted.
    focusInside_ = true;
    setFocus();
    refresh();
    activate(activeLine().value_or(0), column);
}

void CursorGrid::page(int direction) {
    if (!source() || !commitCell()) return;
    if (!focusInside_) setFocus();
    if (!activeLine()) activate(0, activeColumn_);
    // Kept from before the skip, so that settle can ask for the new row on the same line. With 10
    // lines and 30 records, paging down from 25 runs past the end and falls back to 30.
    const int line = activeLine().value_or(0);
    source()->skip(direction * window_.height());
    if (source()->eof()) source()->bottom();
    settle(line);
}

void CursorGrid::stepRow(int direction) {
    if (!source() || !commitCell()) return;
    Cursor& cursor = *source();
    if (cursor.eof())
        cursor.top();
    else
        cursor.skip(direction);
    // Past the last row, a step down in an editable grid adds a record; otherwise the cursor goes
    // back to the last one.
    if (cursor.eof()) editable_&& direction > 0 ? cursor.append() : cursor.bottom();
    settle(direction > 0 ? window_.height() - 1 : 0);
}

/// Goes on to the next cell that can be typed in, row by row. False when there is none.
bool CursorGrid::stepCell(int direction, bool mayAddRow) {
    // True here means that the key is dealt with: refused text must keep Tab from leaving the
    // grid.
    if (!source() || !commitCell()) return true;
    if (const std::optional<int> next = columnAfter(activeColumn_, direction, true)) {
        activeColumn_ = *next;
        settle();
    } else {
        // No cell is left in this row, so the search starts again from the outer end. With columns
        // 1 and 3 of 0 to 4 open for typing, going forward from 3 gives 1 in the next row.
        const std::optional<int> first = columnAfter(direction > 0 ? -1 : int(columns_.size()), direction, true);
        const bool atEdge = direction > 0 ? activeLine() == lineCount() - 1 && window_.showsLastRow()
                                          : activeLine() == 0 && window_.position() == 0;
        // Enter may add a row at the edge; Tab may not, and the false sends it out of the grid.
        if (!first || (atEdge && !mayAddRow)) return false;
        window_.follow();
        // Set before stepRow, whose settle then announces row and column together as one change.
        activeColumn_ = *first;
        stepRow(direction);
    }
    revealActiveColumn();
    return true;
}

void CursorGrid::stepColumn(int direction) {
    if (!commitCell()) return;
    activeColumn_ = columnAfter(activeColumn_, direction, false).value_or(activeColumn_);
    revealActiveColumn();
    settle();
}

std::optional<int> CursorGrid::columnAfter(int column, int direction, bool toTypeIn) const {
    // Starts beside `column`, so -1 and the column count are valid starting points, and the column
    // itself is never the answer.
    for (column += direction; column >= 0 && column < std::ssize(columns_); column += direction)
        if (columns_[column]->isListed() && (!toTypeIn || columns_[column]->isEditable())) return column;
    return std::nullopt;
}

void CursorGrid::scroll(const std::function<void()>& move) {
    guarded(context(), [&] {
        if (commitCell()) move();
        showWindow();
    });
}

// The bar's position may be an estimate, so steps go from the rows shown and only a drag goes by the position.
void CursorGrid::followScrollBar(int action) {
    scroll([&] {
        switch (action) {
            case QScrollBar::SliderSingleStepAdd: return window_.scrollBy(1);
            case QScrollBar::SliderSingleStepSub: return window_.scrollBy(-1);
            case QScrollBar::SliderPageStepAdd: return window_.scrollBy(window_.height());
            case QScrollBar::SliderPageStepSub: return window_.scrollBy(-window_.height());
            // The bar signals the action before its value changes, so the target is in
            // sliderPosition.
            default: return window_.scrollTo(verticalScrollBar()->sliderPosition());
        }
    });
}

void CursorGrid::wheelEvent(QWheelEvent* event) {
    if (event->angleDelta().y() == 0) return QAbstractScrollArea::wheelEvent(event);
    // A usual wheel notch is 120, so a row takes 40 and a notch moves three. Smaller turns add up
    // in wheelRest_: a turn of 50 moves one row up and leaves -10 for the next event. The sign is
    // turned because a positive delta means up.
    constexpr int turnPerRow = QWheelEvent::DefaultDeltasPerStep / 3;
    wheelRest_ -= event->angleDelta().y();
    scroll([&] { window_.scrollBy(wheelRest_ / turnPerRow); });
    wheelRest_ %= turnPerRow;
}

// ---- The mouse

void CursorGrid::mousePressEvent(QMouseEvent* event) {
    pressed_.reset();
    if (event->button() != Qt::LeftButton) return;
    guarded(context(), [&] {
        if (!form().commitTyping()) return;
        pressed_ = cellAt(event->pos());
        if (!pressed_) return focusInside_ ? void() : setFocus();
        // focusInside_ is set first so that noteFocus does not run `enter` as well. Clearing
        // announced_ makes activate emit `cellChanged` even when the clicked cell was the active
        // one before.
        const bool entering = !std::exchange(focusInside_, true);
        if (entering) announced_ = {};
        activate(pressed_->line, pressed_->column);
        if (entering) Q_EMIT entered();
    });
}

void CursorGrid::mouseReleaseEvent(QMouseEvent* event) {
    const std::optional<Cell> pressed = std::exchange(pressed_, std::nullopt);
    const std::optional<Cell> released = cellAt(event->pos());
    if (pressed && released && pressed->line == released->line) Q_EMIT rowClicked();
}

void CursorGrid::mouseDoubleClickEvent(QMouseEvent* event) {
    mousePressEvent(event);
    // Emptying pressed_ here keeps the release that ends the double click from emitting
    // `rowClicked` again.
    if (std::exchange(pressed_, std::nullopt)) Q_EMIT rowDoubleClicked();
}

// ---- The focus and the keys

bool CursorGrid::event(QEvent* event) {
    // Tab has to be caught before the base class, which would use it to move the focus.
    if (event->type() == QEvent::KeyPress && handleTab(*static_cast<QKeyEvent*>(event))) return true;
    const bool handled = QAbstractScrollArea::event(event);
    if (const auto* focus = dynamic_cast<QFocusEvent*>(event)) noteFocus(*focus);
    return handled;
}

bool CursorGrid::eventFilter(QObject* box, QEvent* event) {
    if (!qobject_cast<TextBox*>(box)) return QAbstractScrollArea::eventFilter(box, event);
    if (const auto* focus = dynamic_cast<QFocusEvent*>(event)) noteFocus(*focus);
    if (event->type() != QEvent::KeyPress) return false;
    const auto& key = *static_cast<QKeyEvent*>(event);
    // Left and Right are in neither handler, so they stay with the box and move its caret.
    return handleTab(key) || handleKey(key);
}

void CursorGrid::noteFocus(const QFocusEvent& event) {
    if (form().isReleased()) return;
    viewport()->update();
    if (event.lostFocus()) {
        // A dialog over the screen leaves the window's focus where it is.
        const QWidget* next = window()->focusWidget();
        if (next != this && !isAncestorOf(next)) focusInside_ = false;
    } else if (event.gotFocus() && !focusInside_) {
        focusInside_ = true;
        guarded(context(), [this] { enter(); });
    } else if (event.gotFocus() && hasFocus()) {
        placeEditor();
    }
}

void CursorGrid::enter() {
    Q_EMIT entered();
    announced_ = {};
    settle();
}

void CursorGrid::keyPressEvent(QKeyEvent* event) {
    const bool sideways = event->key() == Qt::Key_Left || event->key() == Qt::Key_Right;
    if (sideways)
        guarded(context(), [&] { stepColumn(event->key() == Qt::Key_Left ? -1 : 1); });
    else if (!handleKey(*event) && !form().handleFunctionKey(event->key()))
        event->ignore();
}

bool CursorGrid::handleKey(const QKeyEvent& event) {
    const auto run = [this](const std::function<void()>& action) {
        guarded(context(), action);
        return true;
    };
    // While a box is open, Home and End belong to its text unless Ctrl is held.
    const bool wholeList = !columnBeingTyped() || event.modifiers().testFlag(Qt::ControlModifier);
    switch (event.key()) {
        case Qt::Key_Up: return run([this] { stepRow(-1); });
        case Qt::Key_Down: return run([this] { stepRow(1); });
        case Qt::Key_PageUp: return run([this] { pageUp(); });
        case Qt::Key_PageDown: return run([this] { pageDown(); });
        case Qt::Key_Home: return wholeList && run([this] { goTop(); });
        case Qt::Key_End: return wholeList && run([this] { goBottom(); });
        case Qt::Key_Return:
        case Qt::Key_Enter: return run([this] { editable_ ? void(stepCell(1, true)) : Q_EMIT enterPressed(); });
        default: return false;
    }
}

/// Tab walks the cells that can be typed in, and leaves the grid after the last.
bool CursorGrid::handleTab(const QKeyEvent& event) {
    if (!editable_ || (event.key() != Qt::Key_Tab && event.key() != Qt::Key_Backtab)) return false;
    const bool forward = event.key() == Qt::Key_Tab && !event.modifiers().testFlag(Qt::ShiftModifier);
    guarded(context(), [&] {
        if (stepCell(forward ? 1 : -1, false)) return;
        // The focus chain also holds the grid's own boxes, which have to be skipped. Back at the
        // grid, the walk ends and the focus stays.
        for (QWidget* next = this; (next = forward ? next->nextInFocusChain() : next->previousInFocusChain()) != this;)
            if (!isAncestorOf(next) && next->isVisible() && next->isEnabled() && (next->focusPolicy() & Qt::TabFocus))
                return next->setFocus(forward ? Qt::TabFocusReason : Qt::BacktabFocusReason);
    });
    return true;
}

GridColumn* CursorGrid::columnBeingTyped() const {
    const auto shown = std::ranges::find_if(columns_, [](const GridColumn* column) { return !column->isHidden(); });
    return shown == columns_.end() ? nullptr : *shown;
}

/// Lays the active column's box over the active cell when that can be typed in, and hands it the grid's focus.
void CursorGrid::placeEditor() {
    const std::optional<int> line = activeLine();
    GridColumn* const before = columnBeingTyped();
    GridColumn* const active = editable_ && line && !columns_.empty() && columns_[activeColumn_]->isEditable()
                                   ? columns_[activeColumn_]
                                   : nullptr;
    if (active) {
        active->setGeometry(cellRect(*line, activeColumn_));
        active->show();
    }
    if (focusInside_) {
        active ? active->text1->setFocus() : setFocus();
        if (editable_ && !active) form().pobjname.clear();
    }
    // Hidden last: hiding a box that still has the focus would make Qt pass it on to some other
    // widget.
    if (before && before != active) before->hide();
}

}  // namespace qm
