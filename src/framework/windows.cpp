/*
 * Finds the main and front windows, places other windows within the usable part of the display,
 * and runs dialogs. `present` and `showNotice` share `placeAndShow`, but `present` alone asks for
 * the focus. `runModally` adds a veil over the front window while the dialog is open. The windows
 * are looked up afresh on each call, so no pointer to them is kept between calls.
 */
#include "framework/windows.h"

#include <QApplication>
#include <QDialog>
#include <QMainWindow>
#include <QPainter>
#include <QPointer>
#include <QScreen>
#include <QWindow>

namespace qm {
namespace {

/// Dims a window while another waits for the user.
class Veil : public QWidget {
public:
    explicit Veil(QWidget& window) : QWidget(&window) {
        setAttribute(Qt::WA_TransparentForMouseEvents);
        setGeometry(window.rect());
        show();
    }

protected:
    void paintEvent(QPaintEvent*) override { QPainter(this).fillRect(rect(), QColor(15, 23, 42, 90)); }
};

// `right()` is the last pixel inside, hence the 1: in an area from 0 to 1023, a window 400 wide at
// 900 moves to 624. One larger than the area keeps its top left corner visible.
QPoint keptWithin(const QRect& area, const QRect& window) {
    return {std::max(area.left(), std::min(window.left(), area.right() + 1 - window.width())),
            std::max(area.top(), std::min(window.top(), area.bottom() + 1 - window.height()))};
}

void placeAndShow(QWidget& window) {
    const QRect display = displayArea();
    QWidget* front = frontWindow();
    if (front == &window) front = mainWindow();  // a notice shown again is placed over what it stands for
    // Applies style and font first, since the size hint depends on them.
    window.ensurePolished();
    // Not adjustSize, which stops at two thirds of the display.
    if (!window.testAttribute(Qt::WA_Resized))
        window.resize(window.sizeHint().boundedTo(display.size().expandedTo(smallestDisplay)));
    QRect place(window.pos(), window.size().expandedTo(window.minimumSizeHint()));
    if (!window.testAttribute(Qt::WA_Moved)) place.moveCenter((front ? front->geometry() : display).center());
    window.move(keptWithin(display, place));

    // Creates the native window, without which `windowHandle` is null. The transient parent is set
    // before showing, so the window appears above it.
    window.winId();
    if (front && front != &window) window.windowHandle()->setTransientParent(front->windowHandle());
    window.show();
}

void bringForward(QWidget& window) {
    window.raise();
    window.activateWindow();
}

}  // namespace

QWidget* mainWindow() {
    for (QWidget* window : QApplication::topLevelWidgets())
        if (qobject_cast<QMainWindow*>(window) && window->isVisible() && !window->isModal()) return window;
    return nullptr;
}

void moveWithinMainWindow(QWidget& window, QPoint place) {
    const QWidget* main = mainWindow();
    window.move((main ? main->geometry() : displayArea()).topLeft() + place);
}

QWidget* frontWindow() {
    if (QWidget* modal = QApplication::activeModalWidget()) return modal;
    QWidget* active = QApplication::activeWindow();
    return active ? active : mainWindow();
}

QRect displayArea() {
    const QWidget* front = frontWindow();
    return (front ? front->screen() : QGuiApplication::primaryScreen())->availableGeometry();
}

void present(QWidget& window) {
    placeAndShow(window);
    bringForward(window);
}

void showNotice(QWidget& window) {
    // Changing the flags hides a visible window, so this comes before `placeAndShow`.
    window.setWindowFlags(Qt::Tool | Qt::FramelessWindowHint | Qt::WindowDoesNotAcceptFocus);
    window.setAttribute(Qt::WA_ShowWithoutActivating);
    placeAndShow(window);
    window.raise();
}

int runModally(QDialog& dialog) {
    // These pointers turn null if the front window is destroyed meanwhile, which takes its child
    // veil along; deleting null then does nothing.
    const QPointer<QWidget> front = frontWindow();
    const QPointer<Veil> veil = front ? new Veil(*front) : nullptr;
    dialog.setModal(true);
    present(dialog);
    // The dialog may have closed itself on being shown.
    const int result = dialog.isVisible() ? dialog.exec() : dialog.result();
    delete veil;
    if (front && front->isVisible()) bringForward(*front);
    return result;
}

}  // namespace qm
