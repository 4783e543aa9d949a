// Eight workstations saving to GOODS and PHRASE at once: half of them touching PHRASE first, against all in one order.

#include <QApplication>
#include <QProcess>
#include <QTemporaryDir>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <numeric>

#include "bench.h"
#include "platform/data/workspace.h"
#include "products/database.h"

namespace qm::bench {
namespace {

const QString writerSwitch = u"--writer"_s;
constexpr int writers = 8;
// How long each writer saves. The parent passes it on the command line and also divides by it in
// `perSave`.
constexpr int seconds = 10;

/// One workstation: saves an append to each table and a change to three products, again and again. Prints its saves.
int write(const QString& folder, bool phraseFirst, int seconds) {
    Environment environment{Paths(folder)};
    Workspace workspace{environment};
    Cursor& goods = workspace.open(u"goods"_s);
    Cursor& phrase = workspace.open(u"phrase"_s);
    const QString me = QString::number(QApplication::applicationPid());
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(seconds);
    int saves = 0;
    int refused = 0;
    while (std::chrono::steady_clock::now() < end) {
        // The process id keeps the codes of the writers apart, and the count those of one writer.
        // A refused save does not raise the count, so the next attempt uses the same code.
        const QString code = u"W%1-%2"_s.arg(me).arg(saves);
        try {
            workspace.transact([&] {
                // The two appends to PHRASE exclude each other, so a save adds exactly one phrase.
                // Only its place before or after the work on GOODS differs.
                if (phraseFirst) phrase.append({{u"phmstno", u"bench"}, {u"phrasename", code}});
                goods.append({{u"goodno", code}, {u"goodname", u"茶葉蛋"}});
                // Records 1 to 3 are the products that `writerJobs` adds before any writer starts.
                // Each writer changes these same three, so the writers compete for records as well
                // as for the tables.
                for (int recno = 1; recno <= 3; ++recno) {
                    goods.go(recno);
                    goods.set(u"listprice", goods.get(u"listprice").number() + 1);
                }
                if (!phraseFirst) phrase.append({{u"phmstno", u"bench"}, {u"phrasename", code}});
            });
            ++saves;
        } catch (const InUseError&) {
            // Only a refusal for being in use is counted and followed by another attempt. Other
            // exceptions leave the function and end the writer.
            ++refused;
        }
    }
    // `runWriters` reads this line by position: saves first, then refusals.
    std::printf("%d %d\n", saves, refused);
    return 0;
}

struct Run {
    std::vector<int> saves;
    int refused = 0;
};

// Starts all the children before it waits for the first, so that they save at the same time. With
// `mixed`, the children with odd numbers, four of the eight, begin with PHRASE.
Run runWriters(const QString& folder, bool mixed) {
    std::vector<std::unique_ptr<QProcess>> children;
    for (int i = 0; i < writers; ++i) {
        auto& child = children.emplace_back(std::make_unique<QProcess>());
        child->setProcessChannelMode(QProcess::ForwardedErrorChannel);
        // Four arguments after the program name, which is why `writerChildIfAsked` expects an
        // `argc` of 5. Their order must match there.
        child->start(QApplication::applicationFilePath(),
                     {writerSwitch, folder, mixed && i % 2 == 1 ? u"phrase"_s : u"goods"_s, QString::number(seconds)});
    }
    Run run;
    for (const auto& child : children) {
        child->waitForFinished(-1);
        // A child that printed nothing counts as no saves and no refusals, as missing or empty
        // parts read as 0.
        const QStringList counts = QString::fromUtf8(child->readAllStandardOutput()).split(u' ');
        run.saves.push_back(counts.value(0).toInt());
        run.refused += counts.value(1).toInt();
    }
    return run;
}

}  // namespace

// Returns -1 when this process is not a writer, and the exit code otherwise. It makes its own
// application object, of which Qt allows one at a time, so it has to be asked before another is
// made.
int writerChildIfAsked(int argc, char** argv) {
    if (argc != 5 || QString::fromLocal8Bit(argv[1]) != writerSwitch) return -1;
    const QCoreApplication application(argc, argv);
    return write(QString::fromLocal8Bit(argv[2]), qstrcmp(argv[3], "phrase") == 0, std::atoi(argv[4]));
}

void writerJobs(int /*rows*/) {
    const QTemporaryDir folder;
    createDatabase(folder.path());
    {
        Environment environment{Paths(folder.path())};
        Workspace workspace{environment};
        Cursor& goods = workspace.open(u"goods"_s);
        for (int i = 1; i <= 3; ++i) goods.append({{u"goodno", u"P%1"_s.arg(i)}, {u"listprice", 0}});
    }
    const Run oneOrder = runWriters(folder.path(), false);
    const Run mixed = runWriters(folder.path(), true);
    // Wall time divided by the saves of all writers together: 2000 saves in 10 seconds give 5 ms.
    // The lower bound of 1 avoids a division by zero when nothing was saved.
    const auto perSave = [](const Run& run) {
        return seconds * 1000.0 / std::max(1, std::accumulate(run.saves.begin(), run.saves.end(), 0));
    };
    // Milliseconds a save, in mixed order against one order.
    report("writers-mixed", perSave(mixed), perSave(oneOrder));
    // The start value 0.0 keeps the sum a double, so that the mean is not cut to a whole number.
    const double mean = std::accumulate(mixed.saves.begin(), mixed.saves.end(), 0.0) / writers;
    // The least writer's saves against the mean: this ratio is to be at least a third.
    report("writers-least", *std::ranges::min_element(mixed.saves), mean);
    std::fprintf(stderr, "Writers: %d and %d refused; saves one order %d, mixed %d\n", oneOrder.refused, mixed.refused,
                 std::accumulate(oneOrder.saves.begin(), oneOrder.saves.end(), 0),
                 std::accumulate(mixed.saves.begin(), mixed.saves.end(), 0));
}

}  // namespace qm::bench
