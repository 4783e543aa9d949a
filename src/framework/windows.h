#pragma once

// Placing and running top-level windows, the same with and without a window manager.

#include <QRect>

class QDialog;
class QWidget;

namespace qm {

/// The least that a display offers, which every screen must fit.
inline constexpr QSize smallestDisplay{1024, 728};

/// The side, in pixels, of the cells in which the window anchors and some screens measure.
inline constexpr int characterCell = 8;

/// The window behind all the screens; null while it is not shown.
QWidget* mainWindow();

/// Moves `window` to that distance from the main window's corner, or from the display's when there is none.
void moveWithinMainWindow(QWidget& window, QPoint place);

/// The window that the user is working in; null when none is shown.
QWidget* frontWindow();

/// The part of that window's display that windows may use.
QRect displayArea();

/// Shows `window` with the focus: centred unless it has been moved, and within the display.
void present(QWidget& window);

/// Shows a frameless window that never takes the focus, centred over the front window unless it has been moved.
void showNotice(QWidget& window);

/// Presents `dialog` over the dimmed front window, waits until it closes and gives the focus back.
int runModally(QDialog& dialog);

}  // namespace qm
