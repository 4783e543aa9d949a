// From starting the application to its main menu on the screen, against starting a bare Qt window of the same size.
// Each run is a new process, for the start of a process is what a shop waits for: the parent starts this program again
// as a child, which says when its window has been painted and how much memory it took by then, and ends.

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QScreen>
#include <QTemporaryDir>

#include <cstdio>
#include <cstdlib>

#include "app/application_window.h"
#include "app/setup.h"
#include "app/unattended.h"
#include "app/wiring.h"
#include "bench.h"
#include "framework/window_messages.h"

namespace qm::bench {
namespace {

constexpr int runs = 9;

const QString childSwitch = u"--start-child"_s;

/// The most memory that this process has had in use, in megabytes.
double peakMegabytes() {
    QFile status(u"/proc/self/status"_s);
    if (!status.open(QIODevice::ReadOnly)) return 0;
    for (const QByteArray& line : status.readAll().split('\n'))
        if (line.startsWith("VmHWM:")) return line.mid(6).trimmed().split(' ').first().toDouble() / 1024;
    return 0;
}

/// Ends the process once `window` has been painted, telling the parent how much memory it took.
class PaintWatch : public QObject {
public:
    explicit PaintWatch(QStringView window) : window_(window.toString()) { qApp->installEventFilter(this); }

private:
    bool eventFilter(QObject* object, QEvent* event) override {
        if (event->type() == QEvent::Paint && object->objectName() == window_)
            QMetaObject::invokeMethod(qApp, [] {
                std::printf("painted %.1f\n", peakMegabytes());
                std::fflush(stdout);
                std::_Exit(0);  // what comes after the painting is not timed, and needs no care
            });
        return false;
    }

    QString window_;
};

int bareWindow(int argc, char** argv) {
    const QApplication application(argc, argv);
    const PaintWatch watch(u"bare");
    QWidget window;
    window.setObjectName(u"bare"_s);
    window.resize(QApplication::primaryScreen()->size().expandedTo({1024, 728}));  // as large as the menu
    window.show();
    return QApplication::exec();
}

/// What the application's main does, in the current folder.
int application(int argc, char** argv) {
    const QApplication application(argc, argv);
    QApplication::setQuitOnLastWindowClosed(false);
    const PaintWatch watch(u"funlabel");
    WindowMessages messages;
    Context context(QDir::currentPath(), messages);
    messages.follow(context);
    wireApplication(context);
    ApplicationWindow window(context);
    qmbrisk_label(context, window);
    return 1;  // the menu closed before it was painted
}

struct Start {
    double milliseconds;
    double megabytes;
};

Start startChild(const QString& kind, const QString& folder) {
    QProcess child;
    child.setProgram(QApplication::applicationFilePath());
    child.setArguments({childSwitch, kind});
    child.setWorkingDirectory(folder);
    child.setStandardErrorFile(QProcess::nullDevice());  // the platform's remarks
    QElapsedTimer clock;
    clock.start();
    child.start();
    while (!child.canReadLine() && child.waitForReadyRead(-1)) {
    }
    const double elapsed = static_cast<double>(clock.nsecsElapsed()) / 1e6;
    const QByteArray line = child.readLine().trimmed();
    child.waitForFinished(-1);
    if (!line.startsWith("painted ")) {
        std::fprintf(stderr, "start: the %s child painted nothing\n", qPrintable(kind));
        std::exit(1);
    }
    return {elapsed, line.mid(8).toDouble()};
}

double median(std::vector<double> values) {
    std::ranges::sort(values);
    return values[values.size() / 2];
}

}  // namespace

int startChildIfAsked(int argc, char** argv) {
    if (argc < 3 || QString::fromLocal8Bit(argv[1]) != childSwitch) return -1;
    return QString::fromLocal8Bit(argv[2]) == u"menu" ? application(argc, argv) : bareWindow(argc, argv);
}

void start(int) {
    // A shop's installation with the samples, in which the application has run before.
    const QTemporaryDir folder;
    {
        Unattended messages;
        Context context(folder.path(), messages);
        wireApplication(context);
        setUpInstallation(context, Samples::with);
    }
    startChild(u"menu"_s, folder.path());

    std::vector<double> ours, bare, ourMemory, bareMemory;
    for (int run = 0; run < runs; ++run) {
        const Start menu = startChild(u"menu"_s, folder.path());
        const Start window = startChild(u"bare"_s, folder.path());
        ours.push_back(menu.milliseconds);
        bare.push_back(window.milliseconds);
        ourMemory.push_back(menu.megabytes);
        bareMemory.push_back(window.megabytes);
    }
    report("start", median(ours), median(bare));
    std::fprintf(stderr, "start: the menu took %.1f MB at most, a bare window %.1f MB\n", median(ourMemory),
                 median(bareMemory));
}

}  // namespace qm::bench
