#include "framework/row_window.h"

#include <algorithm>

namespace qm {

void RowWindow::attach(Cursor* cursor, QStringList fields) {
    cursor_ = cursor;
    fields_ = std::move(fields);
    lines_.clear();
    position_ = lastPosition_ = 0;
}

void RowWindow::follow(std::optional<int> line) {
    if (!cursor_) return attach(nullptr, fields_);
    const std::optional<int> shown = currentLine();
    if (!canMove()) return showWaitingRow();
    if (cursor_->eof()) return scrollBy(0);

    const KeptPosition kept(*cursor_);
    // A row next to the window follows on from it; for any other, the record number is the best guess there is.
    const int index = shown  ? position_ + *shown
                      : line ? position_ + (*line == 0 ? -1 : *line + 1)
                             : std::abs(cursor_->recno()) - 1;
    read(index - stepBack(std::min(shown.value_or(line.value_or(height_ / 2)), height_ - 1)));
}

void RowWindow::scrollBy(int rows) {
    if (!canMove()) return;
    const KeptPosition kept(*cursor_);
    if (goToFirstLine()) cursor_->skip(rows);
    read(position_ + rows);
}

void RowWindow::scrollTo(int position) {
    if (!canMove()) return;
    const KeptPosition kept(*cursor_);
    if (position >= lastPosition_) {
        cursor_->bottom();
    } else {
        cursor_->top();
        cursor_->skip(position);
    }
    read(position);
}

std::optional<int> RowWindow::currentLine() const {
    return cursor_ && !cursor_->eof() ? lineOf(cursor_->recno()) : std::nullopt;
}

// Leaving a row that waits in a row buffer would write it behind the user's back.
bool RowWindow::canMove() const {
    return cursor_ && (cursor_->buffering() != Buffering::row || !cursor_->isModified());
}

RowWindow::Line RowWindow::currentRow() const {
    Line line{cursor_->recno(), {}};
    for (const QString& field : fields_) line.cells.push_back(cursor_->has(field) ? cursor_->get(field) : Value());
    return line;
}

void RowWindow::showWaitingRow() {
    if (const std::optional<int> shown = currentLine()) {
        lines_[*shown] = currentRow();
        return;
    }
    if (std::ssize(lines_) >= height_) lines_.erase(lines_.begin());
    lines_.push_back(currentRow());
}

std::optional<int> RowWindow::lineOf(int recno) const {
    const auto found = std::ranges::find(lines_, recno, &Line::recno);
    return found == lines_.end() ? std::nullopt : std::optional(int(found - lines_.begin()));
}

/// Goes to the first shown row that still exists, else to the top.
bool RowWindow::goToFirstLine() {
    for (const Line& line : lines_) {
        cursor_->go(line.recno);
        if (!cursor_->eof()) return true;
    }
    cursor_->top();
    return !cursor_->eof();
}

/// Moves back by up to `rows` and tells how far it came.
int RowWindow::stepBack(int rows) {
    for (int moved = 0; moved < rows; ++moved) {
        cursor_->skip(-1);
        if (cursor_->bof()) return moved;
    }
    return rows;
}

/// Fills the window from the cursor's row on, and with earlier rows when those run out.
void RowWindow::read(int position) {
    lines_.clear();
    for (; !cursor_->eof() && std::ssize(lines_) < height_; cursor_->skip()) lines_.push_back(currentRow());
    const bool atEnd = cursor_->eof();
    if (lines_.empty()) {
        cursor_->bottom();
        if (cursor_->eof()) return attach(cursor_, fields_);
        lines_.push_back(currentRow());
    }

    cursor_->go(lines_.front().recno);
    bool atTop = stepBack(1) == 0;
    for (; !atTop && std::ssize(lines_) < height_; atTop = stepBack(1) == 0)
        lines_.insert(lines_.begin(), currentRow());

    lastPosition_ = atTop && atEnd ? 0 : std::max(cursor_->recordCount() - height_, atTop || atEnd ? 1 : 2);
    position_ = atTop ? 0 : atEnd ? lastPosition_ : std::clamp(position, 1, lastPosition_ - 1);
}

}  // namespace qm
