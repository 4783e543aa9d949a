#include "framework/edit_popup.h"

#include <QApplication>
#include <QKeyEvent>
#include <QMenu>

#include "core/context.h"

namespace qm {
namespace {

struct EditEntry {
    Text caption;
    Qt::Key key;  // with Ctrl
};

const std::vector<EditEntry> editEntries{
    {{u"剪  下", u"Cut"}, Qt::Key_X},
    {{u"複  製", u"Copy"}, Qt::Key_C},
    {{u"貼 上", u"Paste"}, Qt::Key_V},
    {{u"全 選", u"Select all"}, Qt::Key_A},
};

}  // namespace

void addEditEntries(const Context& context, QMenu& menu, QWidget* target) {
    for (const auto& [caption, key] : editEntries) {
        QAction* action = menu.addAction(context.tr(caption));
        action->setEnabled(target != nullptr);
        if (!target) continue;
        QObject::connect(action, &QAction::triggered, target, [target, key = key] {
            QKeyEvent press(QEvent::KeyPress, key, Qt::ControlModifier);
            QApplication::sendEvent(target, &press);
        });
    }
}

void showEditPopup(const Context& context, QWidget& target, QPoint position) {
    QMenu menu(target.window());
    addEditEntries(context, menu, &target);
    menu.exec(position);
}

}  // namespace qm
