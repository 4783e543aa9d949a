/*
 * Gives ordering controls access to a form whose class they do not know, by looking up properties,
 * members and slots by name at run time. Boxes, clicks and refreshes all resolve a path first and
 * throw when it leads nowhere. A control wraps its work in the touch guard, which turns a
 * deliberate end of the touch into a message.
 */
#include "ordering/order/host.h"

#include <QTimer>

#include "core/globals.h"
#include "framework/control.h"
#include "framework/detail_grid.h"
#include "framework/screen_base.h"

namespace qm::ordering {
namespace {

constexpr QStringView browser = u"xbrowse1";

// The direct connection runs the slot before this returns, so callers can rely on its effects. The
// call fails when the object has no such slot that can be invoked without arguments.
void runSlot(QObject& object, const char* name) {
    if (!QMetaObject::invokeMethod(&object, name, Qt::DirectConnection))
        throw Error(
            Text(u"%1 沒有方法 %2", u"%1 has no method %2").arg(object.objectName(), QString::fromLatin1(name)));
}

void refreshFrom(QObject& object) {
    if (auto* control = dynamic_cast<Control*>(&object)) control->refresh();
    // The list is copied because a refresh may add or remove children while it is walked. Objects
    // that are not controls are passed through, since controls may sit below them.
    for (QObject* child : QObjectList(object.children())) refreshFrom(*child);
}

}  // namespace

Host::Host(stdforms& form) : context_(&form.context()), form_(&form) {}

Decimals Host::decimals() const {
    return {context_->get(cQtydec).toInt(), context_->get(cPridec).toInt(), context_->get(cAmodec).toInt()};
}

Source Host::source() const {
    return {*context_, property(u"psqlquery").logical() ? Source::Mode::server : Source::Mode::local};
}

// The flag is set only after `work` returns, so any exception leaves it false. `TouchEnded` is
// caught inside the guard and shown here; other exceptions pass on to `guarded`.
bool Host::touch(const std::function<void()>& work) const {
    bool gotThrough = false;
    guarded(*context_, [&] {
        try {
            work();
            gotThrough = true;
        } catch (const TouchEnded& end) {
            say(end.text());
        }
    });
    return gotThrough;
}

Button Host::say(const Text& message) const {
    return msgbox(*context_, message);
}

Value Host::property(QStringView name) const {
    return readProperty(*form_, name).value_or(Value());
}

// A name that `readProperty` does not know becomes a dynamic Qt property holding the `Value`
// itself.
void Host::setProperty(QStringView name, const Value& value) const {
    if (readProperty(*form_, name))
        writeProperty(*form_, name, value);
    else
        form_->setProperty(name.toUtf8().constData(), QVariant::fromValue(value));
}

Value Host::box(QStringView path) const {
    if (const auto value = readProperty(member(path), u"value")) return *value;
    throwMissing(path.toString() + u".value"_s);
}

void Host::setBox(QStringView path, const Value& value) const {
    writeProperty(member(path), u"value", value);
}

void Host::focus(QStringView path) const {
    runSlot(member(path), "setFocus");
}

void Host::click(QStringView path) const {
    runSlot(member(path), "click");
}

void Host::refresh(QStringView path) const {
    refreshFrom(member(path));
}

void Host::refresh() const {
    runSlot(*form_, "refresh");
}

void Host::setTimer(bool running) const {
    auto& timer = member<QTimer>(u"timer1");
    // Starting a timer that already runs begins its interval anew.
    running ? timer.start() : timer.stop();
}

void Host::refreshGrid() const {
    member<xbrowse>(browser).grid1->refresh();
}

void Host::focusGridColumn(int column) const {
    member<xbrowse>(browser).grid1->focusColumn(column - 1);
}

void Host::activateNextGridRow() const {
    auto& lines = member<xbrowse>(browser);
    // The grid counts from 0, so `pactiverow` is the index of the next row.
    if (lines.pactiverow < lines.grid1->lineCount()) lines.grid1->activate(lines.pactiverow, lines.pactivecol - 1);
    // Raised even when no row was left to activate: with 3 lines and `pactiverow` at 3, it becomes
    // 4.
    ++lines.pactiverow;
}

void Host::throwMissing(QStringView path) {
    throw Error(Text(u"畫面沒有成員 %1", u"The screen has no member %1").arg(path));
}

}  // namespace qm::ordering
