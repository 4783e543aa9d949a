#pragma once

#include <QWidget>

namespace qm::desktop {

// What a screen reader says of a widget. A Qt built without accessibility, as the Windows build's is, has no screen
// reader to tell, and these do nothing there.

void setSpokenName(QWidget& widget, const QString& name);
void setSpokenDescription(QWidget& widget, const QString& description);

}  // namespace qm::desktop
