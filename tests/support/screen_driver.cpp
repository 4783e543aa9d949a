/*
 * Sends Qt events to widgets found by path. A click goes to what lies under the click point once
 * focus proxies are followed, and keys go to the window's focus widget. Pending events are
 * processed around these steps, so that a step sees what the one before it caused. A modal window
 * holds up its caller in an event loop of its own, so withDialog() works it from a timer that
 * fires inside that loop.
 */
#include "support/screen_driver.h"

#include <QApplication>
#include <QDir>
#include <QInputMethodEvent>
#include <QTest>
#include <QTimer>

#include "framework/screen_base.h"
#include "framework/windows.h"

namespace qm {
namespace {

// Follows the chain to its end, as a proxy may have a proxy itself.
QWidget& targetOf(QWidget& widget) {
    return widget.focusProxy() ? targetOf(*widget.focusProxy()) : widget;
}

// focusWidget() is null as long as no child has asked for the focus; the window itself gets the
// keys then.
QWidget& keyTarget(QWidget& window) {
    return window.focusWidget() ? *window.focusWidget() : window;
}

/// A check box or an option answers only over its mark and its text.
QPoint clickPoint(const QWidget& widget) {
    // In a wide check box the centre can lie beyond the text, where a click does nothing; 10
    // pixels from the left edge is on the mark.
    const bool hasMark = widget.inherits("QCheckBox") || widget.inherits("QRadioButton");
    return hasMark ? QPoint(10, widget.height() / 2) : widget.rect().center();
}

/// What the mouse hits in the middle of the member.
QWidget& mouseTarget(QWidget& member) {
    QApplication::processEvents();
    EXPECT_TRUE(member.isVisible()) << member.objectName().toStdString() << " is hidden";
    QWidget& target = targetOf(member);
    // The innermost child gets the event, as with a real mouse: in a scroll area that is its
    // viewport or something inside it. It is null where no child lies.
    QWidget* part = target.childAt(clickPoint(target));
    return part ? *part : target;
}

// A popup goes first, because one opened from a modal dialog takes the input before that dialog
// does.
QWidget* windowInFront() {
    QWidget* popup = QApplication::activePopupWidget();
    return popup ? popup : QApplication::activeModalWidget();
}

void runScript(QWidget& dialog, const std::function<void(QWidget&)>& script) {
    // The script may close the dialog in a way that deletes it; the pointer is null then.
    const QPointer<QWidget> alive = &dialog;
    try {
        QApplication::processEvents();
        script(dialog);
    } catch (const std::exception& error) {
        // This runs from a timer's slot, and an exception must not pass through Qt's event loop.
        ADD_FAILURE() << "the script threw: " << error.what();
    }
    if (!alive || !alive->isVisible()) return;
    ADD_FAILURE() << dialog.objectName().toStdString() << " stayed open";
    // Hiding a dialog or a menu ends its exec(), so that the action returns and the test goes on
    // to fail.
    dialog.hide();
}

}  // namespace

void openScreen(stdforms& screen, const Values& arguments) {
    screen.start(arguments);
    // The screen may already be released when start() returns, and then there is nothing to show.
    if (!screen.isReleased()) activate(screen);
}

void activate(QWidget& window) {
    present(window);
    EXPECT_TRUE(QTest::qWaitForWindowActive(&window));
}

Value valueOf(QObject& root, QStringView path) {
    return readProperty(member<QObject>(root, path), u"value").value();
}

bool hasFocus(QWidget& window, QStringView path) {
    QApplication::processEvents();
    // isAncestorOf() holds for the widget itself too, and is false when nothing has the focus.
    return member(window, path).isAncestorOf(window.focusWidget());
}

void click(QWidget& window, QStringView path) {
    click(member(window, path));
}

void click(QWidget& widget) {
    QWidget& target = mouseTarget(widget);
    QTest::mouseClick(&target, Qt::LeftButton, {}, clickPoint(target));
    QApplication::processEvents();
}

void doubleClick(QWidget& window, QStringView path) {
    QWidget& target = mouseTarget(member(window, path));
    // A user's double click begins with a plain click, which the widget has to see first.
    QTest::mouseClick(&target, Qt::LeftButton);
    QTest::mouseDClick(&target, Qt::LeftButton);
    QApplication::processEvents();
}

void rightClick(QWidget& window, QStringView path) {
    QWidget& target = mouseTarget(member(window, path));
    const QPoint point = clickPoint(target);
    // The pointer is where it clicks. A popup takes a click on an entry only once the pointer has moved from where
    // the popup opened, and Qt 6.8 reckons a pointer that has never been anywhere as not moved.
    QTest::mouseMove(&target, point);
    // QTest's mouse clicks bring no context menu event, so it is sent by itself. A menu run with
    // exec() opens inside sendEvent(), which then returns only once the menu closes: such a call
    // belongs in withDialog().
    QContextMenuEvent event(QContextMenuEvent::Mouse, point, target.mapToGlobal(point));
    QApplication::sendEvent(&target, &event);
    QApplication::processEvents();
}

void type(QWidget& window, QStringView text) {
    // Goes by code points, not UTF-16 units, so that a character made of a surrogate pair is
    // committed whole. The key target is looked up anew for each one, because Enter or Tab may
    // have moved the focus.
    for (const char32_t character : text.toUcs4()) {
        if (character == U'\n' || character == U'\t') {
            press(window, character == U'\n' ? Qt::Key_Return : Qt::Key_Tab);
        } else if (character < 0x80) {
            QTest::keyClick(&keyTarget(window), static_cast<char>(character));
        } else {
            QInputMethodEvent event;
            event.setCommitString(QString::fromUcs4(&character, 1));
            QApplication::sendEvent(&keyTarget(window), &event);
        }
    }
    QApplication::processEvents();
}

void press(QWidget& window, Qt::Key key, Qt::KeyboardModifiers modifiers) {
    QTest::keyClick(&keyTarget(window), key, modifiers);
    QApplication::processEvents();
}

void fill(QWidget& window, QStringView path, QStringView text) {
    click(window, path);
    // Leaves fill() at once, or the text would land in whichever widget has the focus.
    ASSERT_TRUE(hasFocus(window, path)) << path.toString().toStdString() << " does not take the focus";
    press(window, Qt::Key_A, Qt::ControlModifier);
    // Typing replaces the selection, but an empty text types nothing, so the old one has to be
    // deleted.
    if (text.isEmpty()) press(window, Qt::Key_Delete);
    type(window, text);
}

void withDialog(const std::function<void()>& action, const std::function<void(QWidget&)>& script) {
    // In a nested call the outer dialog is already in front and must not be taken for the new one.
    const QWidget* const before = windowInFront();
    bool scripted = false;
    QTimer watch;
    QObject::connect(&watch, &QTimer::timeout, [&] {
        QWidget* dialog = windowInFront();
        if (!dialog || dialog == before) return;
        // Marked before the script runs. A window found after that is hidden unworked, so that the
        // action can still return.
        if (std::exchange(scripted, true)) {
            ADD_FAILURE() << "a further window opened: " << dialog->objectName().toStdString();
            return dialog->hide();
        }
        runScript(*dialog, script);
    });
    watch.start(1);
    action();
    watch.stop();
    EXPECT_TRUE(scripted) << "no dialog opened";
    QApplication::processEvents();
}

void screenshot(QWidget& window, const QString& name) {
    const QString folder = qEnvironmentVariable("QM_SCREENSHOTS");
    if (folder.isEmpty()) return;
    QApplication::processEvents();
    QDir().mkpath(folder);
    // The ending ".png" chooses the format; a picture that cannot be written fails the test.
    EXPECT_TRUE(window.grab().save(QDir(folder).filePath(name + u".png"_s)));
}

void screenshot(const QImage& picture, const QString& name) {
    const QString folder = qEnvironmentVariable("QM_SCREENSHOTS");
    if (folder.isEmpty()) return;
    QDir().mkpath(folder);
    EXPECT_TRUE(picture.save(QDir(folder).filePath(name + u".png"_s)));
}

}  // namespace qm
