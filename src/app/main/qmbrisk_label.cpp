// The application. It takes no arguments and runs in the current folder.

#include <QApplication>
#include <QDir>

#include <iostream>

#include "app/application_window.h"
#include "app/wiring.h"
#include "core/msgbox.h"
#include "framework/look.h"
#include "framework/window_messages.h"

int main(int argc, char* argv[]) {
    using namespace qm;
    const QApplication application(argc, argv);
    QApplication::setQuitOnLastWindowClosed(false);

    WindowMessages messages;
    Context context(QDir::currentPath(), messages);
    messages.follow(context);
    wireApplication(context);
    if (!guarded(context, findApplicationFont)) return 1;

    ApplicationWindow window(context);
    const bool hasRun = guarded(context, [&] {
        try {
            qmbrisk_label(context, window);
        } catch (const std::exception& error) {
            std::cerr << "qmbrisk_label: " << error.what() << '\n';  // for whoever started it from a terminal
            throw;
        }
    });
    return hasRun ? 0 : 1;
}
