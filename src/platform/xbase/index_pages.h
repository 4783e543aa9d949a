#pragma once

#include <unordered_map>

#include "platform/xbase/file_access.h"
#include "platform/xbase/index_node.h"

namespace qm::xbase {

/// For an index that cannot be trusted: what it says disagrees with itself or with its table. Rebuilding it mends that.
[[noreturn]] void throwDamagedIndex(const QString& index);

/// The pages of a compound index (CDX): those read lately, and those that a transaction has changed.
/// A reference to a node holds until `trim`, `refresh` or the end of a transaction or savepoint.
class IndexPages final : public StagedFile {
public:
    explicit IndexPages(File& file) : file_(file) {}

    /// Forgets all that was read when somebody has written since. The caller holds the index lock.
    void refresh();

    /// Whether nobody has written, or begun to, since `refresh`. It needs no lock, and vouches for all read before.
    bool isCurrent();

    /// Makes the next `refresh` forget all that was read.
    void distrust() { stamp_.reset(); }

    /// Forgets unchanged pages when they have become many.
    void trim();

    /// Moves on whenever a node that was read may have changed or gone: an edit, a page added or freed, pages let go,
    /// a savepoint returned to. While it stays, a view of an entry is that entry, where it was.
    quint64 state() const { return state_; }

    /// The root page of the tree whose header is at `header`.
    quint32 rootOf(quint32 header);

    /// Throws unless the file has a page for a node there.
    void checkOffset(quint32 offset) const;

    const Node& read(quint32 offset, KeyShape shape);
    Node& edit(quint32 offset, KeyShape shape);

    /// Gives the node a page.
    quint32 add(Node node);
    void free(quint32 offset);

    Part part() const override { return Part::index; }
    File& file() const override { return file_; }
    bool isChanged() const override { return !changed_.empty(); }
    void setSavepoint() override;
    void releaseSavepoint() override;
    void returnToSavepoint() override;

    /// Also advances the update counter, which sends all readers to the lock before anything is committed.
    void writeAdditions() override;
    void listOverwrites(const Overwrite& overwrite) const override;
    void accept() override;
    void discard(bool mayTrim) override;

private:
    struct Page {
        std::optional<Node> node;  ///< nothing for a free page
        quint32 nextFree = 0;
        bool isChanged = false;
        quint64 savepoint = 0;  ///< under which its former state was last noted

        PageBytes pack() const;
    };
    struct Stamp {
        quint32 firstFree = 0;
        quint32 counter = 0;
        friend bool operator==(Stamp, Stamp) = default;
    };
    struct Space {
        quint32 firstFree = 0;
        qint64 end = 0;
    };
    struct Savepoint {
        Space space;
        size_t changedSize;
        size_t undoSize;
    };

    Stamp readStamp() const;
    std::unique_ptr<Page>& slot(quint32 offset) { return pages_.at(offset / pageSize); }
    Page& change(quint32 offset);
    quint32 takeFreePage();
    void forget();

    File& file_;
    mutable std::optional<std::span<const char>> map_;  ///< for the stamp, which every reading looks at
    std::optional<Stamp> stamp_;
    bool hasReadFile_ = false;  ///< since `isCurrent`
    qint64 committedEnd_ = 0;
    Space space_;
    std::vector<std::unique_ptr<Page>> pages_;  ///< by page number; null for one that is not in memory
    std::unordered_map<quint32, quint32> roots_;
    size_t memoryUsed_ = 0;  ///< by unchanged pages, roughly
    quint64 state_ = 0;
    std::vector<quint32> changed_;
    std::vector<std::pair<quint32, Page>> undo_;
    std::vector<Savepoint> savepoints_;
    quint64 savepointsSet_ = 0;
};

}  // namespace qm::xbase
