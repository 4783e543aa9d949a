#include "core/small_services.h"

#include <QApplication>
#include <QKeyEvent>
#include <QWidget>

namespace qm {

void appendkey(int keyCode, int editState) {
    constexpr int enter = 13;
    const bool isEditing = editState == 1 || editState == 3;
    QWidget* focus = QApplication::focusWidget();
    if (keyCode == enter && isEditing && focus)
        QApplication::postEvent(focus, new QKeyEvent(QEvent::KeyPress, Qt::Key_Down, Qt::NoModifier));
}

bool isnullobj(const Context& context, const QString& path) {
    const Value* value = context.variables().find(trim(path.section(u'.', 0, 0)));
    return value && value->type() == Value::Type::object && value->object();
}

}  // namespace qm
