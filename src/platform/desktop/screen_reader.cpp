/*
 * Hands the texts to Qt's accessibility properties where Qt has them; elsewhere the bodies are
 * empty, and the attributes prevent warnings about unused parameters.
 */
#include "platform/desktop/screen_reader.h"

namespace qm::desktop {

void setSpokenName([[maybe_unused]] QWidget& widget, [[maybe_unused]] const QString& name) {
#if QT_CONFIG(accessibility)
    widget.setAccessibleName(name);
#endif
}

void setSpokenDescription([[maybe_unused]] QWidget& widget, [[maybe_unused]] const QString& description) {
#if QT_CONFIG(accessibility)
    widget.setAccessibleDescription(description);
#endif
}

}  // namespace qm::desktop
