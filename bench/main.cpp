// qmbrisk_bench [ROWS [GROUP...]] times each job against its reference in the same run.

#include <QApplication>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <vector>

#include "bench.h"

namespace qm::bench {

// The steady clock is not moved by changes to the system time.
double milliseconds(const std::function<void()>& work) {
    const auto start = std::chrono::steady_clock::now();
    work();
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
}

double medianMilliseconds(int runs, const std::function<void()>& work) {
    std::vector<double> times(runs);
    std::ranges::generate(times, [&] { return milliseconds(work); });
    std::ranges::sort(times);
    // Of 3 runs this takes the second, of 21 the eleventh; of an even number, the upper of the
    // middle two. `runs` must be at least 1.
    return times[times.size() / 2];
}

void report(const char* job, double oursMs, double referenceMs) {
    // A ratio below 1 means that ours was faster: 50 against 200 ms prints 0.2500.
    std::printf("%s %.3f %.3f %.4f\n", job, oursMs, referenceMs, oursMs / referenceMs);
    // Output to a pipe is buffered, so flushing shows each line as soon as its job ends.
    std::fflush(stdout);
}

namespace {

struct Group {
    QStringView name;
    void (*run)(int rows);
};

// Groups run in this order, whatever order the arguments name them in.
const std::vector<Group> groups{
    {u"engine", engine}, {u"programs", programs},  {u"products", productJobs}, {u"ordering", orderingJobs},
    {u"labels", labels}, {u"reports", reportJobs}, {u"start", start},          {u"writers", writerJobs},
};

/// The offscreen platform warns of every window call that it cannot carry out; that says nothing of the timings.
void skipPlatformNotes(QtMsgType type, const QMessageLogContext& context, const QString& message) {
    if (!message.startsWith(u"This plugin does not support"))
        std::fprintf(stderr, "%s\n", qPrintable(qFormatLogMessage(type, context, message)));
}

}  // namespace
}  // namespace qm::bench

int main(int argc, char** argv) {
    // QApplication reads the platform when it is constructed, so this has to come before it. A
    // value set by the user is kept.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    qInstallMessageHandler(qm::bench::skipPlatformNotes);
    // A child process does its work and leaves here, before a QApplication is made; -1 means an
    // ordinary run.
    if (const int status = qm::bench::startChildIfAsked(argc, argv); status >= 0) return status;
    if (const int status = qm::bench::writerChildIfAsked(argc, argv); status >= 0) return status;
    const QApplication application(argc, argv);
    const QStringList arguments = QApplication::arguments();
    // Text that is not a number becomes 0 and so ends in the usage message.
    const int rows = arguments.size() > 1 ? arguments[1].toInt() : 100'000;
    if (rows < 100) {
        std::fputs("usage: qmbrisk_bench [ROWS [GROUP...]]   (ROWS is at least 100)\n", stderr);
        return 2;
    }
    const QStringList wanted = arguments.mid(2);
    for (const auto& group : qm::bench::groups)
        if (wanted.isEmpty() || wanted.contains(group.name)) group.run(rows);
}
