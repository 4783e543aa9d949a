// qmbrisk_setup FOLDER [--samples]: makes or completes an installation.

#include <QApplication>

#include <iostream>

#include "app/setup.h"
#include "app/unattended.h"
#include "app/wiring.h"
#include "framework/look.h"

namespace qm {
namespace {

int setUp(QStringList arguments) {
    const Samples samples = arguments.removeAll(u"--samples") > 0 ? Samples::with : Samples::without;
    if (arguments.size() != 1 || arguments.first().isEmpty() || arguments.first().startsWith(u'-')) {
        std::cerr << "Usage: qmbrisk_setup FOLDER [--samples]\n"
                     "Makes an installation in FOLDER, or adds what it lacks. No file is overwritten.\n";
        return 2;
    }
    findApplicationFont();  // the pictures of the sample labels are measured in it
    Unattended messages;
    Context context(arguments.first(), messages);
    wireApplication(context);
    const QStringList added = setUpInstallation(context, samples);
    for (const QString& item : added) std::cout << "Added " << item.toStdString() << '\n';
    std::cout << "The installation in " << context.paths().programFolder().toStdString() << " is complete.\n";
    return 0;
}

}  // namespace
}  // namespace qm

int main(int argc, char* argv[]) {
    qputenv("QT_QPA_PLATFORM", "offscreen");  // pictures are drawn, but no display is needed
    const QApplication application(argc, argv);
    try {
        return qm::setUp(QApplication::arguments().mid(1));
    } catch (const std::exception& error) {
        std::cerr << "qmbrisk_setup: " << error.what() << '\n';
        return 1;
    }
}
