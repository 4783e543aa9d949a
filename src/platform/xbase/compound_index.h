#pragma once

#include "platform/xbase/index_tree.h"
#include "platform/xbase/table.h"
#include "platform/xbase/tag_keys.h"

namespace qm::xbase {

/// The keys of the tree that lists the tags: their names.
inline constexpr KeyShape directoryShape{10, ' '};

/// The tags of a table, kept in step with its records.
class CompoundIndex {
public:
    /// Throws FileError when the directory or a tag's definition cannot be used.
    CompoundIndex(IndexPages& pages, const RecordCodec& codec);

    const std::vector<Tag>& tags() const { return tags_; }
    const TagKeys& keys(int tag) const { return keys_.at(tag); }
    const Tree& tree(int tag) const { return trees_.at(tag); }

    /// Throws when the tag lacks `last`, the table's last record: the mark of an index older than its table, which
    /// would hide records without a word. Once a tag has passed, `last` is not even called.
    void checkUpToDate(int tag, const std::function<std::optional<Record>()>& last);
    bool isUpToDate(int tag) const { return isUpToDate_.at(tag); }

    /// Throws when the file has lost pages, whose places new ones must not take. Looks only once.
    void checkComplete();

    /// What one tag must do about the change of a record.
    struct Move {
        int tag;
        std::optional<Entry> from;
        std::optional<Entry> to;
    };

    /// Changes nothing, and throws DuplicateKeyError when a tag refuses. `before` is null for a new record.
    std::vector<Move> plan(const Record* before, const Record& after) const;
    void apply(const std::vector<Move>& moves);

private:
    std::optional<Entry> entryOf(int tag, const Record* record) const;
    bool hasKeyOf(int tag, EntryView entry) const;

    IndexPages& pages_;
    const RecordCodec& codec_;
    std::vector<Tag> tags_;
    std::vector<TagKeys> keys_;
    std::vector<Tree> trees_;
    std::vector<bool> isUpToDate_;
    bool isComplete_ = false;
};

/// Whether the entry is the one that the record, whose bytes are given, has in the tag. An entry that leads to a record
/// of another key is the mark of a damaged index.
inline bool isEntryOf(const TagKeys& keys, EntryView entry, QByteArrayView record) {
    return keys.isEntryOf(entry, record);
}

[[noreturn]] void throwDuplicateKey(const QString& table, const TagKeys& keys, EntryView entry);

}  // namespace qm::xbase
