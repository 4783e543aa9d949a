#pragma once

#include <QApplication>
#include <QTest>

#include "framework/cursor_grid.h"

namespace qm {

inline void clickCell(CursorGrid& grid, int line, int column) {
    QApplication::processEvents();
    QTest::mouseClick(grid.viewport(), Qt::LeftButton, {}, grid.cellRect(line, column).center());
    QApplication::processEvents();
}

/// The lines that the grid shows, each as its cells with '|' between them.
inline QStringList linesOf(const CursorGrid& grid) {
    QStringList lines;
    for (int line = 0; line < grid.lineCount(); ++line) {
        QStringList cells;
        for (int column = 0; column < std::ssize(grid.columns()); ++column) cells << grid.cellText(line, column);
        lines << cells.join(u'|');
    }
    return lines;
}

}  // namespace qm
