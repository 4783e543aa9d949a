#pragma once

// Placing and running top-level windows, the same with and without a window manager.

#include <QRect>

class QDialog;
class QWidget;

namespace qm {

/// The least that a display offers, which every screen must fit.
inline constexpr QSize smallestDisplay{1024, 728};

/// The window that the user is working in; null when none is shown.
QWidget* frontWindow();

/// The part of that window's display that windows may use.
QRect displayArea();

/// Shows `window` with the focus: centred unless it has been moved, and within the display.
void present(QWidget& window);

/// Shows a frameless window that never takes the focus, centred over the front window.
void showNotice(QWidget& window);

/// Presents `dialog` over the dimmed front window, waits until it closes and gives the focus back.
int runModally(QDialog& dialog);

}  // namespace qm
