/*
 * Breaks the disk at the first change a job makes, then at the second, and so on until the job
 * gets through untouched, and checks each time that the tables hold all of the work or none of it.
 * For each n the files are restored from `sound`, the job runs in runFailing(), and a session on
 * the mended disk reads what is left. The contents to compare with come from runs of
 * contentAfter() without faults. The FullDisk tests use the same faulty disk for a writer that
 * carries on, and for a folder put on hold.
 */
#include <QDirIterator>

#include <random>

#include "platform/values/files.h"
#include "platform/xbase/faulty_disk.h"
#include "platform/xbase/fixtures.h"
#include "platform/xbase/folder_hold.h"

namespace qm::xbase {
namespace {

// The order matters: runFailing() cuts the power for powerCutLosingAll and everything after it.
enum class Fault {
    oneWriteFails,
    diskStaysFull,  ///< which leaves the files as a kill does
    powerCutLosingAll,
    powerCutLosingSome,
    killThenPowerCutWhileRecovering,
};

constexpr int forEver = std::numeric_limits<int>::max();

class Crashes : public ItemsTest, public testing::WithParamInterface<Fault> {
protected:
    Crashes() {
        makeFolder(folder.path(u"other"_s));
        for (const QString& at : {path, beside, elsewhere}) {
            createItems(at);
            Table table(session, at);
            transact(session, [&] {
                for (int i = 0; i < 12; ++i) table.append(item(QString::number(i), longName(i)));
                table.remove(2);
            });
        }
        for (QDirIterator files(folder.path(), QDir::Files, QDirIterator::Subdirectories); files.hasNext();) {
            const QString file = files.next();
            // Taken once the tables are closed, from the subfolder as well; every later run starts
            // from these bytes.
            sound[file] = readFile(file);
        }
    }

    /// So long that a few of them split a page.
    static QString longName(int number) { return QString::number(number * 37 % 100).leftJustified(90, u'x'); }

    /// All that the table holds, by each of its orders.
    static QStringList contentOf(Table& table) {
        // Reads the records in file order and again through both indexes, so an index that
        // disagrees with its table shows up as a difference.
        return QStringList{QString::number(table.recordCount())} + column(table, u"note") +
               column(table, u"code", byName) + column(table, u"name", byCode);
    }

    // Deletes what the last run left, such as journals, and puts a fresh disk in place. Call
    // onDisk() only afterwards, or the session will run on the old disk.
    void restore() {
        disk = std::make_shared<FaultyDisk>();
        for (QDirIterator files(folder.path(), QDir::Files, QDirIterator::Subdirectories); files.hasNext();)
            QFile::remove(files.next());
        for (const auto& [file, bytes] : sound) nativeFileSystem()->create(file)->write(0, bytes);
    }

    Session::Options onDisk() const { return {.patience = {}, .files = disk}; }

    // Only a FileError counts as the disk's failure; other exceptions pass through and fail the
    // test.
    static bool succeeds(const std::function<void()>& work) {
        try {
            work();
            return true;
        } catch (const FileError&) {
            return false;
        }
    }

    /// Runs `work` with its n-th change to the disk failing. Gives nothing when it makes fewer, else whether it was
    /// done as far as anybody has been told.
    std::optional<bool> runFailing(int n, const std::function<void(Session&)>& work, const QStringList& after) {
        // With one failing change the writer can still undo its work; with forEver nothing it
        // tries afterwards reaches the disk.
        disk->fail(n, GetParam() == Fault::oneWriteFails ? 1 : forEver);
        Session writer(onDisk());
        bool isDone = succeeds([&] { work(writer); });
        // The job made fewer than n changes, so every point of failure has been tried and the
        // callers end their loops.
        if (!disk->hasFailed()) return std::nullopt;
        if (GetParam() == Fault::killThenPowerCutWhileRecovering) {
            // The writer's next opening of the table is broken in turn, somewhere in its first 30
            // changes. If it could still read the new content, somebody has seen the save, and it
            // counts as done from then on.
            disk->fail(1 + static_cast<int>(random() % 30), forEver);
            succeeds([&] {
                Table table(writer, path);
                isDone |= contentOf(table) == after;
            });
        }
        disk->mend();
        // The function says which changes survive the cut: none when all are lost, otherwise each
        // by the toss of a coin.
        if (GetParam() >= Fault::powerCutLosingAll)
            disk->cutPower([&] { return GetParam() != Fault::powerCutLosingAll && random() % 2 == 0; });
        return isDone;
    }

    void expectAllOrNothing(const QStringList& found, bool isDone, const QStringList& before,
                            const QStringList& after) {
        // Work reported as done must be there even after a power cut. A single failed write must
        // have been undone. After the other faults the job may have been committed before anyone
        // was told, so both states are right, but no mixture.
        if (isDone)
            EXPECT_EQ(found, after);
        else if (GetParam() == Fault::oneWriteFails)
            EXPECT_EQ(found, before);
        else
            EXPECT_THAT(found, testing::AnyOf(before, after));
    }

    QStringList contentAfter(const std::function<void(Session&)>& work) {
        restore();
        Session user(onDisk());
        work(user);
        Table table(user, path);
        return contentOf(table);
    }

    void checkSaveWith(const QString& second) {
        const auto save = [&](Session& writer) {
            Table one(writer, path);
            Table two(writer, second);
            transact(writer, [&] {
                for (Table* table : {&one, &two}) {
                    for (int i = 20; i < 26; ++i) table->append(item(QString::number(i), longName(i)));
                    table->update(5, item(u"new"_s));
                    table->remove(7);
                }
            });
        };
        const QStringList before = contentAfter([](Session&) {});
        const QStringList after = contentAfter(save);
        // Also stops at the first n that fails, since later ones would only repeat the message.
        for (int n = 1; !HasFailure(); ++n) {
            SCOPED_TRACE(n);
            restore();
            // A reader who is running already, with all of both indexes in memory.
            Session reader(onDisk());
            Table one(reader, path);
            Table two(reader, second);
            // Both tables start out equal and get the same changes, so `before` and `after`, taken
            // from the first, serve for the second too.
            ASSERT_EQ(contentOf(one), contentOf(two));
            const std::optional<bool> isDone = runFailing(n, save, after);
            if (!isDone) return;

            // Asked before anything else is read, so that the seek itself has to notice that the
            // index in memory is out of date.
            const bool seeksNew = two.seek(byCode, u"new").has_value();
            expectAllOrNothing(contentOf(two), *isDone, before, after);
            EXPECT_EQ(seeksNew, contentOf(two) == after);
            const QStringList found = contentOf(two);
            two.append(item(u"later"_s));
            // `found` was read from the second table, so this shows that both ended in the same
            // state and that the append to one left the other alone.
            EXPECT_EQ(contentOf(one), found);
            EXPECT_EQ(valueOf(two, two.seek(byCode, u"later").value(), u"note"), Value(u"說明 later"));
        }
    }

    void checkUpkeep(void (Table::*job)()) {
        const auto run = [&](Session& writer) {
            Table table(writer, path, Sharing::exclusive);
            (table.*job)();
        };
        const QStringList before = contentAfter([](Session&) {});
        const QStringList after = contentAfter(run);
        for (int n = 1; !HasFailure(); ++n) {
            SCOPED_TRACE(n);
            restore();
            const std::optional<bool> isDone = runFailing(n, run, after);
            if (!isDone) return;
            Session reader(onDisk());
            Table table(reader, path);
            expectAllOrNothing(contentOf(table), *isDone, before, after);
            // Opening the table must also have cleared away files left half made.
            EXPECT_THAT(QDir(folder.path()).entryList({u"*.new"_s}), testing::IsEmpty());
        }
    }

    const QString beside = folder.path(u"MORE.DBF"_s);
    const QString elsewhere = folder.path(u"other/MORE.DBF"_s);
    std::map<QString, QByteArray> sound;
    std::shared_ptr<FaultyDisk> disk;
    // Running with the same --gtest_random_seed repeats the same choices.
    std::mt19937 random{static_cast<unsigned>(GTEST_FLAG_GET(random_seed))};
};

TEST_P(Crashes, ASaveToTwoTablesIsAllOrNothing) {
    checkSaveWith(beside);
}

TEST_P(Crashes, ASaveToTwoFoldersIsAllOrNothing) {
    checkSaveWith(elsewhere);
}

TEST_P(Crashes, PackAndReindexAreAllOrNothing) {
    checkUpkeep(&Table::pack);
    checkUpkeep(&Table::reindex);
}

INSTANTIATE_TEST_SUITE_P(Faults, Crashes,
                         testing::Values(Fault::oneWriteFails, Fault::diskStaysFull, Fault::powerCutLosingAll,
                                         Fault::powerCutLosingSome, Fault::killThenPowerCutWhileRecovering));

using FullDisk = ItemsTest;

TEST_F(FullDisk, TheWriterCanGoOnOnceThereIsRoom) {
    const auto disk = std::make_shared<FaultyDisk>();
    Session writer({.files = disk});
    Table table(writer, path, Sharing::exclusive);
    bool hasFailed = true;
    for (int n = 1; hasFailed; ++n) {
        const QString code = QString::number(n);
        disk->fail(n, forEver);
        try {
            table.append(item(code));
            table.pack();
        } catch (const FileError& error) {
            EXPECT_THAT(error.path(), Mentions(folder.path()));
        }
        hasFailed = disk->hasFailed();
        disk->mend();
        // The append may have failed or only the pack after it. Adding the record just when it is
        // missing makes exactly n records after round n.
        if (!table.seek(byCode, code)) table.append(item(code));
        ASSERT_EQ(column(table, u"note", byName).size(), n);
        // The writer must still hold its exclusive lock, whatever failed.
        ASSERT_THROW(Table(session, path), InUseError);
    }
}

TEST_F(FullDisk, AFolderOnHoldHasNoSaveHalfDone) {
    const auto disk = std::make_shared<FaultyDisk>();
    Session writer({.files = disk});
    constexpr int afterTheCommit = 15;
    disk->fail(afterTheCommit, forEver);
    // Must not throw: the save is already committed when the disk fails, and its journal stays
    // behind.
    Table(writer, path).append(item(u"A"_s));
    ASSERT_EQ(QDir(folder.path()).entryList({u"*.jnl"_s}).size(), 1);

    const ScratchFolder backup;
    const FolderHold hold(folder.path());
    for (const QString& name : {u"ITEMS.DBF"_s, u"ITEMS.FPT"_s, u"ITEMS.CDX"_s})
        copyFile(folder.path(name), backup.path(name));
    // The journal was not copied, so the record is found only if the hold finished the save in the
    // three files first.
    Table copy(session, backup.path(u"ITEMS.DBF"_s));
    EXPECT_THAT(column(copy, u"note", byCode), testing::ElementsAre(u"說明 A"));
}

}  // namespace
}  // namespace qm::xbase
