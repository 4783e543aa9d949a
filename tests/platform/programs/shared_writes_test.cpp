#include <QProcess>

#include <random>

#include "platform/data/workspace.h"
#include "platform/programs/program_runner.h"
#include "platform/xbase/table.h"
#include "support/testing.h"

namespace qm {
namespace {

/// Eight counters in a table that our programs on several workstations and another xBase program all add to.
class SharedCounters : public testing::Test {
protected:
    SharedCounters() {
        xbase::Session session;
        xbase::Table::create(session, path, parseFields(u"goodno C(20), ftqty N(10,0)"), {{u"goodn"_s, u"goodno"_s}});
        xbase::Table table(session, path);
        for (int i = 1; i <= counters; ++i) table.append({{u"goodno", u"K%1"_s.arg(i)}, {u"ftqty", 0}});
    }

    std::unique_ptr<QProcess> start(const QString& program, const QStringList& arguments) {
        auto process = std::make_unique<QProcess>();
        process->setProcessChannelMode(QProcess::ForwardedErrorChannel);
        process->start(program, arguments);
        return process;
    }

    /// Each of our workstations adds 1 to each counter in turn, one transaction at a time.
    std::unique_ptr<QProcess> startOurs(int times) {
        return start(QStringLiteral(PROGRAM_WRITER), {folder.path(),
                                                      uR"(
            const g = use("goods");
            g.order = "goodn";
            for (let i = 0; i < %1; ++i) {
                const k = "K" + (1 + i % %2);
                transaction(() => { if (g.seek(k)) g.set("ftqty", g.get("ftqty") + 1); });
            }
            return String(%1);)"_s.arg(times)
                                                          .arg(counters)});
    }

    /// The other program takes the records in an order of its own.
    std::unique_ptr<QProcess> startTheirs(int times, std::mt19937& random) {
        QStringList recnos;
        for (int i = 1; i <= counters; ++i) recnos << QString::number(i);
        std::ranges::shuffle(recnos, random);
        return start(QStringLiteral(OTHER_WRITER),
                     QStringList{path, u"add"_s, u"FTQTY"_s, QString::number(times)} + recnos);
    }

    /// What each process said it added.
    static int waitForAll(const std::vector<std::unique_ptr<QProcess>>& processes) {
        int added = 0;
        for (const auto& process : processes) {
            EXPECT_TRUE(process->waitForFinished(180'000));
            EXPECT_EQ(process->exitCode(), 0);
            added += QString::fromUtf8(process->readAllStandardOutput()).trimmed().toInt();
        }
        return added;
    }

    int total() {
        xbase::Session session;
        xbase::Table table(session, path);
        int sum = 0;
        for (auto record = table.first({}); record; record = table.next({}, *record))
            sum += table.get(*record, *table.findField(u"ftqty")).number().toInt();
        return sum;
    }

    static constexpr int counters = 8;
    ScratchFolder folder;
    const QString path = folder.path(u"GOODS.DBF"_s);
};

TEST_F(SharedCounters, LoseNoAdditionOfOursOrOfAnotherProgramThatLocksRecords) {
    std::mt19937 random(testing::UnitTest::GetInstance()->random_seed());
    std::vector<std::unique_ptr<QProcess>> processes;
    for (int i = 0; i < 4; ++i) {
        processes.push_back(startOurs(300));
        processes.push_back(startTheirs(1500, random));
    }
    const int added = waitForAll(processes);
    EXPECT_EQ(added, 4 * 300 + 4 * 1500);
    EXPECT_EQ(total(), added);
}

/// A program that runs in this process while the other program changes what it has read.
class ProgramAndOtherProgram : public SharedCounters {
protected:
    Environment environment{.paths = Paths(folder.path())};
    Workspace workspace{environment};
    Variables variables;
    Registry procedures{u"procedure"};
    Registry forms{u"form"};
    ProgramRunner runner{{variables, procedures, forms, environment.paths, [this]() -> Workspace& { return workspace; },
                          [] { return Language::english; }}};

    /// Runs the program's transaction, in which `interrupt()` lets the other program, with those arguments, write
    /// between the read of K2's quantity and its change, once. Gives how often the transaction ran.
    Value runInterruptedOnceBy(const QStringList& other, const QString& seek) {
        int interruptions = 0;
        procedures.addTyped(u"interrupt", [&, other] {
            if (interruptions++ > 0) return;
            QProcess writer;
            writer.setProcessChannelMode(QProcess::ForwardedErrorChannel);
            writer.start(QStringLiteral(OTHER_WRITER), other);
            ASSERT_TRUE(writer.waitForFinished(30'000));
            ASSERT_EQ(writer.exitCode(), 0);
        });
        return runner.runCommand(
            uR"(
        const g = use("goods");
        g.order = "goodn";
        let runs = 0;
        transaction(() => {
            ++runs;
            %1
            const before = g.get("ftqty");
            interrupt();
            g.set("ftqty", before + 1);
        });
        return runs;)"_s.arg(seek));
    }
};

TEST_F(ProgramAndOtherProgram, RunsATransactionAgainThatReadWhatTheOtherChangedBeforeItWrote) {
    EXPECT_EQ(runInterruptedOnceBy({path, u"add"_s, u"FTQTY"_s, u"1"_s, u"2"_s}, u"g.seek(\"K2\");"_s), Value(2));
    EXPECT_EQ(total(), 2);
}

TEST_F(ProgramAndOtherProgram, RunsATransactionAgainWhoseRecordTheOtherDeletedBeforeItWrote) {
    // The other program marks record 2 deleted under its record lock.
    EXPECT_EQ(runInterruptedOnceBy({path, u"delete"_s, u"2"_s}, u"if (!g.seek(\"K2\")) return;"_s), Value(2));
    EXPECT_EQ(total(), 0);
}

}  // namespace
}  // namespace qm
