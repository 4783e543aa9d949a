// The geometry and the painting of a grid.

#include <QPainter>
#include <QScrollBar>

#include "framework/cursor_grid.h"
#include "framework/screen_base.h"

namespace qm {
namespace {

constexpr int headerHeight = 36;
constexpr int lineHeight = touchSize;
constexpr int markWidth = 18;  // of the column at the left that points at the current row
constexpr int padding = 8;
constexpr QColor activeRowColour{128, 255, 255};

void paintText(QPainter& painter, const QRect& cell, Qt::Alignment alignment, const QString& text) {
    const QRect room = cell.adjusted(padding, 0, -padding, 0);
    painter.drawText(room, int(alignment | Qt::TextSingleLine),
                     painter.fontMetrics().elidedText(text, Qt::ElideRight, room.width()));
}

void paintRecordMark(QPainter& painter, int middle, const QColor& colour) {
    // Saved and restored so that the antialiasing and the missing pen do not reach what is drawn
    // next.
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(colour);
    painter.drawPolygon(QPolygon{{6, middle - 6}, {markWidth - 4, middle}, {6, middle + 6}});
    painter.restore();
}

}  // namespace

QSize CursorGrid::sizeHint() const {
    int width = markWidth + verticalScrollBar()->sizeHint().width() + 2 * frameWidth();
    for (const GridColumn* column : columns_) width += leastWidth(*column);
    return {std::min(width, 940), headerHeight + 9 * lineHeight + 2 * frameWidth()};
}

QSize CursorGrid::minimumSizeHint() const {
    return {200, headerHeight + 2 * lineHeight + 2 * frameWidth()};
}

QString CursorGrid::cellText(int line, int column) const {
    // Cells stand in the order of the columns, because setSource gives the window its fields in
    // that order.
    return columns_.at(column)->textOf(window_.lines().at(line).cells.at(column));
}

int CursorGrid::leastWidth(const GridColumn& column) const {
    // A column that is not listed gets no width but keeps its index, so columns_ and the edges
    // still match.
    return column.isListed() ? column.leastDigits() * fontMetrics().horizontalAdvance(u'0') + 2 * padding : 0;
}

/// Where each column begins, and at last where the last one ends.
std::vector<int> CursorGrid::columnEdges() const {
    std::vector<int> edges{0};
    for (const GridColumn* column : columns_) edges.push_back(edges.back() + leastWidth(*column));
    // At least 1, since a grid without listed columns would divide by zero below.
    const int least = std::max(edges.back(), 1);
    const int room = std::max(viewport()->width() - markWidth, least);
    // Spreads the room in proportion. Least widths of 100 and 300 in a viewport of 818 leave 800,
    // so the edges 0, 100 and 400 become 18, 218 and 818. In a viewport too narrow for them the
    // least widths stand and the grid scrolls sideways.
    for (int& edge : edges) edge = markWidth + edge * room / least;
    return edges;
}

QRect CursorGrid::cellRect(int line, int column) const {
    const std::vector<int> edges = columnEdges();
    return {edges[column] - horizontalScrollBar()->value(), line < 0 ? 0 : headerHeight + line * lineHeight,
            edges[column + 1] - edges[column], line < 0 ? headerHeight : lineHeight};
}

std::optional<CursorGrid::Cell> CursorGrid::cellAt(QPoint point) const {
    const int line = (point.y() - headerHeight) / lineHeight;
    if (point.y() < headerHeight || line >= lineCount() || !viewport()->rect().contains(point)) return std::nullopt;
    for (int column = 0; column < std::ssize(columns_); ++column)
        if (columns_[column]->isListed() && point.x() <= cellRect(line, column).right()) return Cell{line, column};
    return std::nullopt;
}

void CursorGrid::resizeEvent(QResizeEvent*) {
    window_.setHeight((viewport()->height() - headerHeight) / lineHeight);
    guarded(context(), [this] {
        window_.follow();
        showWindow();
    });
}

void CursorGrid::scrollContentsBy(int sideways, int) {
    // Up and down, the rows in window_ change and not a pixel offset, so just a sideways move is
    // followed here.
    if (sideways != 0) showWindow();
}

void CursorGrid::showWindow() {
    QScrollBar& across = *horizontalScrollBar();
    across.setRange(0, columnEdges().back() - viewport()->width());
    across.setPageStep(viewport()->width());
    across.setSingleStep(touchSize);
    // A held slider is left to the user; moving it from here would fight the drag.
    if (QScrollBar& down = *verticalScrollBar(); !down.isSliderDown()) {
        down.setRange(0, window_.lastPosition());
        down.setPageStep(window_.height());
        // Setting the value triggers no action, so this does not come back through
        // followScrollBar.
        down.setValue(window_.position());
    }
    placeEditor();
    viewport()->update();
}

void CursorGrid::revealActiveColumn() {
    if (columns_.empty()) return;
    const QRect cell = cellRect(0, activeColumn_);
    const int beyond = std::max(cell.right() + 1 - viewport()->width(), 0);
    // Scrolls by the part that sticks out on the right, but no further than keeps the cell's left
    // edge in view. With 82 pixels beyond and the left edge at 300 it moves 82; a left edge at -40
    // moves it back by 58.
    horizontalScrollBar()->setValue(horizontalScrollBar()->value() + std::min(beyond, cell.left() - markWidth));
}

void CursorGrid::paintEvent(QPaintEvent*) {
    QPainter painter(viewport());
    painter.setFont(font());
    painter.fillRect(viewport()->rect(), Colours::card);
    guarded(context(), [&] {
        // The lines come first because paintHeader leaves a bold font in the painter.
        for (int line = 0; line < lineCount(); ++line) paintLine(painter, line);
        paintHeader(painter);
    });
}

void CursorGrid::paintHeader(QPainter& painter) const {
    const Colours colours = coloursOf(context());
    painter.fillRect(0, 0, viewport()->width(), headerHeight, colours.tint);
    painter.fillRect(0, headerHeight - 1, viewport()->width(), 1, colours.line);
    QFont bold = font();
    bold.setBold(true);
    painter.setFont(bold);
    painter.setPen(colours.deep);
    for (int column = 0; column < std::ssize(columns_); ++column)
        if (columns_[column]->isListed())
            paintText(painter, cellRect(-1, column), columns_[column]->alignment(), columns_[column]->header1->caption);
}

void CursorGrid::paintLine(QPainter& painter, int line) const {
    const Colours colours = coloursOf(context());
    const QRect row(0, headerHeight + line * lineHeight, viewport()->width(), lineHeight);
    const bool active = line == activeLine();
    if (active && highlighted_) painter.fillRect(row, activeRowColour);
    painter.fillRect(row.left(), row.bottom(), row.width(), 1, colours.tint);
    // The mark strip scrolls away with the columns, so the mark is drawn only at the far left.
    if (active && horizontalScrollBar()->value() == 0) paintRecordMark(painter, row.center().y(), colours.deep);

    for (int column = 0; column < std::ssize(columns_); ++column) {
        if (!columns_[column]->isListed()) continue;
        const QRect cell = cellRect(line, column);
        painter.setPen(editable_ && !columns_[column]->isEditable() ? Colours::muted : Colours::ink);
        paintText(painter, cell, columns_[column]->alignment(), cellText(line, column));
        // A cell that can be typed in has a box with the focus over it, so this frame marks an
        // active read-only cell. It is a pixel smaller because drawRect's outline reaches past the
        // rectangle.
        if (active && editable_ && column == activeColumn_ && hasFocus()) painter.drawRect(cell.adjusted(0, 0, -1, -1));
    }
}

}  // namespace qm
