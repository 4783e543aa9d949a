#pragma once

#include <QPoint>

class QMenu;
class QWidget;

namespace qm {

class Context;

/// Adds cut, copy, paste and select all, which act on `target` as their keys would. `target` may be null.
void addEditEntries(const Context& context, QMenu& menu, QWidget* target);

/// The menu of a right-click in a field: those four entries at a position on the display.
void showEditPopup(const Context& context, QWidget& target, QPoint position);

}  // namespace qm
