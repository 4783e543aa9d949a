/*
 * Checks what two sessions, and later whole processes, see of the same tables while one of them
 * locks, writes, packs or is killed. The first tests stay in one process, where two sessions hold
 * one table open and the impatient one gets InUseError instead of waiting. The later ones start
 * helper programs whose paths come in as macros, and take what these print as the record of what
 * was saved. The test process then opens or reserves the tables itself and compares them with that
 * output.
 */
#include <QProcess>

#include <random>
#include <thread>

#include "platform/values/files.h"
#include "platform/xbase/fixtures.h"
#include "platform/xbase/folder_hold.h"

namespace qm::xbase {
namespace {

using testing::ElementsAre;

class TwoUsers : public ItemsTest {
protected:
    // Both tables are already open when the records go in, so theirs has to notice what mine
    // appends. B, D and F become records 1, 2 and 3, numbers that the tests below rely on.
    TwoUsers() {
        for (const QString& code : {u"B"_s, u"D"_s, u"F"_s}) mine.append(item(code));
    }

    // The tables refer to the sessions, so they are declared after them and closed before them.
    // Only theirs is optional, since a test has to close it early.
    Session other{impatient()};
    Table mine{session, path};
    std::optional<Table> theirs{std::in_place, other, path};
};

TEST_F(TwoUsers, AnExclusiveOpeningIsAloneButForItsOwnSession) {
    EXPECT_THROW(Table(session, path, Sharing::exclusive), InUseError);
    EXPECT_THROW(Table(other, path, Sharing::exclusive), InUseError);
    // From here only the session's own table is open. That is still enough to refuse a new
    // creation of the file, but not an exclusive opening by the same session.
    theirs.reset();
    EXPECT_THROW(createItems(path), InUseError);
    {
        const Table alone(session, path, Sharing::exclusive);
        EXPECT_THROW(Table(other, path), InUseError);
    }
    EXPECT_EQ(Table(other, path).recordCount(), 3);
}

TEST_F(TwoUsers, OthersReadWhatWasCommittedAndMayNotWriteMeanwhile) {
    session.begin();
    // A mere read inside the transaction is enough to keep other writers out, before mine has
    // changed anything.
    mine.first(byCode);
    EXPECT_THROW(theirs->append(item(u"X"_s)), InUseError);
    EXPECT_FALSE(theirs->tryLockTable());
    mine.append(item(u"A"_s));
    mine.remove(2);
    // A second table of the same session sees the uncommitted A, while theirs goes on reading the
    // committed B, D and F. Only the commit switches it to A, B and F.
    EXPECT_TRUE(Table(session, path).seek(byCode, u"A"));
    EXPECT_THAT(column(*theirs, u"code", byCode), ElementsAre(u"B", u"D", u"F"));
    session.commit();
    EXPECT_THAT(column(*theirs, u"code", byCode), ElementsAre(u"A", u"B", u"F"));
}

TEST_F(TwoUsers, AWalkGoesOnFromARecordThatIsGone) {
    const Record here = mine.seek(byCode, u"D").value();
    transact(other, [&] {
        // The walk has to go on from the key D, whose record is deleted and whose surroundings in
        // the index have changed. Of the codes E0 to E299, E0 sorts first, so it follows D; B
        // still comes before it.
        theirs->remove(here.recno);
        for (int i = 0; i < 300; ++i) theirs->append(item(u"E%1"_s.arg(i)));
    });
    EXPECT_EQ(valueOf(mine, mine.next(byCode, here).value(), u"code"), Value(u"E0"));
    EXPECT_EQ(valueOf(mine, mine.previous(byCode, here).value(), u"code"), Value(u"B"));
}

TEST_F(TwoUsers, LocksKeepOthersWritesOutAndOutlastTheOwnersWrites) {
    ASSERT_TRUE(mine.tryLockRecord(2));
    mine.update(2, {{u"price", 1}});
    // This second table of the owner's session takes a table lock and is destroyed at once. Its
    // lock goes with it, as the update of record 1 below shows, but the lock of mine on record 2
    // must stay.
    Table(session, path).tryLockTable();
    EXPECT_FALSE(theirs->tryLockRecord(2));
    EXPECT_FALSE(theirs->tryLockTable());
    EXPECT_THROW(theirs->update(2, {{u"price", 2}}), InUseError);
    theirs->update(1, {{u"price", 2}});

    ASSERT_TRUE(mine.tryLockTable());
    mine.append(item(u"G"_s));
    EXPECT_THROW(theirs->append(item(u"H"_s)), InUseError);
    // A table lock stops writes, not reads: theirs already counts G as the fourth record.
    EXPECT_EQ(theirs->recordCount(), 4);
    mine.unlock();
    EXPECT_TRUE(theirs->tryLockTable());
}

TEST_F(TwoUsers, AWriteWaitsForItsTurnAndKeepsCallingBack) {
    ASSERT_TRUE(mine.tryLockTable());
    int calls = 0;
    // The callback runs while the append below is waiting, on the same thread. The first call does
    // nothing, the second adds G as record 4 and the third unlocks. H must therefore take its
    // number after the wait, as 5; a number chosen before it would have been 4.
    Session patient({.whileWaiting = [&] {
        if (++calls == 2) mine.append(item(u"G"_s));
        if (calls == 3) mine.unlock();
    }});
    EXPECT_EQ(Table(patient, path).append(item(u"H"_s)).recno, 5);
}

TEST_F(TwoUsers, TheOwnerOfARecordLockCanFinishWhileAnotherWaitsForIt) {
    ASSERT_TRUE(mine.tryLockRecord(1));
    // The waiting session must hold nothing that the owner needs, or this update in the callback
    // could not finish and the lock would never be released.
    Session patient({.whileWaiting = [&] {
        mine.update(1, {{u"price", 1}});
        mine.unlock();
    }});
    // The update sets only the name. It must start from the record as it stands after the wait, or
    // it would put the old price back over the owner's 1.
    EXPECT_EQ(valueOf(mine, Table(patient, path).update(1, {{u"name", u"後"}}), u"price"), Value(1));
}

TEST_F(TwoUsers, FilesRestoredUnderAnOpenTableAreNotWrittenTo) {
    const QByteArray backup = readFile(path);
    // As a program restores it that lets open files be replaced, as Windows does only by a rename of the open file.
    const QString restored = folder.path(u"restored"_s);
    replaceFile(restored, backup);
    // The rename puts another file under the name, while mine still has the earlier one open. An
    // append must notice this and leave the restored bytes alone.
    nativeFileSystem()->rename(restored, path);
    EXPECT_THAT(errorOf([&] { mine.append(item(u"X"_s)); }), Mentions(u"replaced"));
    EXPECT_EQ(readFile(path), backup);
}

TEST_F(TwoUsers, SavesWaitWhileATableIsHeldStillOrItsFolderIsOnHold) {
    // Used for both kinds of hold: a write is refused, while a read through the index goes on
    // undisturbed.
    const auto expectReadOnly = [&] {
        EXPECT_THROW(theirs->append(item(u"X"_s)), InUseError);
        EXPECT_THAT(recnos(*theirs, byCode), ElementsAre(1, 2, 3));
    };
    mine.holdingStill(expectReadOnly);
    {
        const FolderHold hold(folder.path());
        expectReadOnly();
    }
    // The other way round, a folder cannot be put on hold while a transaction has an unfinished
    // save in it.
    transact(other, [&] {
        theirs->append(item(u"X"_s));
        EXPECT_THROW(FolderHold(folder.path(), impatient()), InUseError);
    });
}

/// Processes that each add a record to two tables and count it in the first, again and again.
class ManyProcesses : public ItemsTest {
protected:
    // Record 1 of the first table is the counter: its price starts at 0 and goes up by one with
    // each save. The second table has no such record.
    ManyProcesses() {
        createItems(secondPath);
        first.append({{u"code", u"count"}});
    }

    std::unique_ptr<QProcess> startWriter(int number, int saves) {
        auto writer = std::make_unique<QProcess>();
        writer->setProcessChannelMode(QProcess::ForwardedErrorChannel);
        // As text: on Windows, each line that the writer prints ends in "\r\n".
        writer->start(QStringLiteral(TABLE_WRITER), {path, secondPath, QString::number(number), QString::number(saves)},
                      QIODevice::ReadWrite | QIODevice::Text);
        return writer;
    }

    /// Gives the codes that were saved.
    QStringList expectTablesAgree() {
        QStringList codes;
        transact(reader, [&] {
            Table other(reader, secondPath);
            // Reserved before either table is read, since a save that landed between the two reads
            // would make them differ without any fault.
            first.reserve();
            codes = column(other, u"code", byCode);
            // The saved codes begin with a digit, so "count" sorts behind them and can simply be
            // added at the end.
            EXPECT_EQ(column(first, u"code", byCode), codes + QStringList{u"count"_s});
            EXPECT_EQ(valueOf(first, first.read(1).value(), u"price"), Value(codes.size()));
            // Reads the memos by way of the name tag, so a record that lacks its entry there shows
            // up as a wrong count.
            EXPECT_EQ(column(other, u"note", byName).size(), other.recordCount());
        });
        return codes;
    }

    const QString secondPath = folder.path(u"MORE.DBF"_s);
    Session reader;
    Table first{reader, path};
};

TEST_F(ManyProcesses, AReaderSeesAnotherProcesssSaveAtOnce) {
    // Two records of the same row: a field of read is fetched before the writer runs, but none of
    // landed until afterwards. So read keeps the old price and landed gets the new one.
    const Record landed = first.seek(byCode, u"count").value();
    const Record read = first.seek(byCode, u"count").value();
    EXPECT_EQ(valueOf(first, read, u"price"), Value(0));
    const auto writer = startWriter(0, 1);
    ASSERT_TRUE(writer->waitForFinished(60'000));
    ASSERT_EQ(writer->exitCode(), 0);

    EXPECT_EQ(valueOf(first, read, u"price"), Value(0)) << "what was read stays as it was";
    EXPECT_EQ(valueOf(first, landed, u"price"), Value(1)) << "a record is read with its first field";
    EXPECT_EQ(valueOf(first, first.seek(byCode, u"count").value(), u"price"), Value(1));
    const std::optional<Record> added = first.seek(byCode, u"0-0");
    ASSERT_TRUE(added);
    EXPECT_EQ(valueOf(first, *added, u"note"), Value(u"0-0"));
    EXPECT_EQ(column(first, u"code", byCode), (QStringList{u"0-0"_s, u"count"_s}));
}

TEST_F(ManyProcesses, EightWritingAtOnceLoseNothing) {
    constexpr int saves = 15;
    std::vector<std::unique_ptr<QProcess>> writers;
    for (int i = 0; i < 8; ++i) writers.push_back(startWriter(i, saves));
    for (const auto& writer : writers) {
        // Meanwhile: what one table shows of a save, the other has too.
        while (writer->state() != QProcess::NotRunning && !writer->waitForFinished(1)) {
            // Without a tag, last gives the record appended last. That is the counter itself as
            // long as nothing has been saved.
            const Value code = valueOf(first, first.last({}).value(), u"code");
            ASSERT_TRUE(code == Value(u"count") || Table(reader, secondPath).seek(byCode, code));
        }
        EXPECT_EQ(writer->exitCode(), 0);
    }
    // Eight writers with 15 saves each make 120 codes; a lost or doubled save changes the number.
    EXPECT_EQ(expectTablesAgree().size(), 8 * saves);
}

/// Workstations that save to two tables in one transaction, half of them touching the other table first.
class TwoOrders : public ItemsTest {
protected:
    TwoOrders() {
        createItems(phrasePath);
        for (int i = 0; i < 3; ++i) first.append({{u"code", u"count%1"_s.arg(i)}, {u"price", 0}});
    }

    const QString phrasePath = folder.path(u"PHRASE.DBF"_s);
    Session reader;
    Table first{reader, path};
};

TEST_F(TwoOrders, NeitherStallNorRefuseEachOther) {
    std::vector<std::unique_ptr<QProcess>> writers;
    for (int i = 0; i < 8; ++i) {
        writers.push_back(std::make_unique<QProcess>());
        writers.back()->setProcessChannelMode(QProcess::ForwardedErrorChannel);
        // Even numbers start with goods and odd ones with phrase. Writers that each held one table
        // and waited for the other would stall here.
        writers.back()->start(QStringLiteral(TWO_TABLE_WRITER),
                              {path, phrasePath, i % 2 == 0 ? u"goods"_s : u"phrase"_s, u"3"_s},
                              QIODevice::ReadWrite | QIODevice::Text);
    }
    int saves = 0;
    for (const auto& writer : writers) {
        ASSERT_TRUE(writer->waitForFinished(60'000));
        EXPECT_EQ(writer->exitCode(), 0);
        // The writer prints two numbers parted by a blank: the saves that it made and the times
        // that it was refused.
        const QStringList counts = QString::fromUtf8(writer->readAllStandardOutput()).split(u' ');
        ASSERT_EQ(counts.size(), 2);
        EXPECT_GT(counts[0].toInt(), 0) << "a writer made no save";
        EXPECT_EQ(counts[1].toInt(), 0) << "a writer was refused";
        saves += counts[0].toInt();
    }
    Table phrase(reader, phrasePath);
    EXPECT_EQ(phrase.recordCount(), saves);
    // Each save adds a record to both tables and one to the price of all three counters, which are
    // records 1 to 3 of the first table.
    EXPECT_EQ(first.recordCount(), saves + 3);
    for (int recno = 1; recno <= 3; ++recno)
        EXPECT_EQ(valueOf(first, first.read(recno).value(), u"price"), Value(saves));
}

// For a long run: --gtest_repeat=50.
TEST_F(ManyProcesses, AKillInMidWriteLosesNothingThatWasSaved) {
    std::mt19937 random(std::random_device{}());
    for (int round = 0; round < 20 && !HasFailure(); ++round) {
        // Far more saves than fit into the time before the kill. The round serves as the writer's
        // number, which keeps its codes apart from those of earlier rounds.
        const auto writer = startWriter(round, 10'000);
        ASSERT_TRUE(writer->waitForReadyRead());
        std::this_thread::sleep_for(std::chrono::microseconds(random() % 20'000));
        writer->kill();
        writer->waitForFinished();
        const QStringList saved = expectTablesAgree();
        // Checked in this direction only: the kill may fall between a save and its printing, so
        // the table may hold a code that was not printed.
        for (const QString& code : QString::fromUtf8(writer->readAll()).split(u'\n', Qt::SkipEmptyParts))
            EXPECT_TRUE(saved.contains(code));
    }
}

/// A pack replaces the table, its memo and its index, each by a new file: a kill at any moment of it leaves the old
/// files or the new ones, which hold the same records.
class PackingProcess : public ItemsTest {};

TEST_F(PackingProcess, AKillInMidPackLeavesTheTableWhole) {
    {
        Table table(session, path);
        transact(session, [&] {
            for (int i = 0; i < 40; ++i) table.append(item(QString::number(i), u"品%1"_s.arg(i)));
        });
    }
    // Opens the table afresh and closes it again on return, since the packer needs it alone. The
    // memos, the codes by name and the names by code cover the table, its memo file and both tags.
    const auto contentOf = [&] {
        Table table(session, path);
        return QStringList{QString::number(table.recordCount())} + column(table, u"note") +
               column(table, u"code", byName) + column(table, u"name", byCode);
    };
    // No record is deleted, so a pack leaves this content the same whether or not it got to its
    // end, and one expected value serves for all rounds.
    const QStringList whole = contentOf();
    std::mt19937 random(std::random_device{}());
    for (int round = 0; round < 20 && !HasFailure(); ++round) {
        QProcess packer;
        packer.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        packer.start(QStringLiteral(TABLE_PACKER), {path}, QIODevice::ReadWrite | QIODevice::Text);
        ASSERT_TRUE(packer.waitForReadyRead(60'000));
        std::this_thread::sleep_for(std::chrono::microseconds(random() % 30'000));
        packer.kill();
        packer.waitForFinished();
        EXPECT_EQ(contentOf(), whole) << "round " << round;
    }
}

}  // namespace
}  // namespace qm::xbase
