/*
 * Dresses the main window with a caption, icon, picture and size, and strips it again when the
 * application is done with it. The painting depends on the picture that was loaded last: it is
 * tiled over the window, and without one the window is filled with the screen colour.
 */
#include "app/application_window.h"

#include <QApplication>
#include <QCloseEvent>
#include <QFileInfo>
#include <QPainter>
#include <QScreen>
#include <QStatusBar>

#include "framework/look.h"
#include "framework/windows.h"

namespace qm {

int ApplicationWindow::displayWidth() const {
    return screen()->size().width();
}

QSize ApplicationWindow::dress(const Dress& dress) {
    applyLook(context_);
    setWindowTitle(dress.caption);
    QApplication::setWindowIcon(QFileInfo::exists(dress.icon) ? QIcon(dress.icon)
                                                              : builtInIcon(u"upc-scan", coloursOf(context_).accent));
    // A picture that cannot be loaded leaves the pixmap null, and `paintEvent` then uses the plain
    // colour.
    picture_.load(dress.picture);
    if (dress.statusBar) statusBar()->showMessage(dress.caption);

    // Without a window manager nobody would maximise it, so it is given the whole area in any case.
    const QSize size = dress.size.value_or(displayArea().size());
    if (dress.size) {
        // Customised hints that name no close button, with a fixed size. Changing the flags hides
        // a visible window in Qt, so `present` has to come after them.
        setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowMinimizeButtonHint);
        setFixedSize(size);
    } else {
        setWindowFlags(Qt::Window | Qt::FramelessWindowHint);
        setGeometry(displayArea());
        setWindowState(Qt::WindowMaximized);
    }
    present(*this);
    return size;
}

void ApplicationWindow::undress() {
    setWindowTitle({});
    QApplication::setWindowIcon({});
    picture_ = {};
    hide();
}

void ApplicationWindow::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    if (picture_.isNull())
        painter.fillRect(rect(), coloursOf(context_).screen);
    else
        painter.drawTiledPixmap(rect(), picture_);
}

void ApplicationWindow::closeEvent(QCloseEvent* event) {
    // An ignored close event leaves the window open. `undress` hides it instead.
    event->ignore();
}

}  // namespace qm
