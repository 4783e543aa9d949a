#pragma once

#include "platform/data/cursor.h"

namespace qm {

/// The few neighbouring rows of a cursor that a grid has room for. Nothing here counts the cursor's rows or reads
/// more of them than it scrolls over, and the cursor is always left on its own row.
class RowWindow {
public:
    struct Line {
        int recno;
        Values cells;
    };

    /// Starts afresh on `fields` of `cursor`, which may be null. A field that the cursor lacks reads as null.
    void attach(Cursor* cursor, QStringList fields);
    Cursor* cursor() const { return cursor_; }

    int height() const { return height_; }
    void setHeight(int lines) { height_ = std::max(lines, 1); }

    /// Reads the rows around the cursor's own, which keeps its line when it is shown already.
    /// A row that is not shown comes on `line`, or in the middle.
    void follow(std::optional<int> line = {});

    /// Shows other rows, whichever the cursor is on.
    void scrollBy(int rows);
    void scrollTo(int position);

    const std::vector<Line>& lines() const { return lines_; }

    /// The line of the cursor's row, when it is shown.
    std::optional<int> currentLine() const;

    /// For a scroll bar: how many rows lie above the window, of at most `lastPosition`.
    /// Exact at both ends, and an estimate between them after a jump.
    int position() const { return position_; }
    int lastPosition() const { return lastPosition_; }
    bool showsLastRow() const { return position_ == lastPosition_; }

private:
    bool canMove() const;
    Line currentRow() const;
    void showWaitingRow();
    std::optional<int> lineOf(int recno) const;
    bool goToFirstLine();
    int stepBack(int rows);
    void read(int position);

    QPointer<Cursor> cursor_;
    QStringList fields_;
    int height_ = 1;
    std::vector<Line> lines_;
    int position_ = 0;
    int lastPosition_ = 0;
};

}  // namespace qm
