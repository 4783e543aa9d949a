#include <sys/wait.h>
#include <unistd.h>

#include <QDir>
#include <QRegularExpression>

#include <csignal>

#include "platform/values/files.h"
#include "platform/xbase/container.h"
#include "platform/xbase/faulty_disk.h"
#include "products/database.h"
#include "shell/database_upkeep.h"
#include "upkeep.h"

namespace qm {
namespace {

constexpr int forEver = std::numeric_limits<int>::max();

class StructureUpdates : public UpkeepTest {
protected:
    UpdateEnd update(const QString& box, xbase::Session::Options engine = {}) {
        return updateStructure({.programFolder = folder.path(),
                                .boxText = box,
                                .now = now,
                                .engine = std::move(engine),
                                .status = [this](const QString& status) { statuses << status; },
                                .unfinishedRemoved = [this](const QStringList& folders) { removed << folders; },
                                .progress = [this](int done, int total) { progress.push_back(done * 100 / total); }});
    }

    QStringList entries(const QString& name) const {
        return QDir(folder.path(name)).entryList(QDir::AllEntries | QDir::NoDotAndDotDot, QDir::Name);
    }

    /// The copies in `bak` that are not complete.
    QStringList unfinishedCopies() const {
        return entries(u"bak"_s).filter(QRegularExpression(u"\\.part$"_s, QRegularExpression::CaseInsensitiveOption));
    }

    QStringList statuses;
    QStringList removed;
    std::vector<int> progress;
};

TEST_F(StructureUpdates, KeepEveryFieldMemoAndDictionaryRow) {
    // An older structure: the products lack a field of today's, and have one that today's has not.
    {
        xbase::Session session;
        xbase::Container old(session, databasePath(data()), Sharing::exclusive);
        Fields fields = databaseTable(u"goods").fields;
        std::erase_if(fields, [](const Field& field) { return field.name == u"gw"; });
        fields.push_back(parseFields(u"oldmark C(3)").front());
        old.createTable(u"GOODS"_s, fields);
        xbase::Table goods(session, pathIn(data(), u"GOODS.DBF"_s));
        goods.append({{u"goodno", u"A001"}, {u"desc2", u"舊的說明"}, {u"oldmark", u"x"}});
    }
    const QStringList before = contentOf(data());
    EXPECT_EQ(update(uR"(bak\)"_s), UpdateEnd::done);

    QStringList expected = before;
    for (QString& line : expected) line.replace(u"|oldmark=x"_s, u"|gw=0"_s);
    EXPECT_EQ(contentOf(data()), expected);
    xbase::Session session;
    xbase::Container database(session, databasePath(data()));
    EXPECT_EQ(database.tables(), (QStringList{u"goods"_s, u"phmst"_s, u"phrase"_s, u"wordset"_s, u"wordset8"_s}));
    EXPECT_EQ(database.views().size(), 7);

    // The dated copy and the latest one hold the database as it was.
    EXPECT_THAT(entries(u"bak"_s), testing::Contains(u"20240105_094100"_s));
    EXPECT_EQ(contentOf(folder.path(u"bak/20240105_094100"_s)), before);
    EXPECT_EQ(contentOf(folder.path(u"bak"_s)), before);
    EXPECT_EQ(progress, (std::vector{20, 40, 60, 80, 100}));
    EXPECT_THAT(statuses, testing::IsSupersetOf({u"資料備份中(1)......,請稍後!"_s, u"Creating table GOODS..."_s,
                                                 u"資料回覆中請稍後!"_s}));
    EXPECT_THAT(entries(QString()), testing::Not(testing::Contains(rebuildFolderName)));
}

TEST_F(StructureUpdates, RefillFromTheFolderNamedOrLeaveTheDatabaseEmpty) {
    folder.write(u"data/GEAN13.DBF"_s, "kept");
    makeFolder(folder.path(u"SMP"_s));
    copyFile(pathIn(data(), u"PHRASE.DBF"_s), folder.path(u"SMP/phrase.dbf"_s));
    makeFolder(folder.path(u"old"_s));
    for (const QString& file : QDir(data()).entryList({u"GOODS.*"_s}))
        copyFile(pathIn(data(), file), folder.path(u"old/"_s + file));

    EXPECT_EQ(update(uR"(SMP\)"_s), UpdateEnd::done);
    EXPECT_EQ(contentOf(data()), filled.filter(u"PHRASE|"_s));
    EXPECT_EQ(update(uR"(..\old\)"_s), UpdateEnd::done);
    EXPECT_EQ(contentOf(data()), filled.filter(u"GOODS|"_s));
    EXPECT_EQ(update(u"NEW"_s), UpdateEnd::done);
    EXPECT_EQ(contentOf(data()), QStringList());
    EXPECT_EQ(readFile(folder.path(u"data/GEAN13.DBF"_s)), "kept");

    // Each made its dated copy first, whatever the box held.
    EXPECT_EQ(entries(u"bak"_s).filter(u"20240105_"_s).size(), 3);
    EXPECT_EQ(contentOf(folder.path(u"bak/20240105_094100_3"_s)), filled.filter(u"GOODS|"_s));
}

TEST_F(StructureUpdates, RefillFromTheEarlierBackupWhenBakIsNamedAsAFolder) {
    EXPECT_EQ(update(uR"(BAK\)"_s), UpdateEnd::done);
    EXPECT_EQ(update(u"NEW"_s), UpdateEnd::done);
    ASSERT_EQ(contentOf(folder.path(u"bak"_s)), filled) << "only the backup text refreshes bak";
    for (const QString& box : {uR"(..\bak\)"_s, folder.path(u"bak/"_s)}) {
        EXPECT_EQ(update(box), UpdateEnd::done);
        EXPECT_EQ(contentOf(data()), filled) << box.toStdString();
        EXPECT_EQ(update(u"NEW"_s), UpdateEnd::done);
    }
}

TEST_F(StructureUpdates, CarryTheDataFoldersSubFoldersWhole) {
    folder.write(u"data/archive/GOODS.DBF"_s, "last year's");
    folder.write(u"data/archive/deeper/ST.DBC"_s, "older still");
    EXPECT_EQ(update(uR"(BAK\)"_s), UpdateEnd::done);
    EXPECT_EQ(contentOf(data()), filled);
    EXPECT_EQ(readFile(folder.path(u"data/archive/GOODS.DBF"_s)), "last year's");
    EXPECT_EQ(readFile(folder.path(u"data/archive/deeper/ST.DBC"_s)), "older still");
}

TEST_F(StructureUpdates, RefuseASourceWithoutTablesAndTheDataFolder) {
    makeFolder(folder.path(u"empty"_s));
    // What an update cut off after its swap leaves where the next one builds.
    QDir(folder.path()).mkdir(rebuildFolderName);
    for (const QString& file : QDir(data()).entryList(QDir::Files))
        copyFile(pathIn(data(), file), folder.path(rebuildFolderName + u'/' + file));
    for (const QString& box : {uR"(..\empty\)"_s, u""_s, uR"(.\)"_s, uR"(smp\)"_s, u"new"_s, uR"(..\data.new\)"_s}) {
        EXPECT_EQ(update(box), UpdateEnd::noSourceTables) << box.toStdString();
        EXPECT_EQ(contentOf(data()), filled);
        EXPECT_FALSE(QFileInfo::exists(folder.path(u"bak"_s))) << "nothing done before the refusal";
    }
}

TEST_F(StructureUpdates, WaitForEveryOtherUserToLeave) {
    Workspace elsewhere(context.environment());
    elsewhere.open(u"wordset"_s);
    EXPECT_EQ(update(u"NEW"_s), UpdateEnd::inUse);
    EXPECT_EQ(contentOf(data()), filled);
    EXPECT_FALSE(QFileInfo::exists(folder.path(u"bak"_s)));
}

/// Fails the n-th change to the disk, once or for ever (a disk that stays dead), for every n until the update gets
/// through: the data folder always holds the whole database, old or new, and the next update succeeds.
class FailingUpdates : public StructureUpdates, public testing::WithParamInterface<int> {};

TEST_P(FailingUpdates, LoseNothing) {
    const auto disk = std::make_shared<xbase::FaultyDisk>();
    for (int n = 1;; ++n) {
        disk->fail(n, GetParam());
        try {
            const UpdateEnd end = update(uR"(BAK\)"_s, {.patience = {}, .files = disk});
            ASSERT_NE(end, UpdateEnd::noSourceTables);
            ASSERT_NE(end, UpdateEnd::inUse);
        } catch (const Error& error) {
            if (!disk->hasFailed()) ADD_FAILURE() << error.what();
        }
        const bool hasFailed = disk->hasFailed();
        disk->mend();
        ASSERT_EQ(contentOf(data()), filled) << "failing change " << n;
        ASSERT_THAT(unfinishedCopies(), testing::IsEmpty()) << "failing change " << n;
        if (!hasFailed) {
            EXPECT_GT(n, 40);
            break;
        }
    }
    EXPECT_EQ(update(uR"(BAK\)"_s), UpdateEnd::done);
    EXPECT_EQ(contentOf(data()), filled);
}

INSTANTIATE_TEST_SUITE_P(OnceOrForEver, FailingUpdates, testing::Values(1, forEver));

/// Real files, on which the process is killed at its n-th change to the disk, before that change is made: no write,
/// clean-up or unlock of the process comes after it. A kill loses nothing that the system has been given, so syncs
/// count as changes and are not made.
class KillingDisk final : public xbase::FileSystem {
public:
    explicit KillingDisk(int fatalChange) : changesLeft_(fatalChange) {}

    std::unique_ptr<xbase::File> open(const QString& path) override {
        return std::make_unique<KillingFile>(*this, real_->open(path));
    }
    std::unique_ptr<xbase::File> create(const QString& path) override {
        step();
        return std::make_unique<KillingFile>(*this, real_->create(path));
    }
    void rename(const QString& from, const QString& to) override {
        step();
        real_->rename(from, to);
    }
    void remove(const QString& path) override {
        step();
        real_->remove(path);
    }
    void syncFolder(const QString&) override { step(); }

private:
    class KillingFile final : public xbase::File {
    public:
        KillingFile(KillingDisk& disk, std::unique_ptr<xbase::File> real) : disk_(disk), real_(std::move(real)) {}

        void write(qint64 offset, QByteArrayView bytes) override {
            disk_.step();
            real_->write(offset, bytes);
        }
        void truncate(qint64 size) override {
            disk_.step();
            real_->truncate(size);
        }
        void sync() override { disk_.step(); }
        const QString& path() const override { return real_->path(); }
        qint64 size() const override { return real_->size(); }
        qint64 read(qint64 offset, std::span<char> into) const override { return real_->read(offset, into); }
        bool tryShare(Sharing sharing) override { return real_->tryShare(sharing); }
        bool tryLock(xbase::ByteRange range, Sharing sharing) override { return real_->tryLock(range, sharing); }
        void unlock(xbase::ByteRange range) noexcept override { real_->unlock(range); }
        bool isLockedByAnother(xbase::ByteRange range) const override { return real_->isLockedByAnother(range); }
        bool isReplaced() const override { return real_->isReplaced(); }
        bool isCoherent() const override { return real_->isCoherent(); }

    private:
        KillingDisk& disk_;
        std::unique_ptr<xbase::File> real_;
    };

    void step() {
        if (--changesLeft_ == 0) ::kill(::getpid(), SIGKILL);
    }

    std::shared_ptr<xbase::FileSystem> real_ = xbase::nativeFileSystem();
    int changesLeft_;
};

/// Runs the update in a process of its own, killed at its n-th change to the disk, for every n until it gets through.
/// Each update starts on what the killed one before it left: the data folder always holds the whole database, old or
/// new, and an update run after the last kill succeeds.
TEST_F(StructureUpdates, LoseNothingWhenKilledAtAnyChange) {
    int changes = 1;
    for (;; ++changes) {
        const pid_t child = ::fork();
        ASSERT_NE(child, -1);
        if (child == 0) {
            // No check of the test's runs here: the process ends by its kill, or says how the update ended.
            try {
                const UpdateEnd end = update(uR"(BAK\)"_s, {.files = std::make_shared<KillingDisk>(changes)});
                ::_exit(end == UpdateEnd::done ? 0 : 1);
            } catch (...) {
                ::_exit(2);
            }
        }
        int status = 0;
        ASSERT_EQ(::waitpid(child, &status, 0), child);
        const bool killed = WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL;
        ASSERT_TRUE(killed || (WIFEXITED(status) && WEXITSTATUS(status) == 0))
            << "change " << changes << " ended the update with " << status;
        ASSERT_EQ(contentOf(data()), filled) << "killed at change " << changes;
        if (!killed) break;
    }
    EXPECT_GT(changes, 40);
    EXPECT_EQ(update(uR"(BAK\)"_s), UpdateEnd::done);
    EXPECT_EQ(contentOf(data()), filled);
    EXPECT_EQ(contentOf(folder.path(u"bak"_s)), filled);
    EXPECT_THAT(unfinishedCopies(), testing::IsEmpty());
}

TEST_F(StructureUpdates, RemoveTheUnfinishedCopiesThatACutOffOneLeftAndSaySo) {
    folder.write(u"bak/20240104_170000.part/GOODS.DBF"_s, "half");
    folder.write(u"bak/20240104_170000_2.PART/ST.DBC"_s, "half");
    folder.write(u"bak/20240103_080000/GOODS.DBF"_s, "a whole one");
    EXPECT_EQ(update(u"NEW"_s), UpdateEnd::done);
    EXPECT_THAT(removed, testing::UnorderedElementsAre(u"20240104_170000.part"_s, u"20240104_170000_2.PART"_s));
    EXPECT_THAT(unfinishedCopies(), testing::IsEmpty());
    EXPECT_THAT(entries(u"bak"_s), testing::Contains(u"20240103_080000"_s));
    removed.clear();
    EXPECT_EQ(update(u"NEW"_s), UpdateEnd::done);
    EXPECT_THAT(removed, testing::IsEmpty());
}

}  // namespace
}  // namespace qm

namespace qm {
namespace {

TEST(BoxTexts, SayWhatTheMaintenanceDoes) {
    using Command = std::optional<std::pair<QString, QString>>;
    EXPECT_EQ(BoxText(u"  @print(1)  "_s).command(), u"print(1)"_s);
    EXPECT_TRUE(BoxText(u"@Quit"_s).isQuit());
    EXPECT_FALSE(BoxText(u"@quit()"_s).isQuit());
    EXPECT_TRUE(BoxText(u"ZAP"_s).empties());
    EXPECT_FALSE(BoxText(u"zap"_s).empties());
    EXPECT_EQ(BoxText(u"#goods@a@b"_s).tableCommand(), Command(std::pair(u"goods"_s, u"a@b"_s)));
    EXPECT_EQ(BoxText(u"#goods"_s).tableCommand(), Command());
    EXPECT_TRUE(BoxText(uR"(bak\)"_s).isBackup());
    EXPECT_FALSE(BoxText(u"new"_s).isNew());
    EXPECT_FALSE(BoxText(uR"(smp\)"_s).isSamples());
}

TEST_F(StructureUpdates, EveryPieceCanBeReachedByName) {
    for (const char16_t* form : {u"autondx", u"funlabel"}) EXPECT_TRUE(context.forms().has(form));
    for (const char16_t* procedure : {u"backup7", u"backupcld", u"qmtool", u"UFIXDBF", u"UFIXFPT", u"FixTable",
                                      u"Dec2Word", u"Word2Dec", u"UnMSBLSB", u"ToMSBLSB", u"errHandler"})
        EXPECT_TRUE(context.procedures().has(procedure)) << QString::fromUtf16(procedure).toStdString();
}

}  // namespace
}  // namespace qm
