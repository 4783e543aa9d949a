#pragma once

#include <QScopeGuard>

#include <exception>

#include "platform/xbase/compound_index.h"
#include "platform/xbase/record_file.h"
#include "platform/xbase/save.h"

namespace qm::xbase {

/// The open files of one table in one session, which all its Table objects share: who may read or write them when, and
/// their share of the session's transaction.
class Store : public std::enable_shared_from_this<Store> {
public:
    /// The session's store of that table, opened if need be.
    static std::shared_ptr<Store> open(Session& session, const QString& path);

    Store(Session& session, const QString& path);

    Session& session() const { return session_; }
    const QString& path() const { return path_; }
    const Layout& layout() const { return *layout_; }

    /// Throws InUseError when another session has the table open. Counted; undone by `endExclusiveUse`.
    void beginExclusiveUse();
    void endExclusiveUse() noexcept;
    bool isExclusive() const { return exclusiveUses_ > 0; }

    // These may be used at any time.
    const RecordCodec& codec() { return *files().codec; }
    RecordLocks& locks() { return files().locks; }

    /// Null for a table without one. Throws when it cannot be read.
    CompoundIndex* index();

    /// Only inside `read`, `write` or a Hold.
    RecordFile& records() { return *files().records; }

    /// Keeps the table as it is, settled and known to this store, while it lives.
    class Hold {
    public:
        explicit Hold(Store& store) : store_(store) { store_.hold(); }
        ~Hold() { store_.letGo(); }
        Q_DISABLE_COPY_MOVE(Hold)

    private:
        Store& store_;
    };

    /// The result of `reading` on one state of the table. It may be run twice.
    template <class Reading>
    auto read(const Reading& reading);

    /// The index, once that tag has been found fit to be read. Throws for a table without one.
    const CompoundIndex& indexFor(int tag);

    /// Whether the record was found live and true to that entry of the tag, which a seek or a step landed on, since
    /// anything changed. Only while the table is open exclusively, when nobody else can change it: then a seek that
    /// lands on the record again need not read it, until this store writes or rolls back, reads its files anew, or
    /// the index's nodes move. The entry is known by where it lies in the node.
    bool isKnownSound(int tag, int recno, EntryView entry);
    void noteSound(int tag, int recno, EntryView entry);

    /// Whether somebody has the record locked although no save of ours can be under way.
    bool isBeingWrittenByAnotherProgram(int recno) { return holds_ > 0 && locks().isLockedByAnother(recno); }

    /// Makes `record` the next one, or the one of its number in place of `before`. The table must be reserved.
    void write(const Record* before, const Record& record);

    /// Inside a transaction, keeps other writers out until its end.
    void reserve();

    /// The same, and waits for others' locks on that record.
    void reserveRecord(int recno);

    /// The same for the record that is to be appended.
    void reserveNextRecord();

    /// Has `build` write the successors of `parts`, and puts them in place. The table must be open exclusively.
    void replace(const std::vector<Part>& parts, const std::function<void(const std::map<Part, File*>&)>& build);

    // ---- For the session, on reserved stores

    void setSavepoint();
    void releaseSavepoint();
    void returnToSavepoint() noexcept;

    /// Throws what made a write fail halfway, until that write has been rolled back.
    void checkWhole() const;
    static void commit(Session& session, const std::vector<std::shared_ptr<Store>>& stores);
    void endTransaction() noexcept;

private:
    struct Files {
        explicit Files(std::unique_ptr<File> opened) : table(std::move(opened)), locks(*table) {}
        std::vector<StagedFile*> staged();

        std::unique_ptr<File> table;
        std::unique_ptr<File> memoFile;
        std::unique_ptr<File> indexFile;
        RecordLocks locks;
        std::optional<Gate> gate;
        std::optional<RecordFile> records;
        std::optional<MemoFile> memos;
        std::optional<RecordCodec> codec;
        std::optional<IndexPages> pages;
        std::optional<CompoundIndex> index;
        std::exception_ptr indexFailure;
        bool mayReadUnlocked = false;
        /// For `isKnownSound`, by tag and record number: where its entry lies, and in which round. A round ends when
        /// anything changes, which costs no more than counting it, however often a loop writes between seeks.
        struct Sound {
            const char* entry = nullptr;
            quint64 round = 0;
        };
        std::vector<std::vector<Sound>> sound;
        quint64 soundRound = 1;
        quint64 soundPagesState = 0;  ///< of the index's pages, in this round
    };

    Files& files() { return isReplaced_ ? reopen() : *files_; }
    void forgetSound() noexcept {
        if (files_) ++files_->soundRound;
    }
    /// The round in which the records found sound are known, ended if the index's nodes have moved.
    quint64 soundRound(Files& open);
    void settle(File& table);
    void takeLongNames();
    void openFiles();
    void openIndex(Files& files);
    Files& reopen();

    void hold();
    void letGo() noexcept;
    void lockOutWriters();
    void letWritersIn() noexcept;
    static void closeGates(Session& session, const std::vector<Store*>& stores);
    TableSave changes();

    Session& session_;
    QString path_;
    std::unique_ptr<File> claim_;           ///< the table, open only to declare how it is shared
    std::unique_ptr<File> successorClaim_;  ///< the same for a file that may have taken its place
    std::shared_ptr<Store> container_;
    std::optional<Layout> layout_;
    std::unique_ptr<Files> files_;
    int exclusiveUses_ = 0;
    int holds_ = 0;
    bool isStale_ = true;      ///< what is known of the files must be checked under the gate before its next use
    bool isReplaced_ = false;  ///< the paths may lead to other files by now
    bool isReserved_ = false;
    bool hasTriedToSave_ = false;
    std::exception_ptr halfWritten_;
    int halfWrittenDepth_ = 0;
};

template <class Reading>
auto Store::read(const Reading& reading) {
    reserve();
    if (!isStale_ && (holds_ > 0 || isExclusive())) return reading();
    // Every save advances the index's counter before it commits. So a reading after which the counter is still the
    // same needs no lock.
    if (!isStale_ && files().mayReadUnlocked) {
        try {
            auto result = reading();
            if (files().pages->isCurrent()) return result;
        } catch (const Error&) {
            // A save under way can look like damage. If it is damage, the second reading says so.
            files().pages->distrust();
        }
    }
    const Hold hold(*this);
    return reading();
}

}  // namespace qm::xbase
