#pragma once

// Works a screen as a user does, with real key and mouse events. Members are named by their path (see findMember).

#include <QWidget>

#include "platform/programs/members.h"
#include "support/testing.h"

namespace qm {

class stdforms;

/// Starts the screen with `arguments` and shows it with the focus, without waiting for it to close.
void openScreen(stdforms& screen, const Values& arguments = {});

/// Shows any window and gives it the focus.
void activate(QWidget& window);

/// Throws, which fails the test, when there is no such member.
template <class T = QWidget>
T& member(QObject& root, QStringView path) {
    T* found = findMember<T>(root, path);
    if (!found) throw std::runtime_error("no member of that type at " + path.toString().toStdString());
    return *found;
}

/// The member's `value` property.
Value valueOf(QObject& root, QStringView path);

/// Whether the member, or one inside it, is the one that gets the window's keys.
bool hasFocus(QWidget& window, QStringView path);

// A click on a labelled field goes to its box. One on a hidden member fails the test.
void click(QWidget& window, QStringView path);
void click(QWidget& widget);
void doubleClick(QWidget& window, QStringView path);
void rightClick(QWidget& window, QStringView path);

/// Types into the control that has the focus: ASCII as keys ('\n' is Enter, '\t' Tab), the rest through the input
/// method.
void type(QWidget& window, QStringView text);
void press(QWidget& window, Qt::Key key, Qt::KeyboardModifiers modifiers = {});

/// Clicks the box, selects its text and types `text` over it.
void fill(QWidget& window, QStringView path, QStringView text);

/// Runs `action`, which must open a modal window or a menu, and works that with `script`, which must close it.
/// The test fails, rather than hangs, when none opens or it stays open. Calls may nest.
void withDialog(const std::function<void()>& action, const std::function<void(QWidget& dialog)>& script);

/// Saves NAME.png in the folder that the environment variable QM_SCREENSHOTS names, if it names one.
void screenshot(QWidget& window, const QString& name);

/// Saves a picture, such as a printed label, there in the same way.
void screenshot(const QImage& picture, const QString& name);

}  // namespace qm
