/*
 * Builds the edit menu with captions in the context's language. exec returns only once the popup
 * has closed, so the menu can live on the stack.
 */
#include "framework/edit_popup.h"

#include <QMenu>

#include "core/context.h"
#include "core/edit_menu.h"

namespace qm {

void addEditEntries(const Context& context, QMenu& menu, QWidget* target) {
    const EditCaptions captions{
        {{u"剪  下", u"Cut"}, {u"複  製", u"Copy"}, {u"貼 上", u"Paste"}, {u"全 選", u"Select all"}}};
    addEditActions(menu, target, captions, context.language());
}

void showEditPopup(const Context& context, QWidget& target, QPoint position) {
    QMenu menu(target.window());
    addEditEntries(context, menu, &target);
    menu.exec(position);
}

}  // namespace qm
