#include "core/edit_menu.h"

#include <QApplication>
#include <QKeyEvent>
#include <QMenu>

namespace qm {

void addEditActions(QMenu& menu, QWidget* target, const EditCaptions& captions, Language language) {
    constexpr std::array keysWithCtrl{Qt::Key_X, Qt::Key_C, Qt::Key_V, Qt::Key_A};
    for (size_t i = 0; i < captions.size(); ++i) {
        QAction* action = menu.addAction(captions[i].in(language));
        action->setEnabled(target != nullptr);
        if (!target) continue;
        QObject::connect(action, &QAction::triggered, target, [target, key = keysWithCtrl[i]] {
            QKeyEvent press(QEvent::KeyPress, key, Qt::ControlModifier);
            QApplication::sendEvent(target, &press);
        });
    }
}

}  // namespace qm
