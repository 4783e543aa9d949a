#pragma once

#include <QAbstractScrollArea>

#include "framework/grid_column.h"
#include "framework/row_window.h"

namespace qm {

/// The grid of every list. Its active row is the cursor's current one, and it reads only the rows that it shows:
/// after moving or changing the cursor, `refresh` the grid or its screen.
///
/// A cell that is being typed in is a text box of the screen, so stdforms::commitTyping stores it too.
class CursorGrid : public QAbstractScrollArea, public Control {
    Q_OBJECT

public:
    explicit CursorGrid(stdforms& form, QStringView name = u"Grid1");

    /// Shows `cursor`, which may be null, in these columns.
    void setSource(Cursor* cursor, const std::vector<ColumnFace>& columns);
    Cursor* source() const { return window_.cursor(); }

    const std::vector<GridColumn*>& columns() const { return columns_; }

    /// Lets the columns that are not read-only be typed in, and a move past the last row add one.
    void setEditable(bool editable);
    bool isEditable() const { return editable_; }

    void setHighlighted(bool highlighted) { highlighted_ = highlighted; }

    Q_INVOKABLE void refresh() override;

    /// Stores the cell being typed in. Like all the moves below, gives up when its text is refused.
    bool commitCell();

    void goTop();
    void goBottom();

    /// These two also take the focus.
    void pageUp() { page(-1); }
    void pageDown() { page(1); }

    // Lines are the rows that can be seen. Lines and columns count from 0.
    std::optional<int> activeLine() const { return window_.currentLine(); }
    int activeColumn() const { return activeColumn_; }
    int lineCount() const { return int(window_.lines().size()); }
    void activate(int line, int column);

    /// Takes the focus, on that column of the cursor's row.
    void focusColumn(int column);

    QString cellText(int line, int column) const;

    /// In the viewport; line -1 is the header.
    QRect cellRect(int line, int column) const;

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

Q_SIGNALS:
    /// The focus has come from outside.
    void entered();

    /// Another cell is active, or the grid has been entered. What a receiver changes in the row is shown.
    void cellChanged();

    // The cursor is on the row concerned.
    void rowClicked();
    void rowDoubleClicked();
    void enterPressed();  ///< in a grid that is not editable

protected:
    bool event(QEvent* event) override;
    bool eventFilter(QObject* box, QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void scrollContentsBy(int sideways, int) override;

private:
    struct Cell {
        int line;
        int column;
        friend bool operator==(const Cell&, const Cell&) = default;
    };

    // Moving
    void settle(std::optional<int> line = {});
    void page(int direction);
    void stepRow(int direction);
    bool stepCell(int direction, bool mayAddRow);
    void stepColumn(int direction);
    std::optional<int> columnAfter(int column, int direction, bool toTypeIn) const;
    void scroll(const std::function<void()>& move);
    void followScrollBar(int action);

    // The focus and the keys
    void noteFocus(const QFocusEvent& event);
    void enter();
    bool handleKey(const QKeyEvent& event);
    bool handleTab(const QKeyEvent& event);
    GridColumn* columnBeingTyped() const;
    void placeEditor();

    // Geometry and painting
    int leastWidth(const GridColumn& column) const;
    std::vector<int> columnEdges() const;
    std::optional<Cell> cellAt(QPoint point) const;
    void showWindow();
    void revealActiveColumn();
    void paintHeader(QPainter& painter) const;
    void paintLine(QPainter& painter, int line) const;

    RowWindow window_;
    std::vector<GridColumn*> columns_;
    int activeColumn_ = 0;
    std::tuple<int, std::optional<int>, int> announced_;  // the record, line and column of the last `cellChanged`
    std::optional<Cell> pressed_;
    int wheelRest_ = 0;
    bool editable_ = false;
    bool highlighted_ = true;
    bool focusInside_ = false;
};

}  // namespace qm
