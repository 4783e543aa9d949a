/*
 * Gathers the entries of each tag while records are added, then sorts them and writes each tree
 * from its leaves up to its root. A level hands the last entry and page of each node to the level
 * above, until one node is left. The tag trees come first, because the directory tree lists where
 * their headers lie, and the header at offset 0 is filled in last, once the directory's root is
 * known.
 */
#include "platform/xbase/index_builder.h"

#include <algorithm>

#include "platform/values/big5.h"
#include "platform/xbase/compound_index.h"

namespace qm::xbase {
namespace {

struct Child {
    EntryView last;
    quint32 page = noPage;
};

/// Writes one level of a tree, from left to right, each node as full as can be.
class LevelWriter {
public:
    LevelWriter(Tail& out, KeyShape shape, bool isLeaf) : out_(out), node_(shape, isLeaf) {}

    // The child goes in before the size is checked; if it is one too many, it alone moves to a new
    // node and the full one is written. The entry views must outlive the writer, since last_ keeps
    // one.
    void add(Child child) {
        node_.insert(node_.size(), child.last, child.page);
        if (!node_.fits()) {
            Node next = node_.splitOff(node_.size() - 1);
            // The full node will land at the end of the output and its successor one page later,
            // so nothing else may be appended while a level is being written.
            node_.right = out_.end() + pageSize;
            next.left = write();
            node_ = std::move(next);
        }
        // Set only after the split, so that write() records the last entry that stayed in the full
        // node, not the one that moved on.
        last_ = child.last;
    }

    /// Gives the nodes written.
    std::vector<Child> finish() {
        // A level of one node is the root. With no entries at all, this still writes an empty
        // leaf, so writeTree has a page to give.
        node_.isRoot = written_.empty();
        write();
        return std::move(written_);
    }

private:
    quint32 write() {
        const PageBytes bytes = node_.pack();
        written_.push_back({last_, static_cast<quint32>(out_.append({bytes.data(), pageSize}))});
        return written_.back().page;
    }

    Tail& out_;
    Node node_;
    EntryView last_;
    std::vector<Child> written_;
};

/// Gives the root.
quint32 writeTree(Tail& out, KeyShape shape, const std::vector<EntryView>& sorted) {
    LevelWriter leaves(out, shape, true);
    for (const EntryView entry : sorted) leaves.add({entry});
    std::vector<Child> level = leaves.finish();
    while (level.size() > 1) {
        LevelWriter parents(out, shape, false);
        for (const Child& child : level) parents.add(child);
        level = parents.finish();
    }
    return level.front().page;
}

// Serves both the check for namesakes and the stored key, so names that differ only in case
// collide.
std::string directoryKey(const Tag& tag) {
    return big5::encode(tag.name.toUpper()).leftJustified(directoryShape.length).toStdString();
}

}  // namespace

IndexBuilder::IndexBuilder(const RecordCodec& codec, const std::vector<Tag>& tags) : table_(codec.layout().path()) {
    for (const Tag& tag : tags) {
        const auto namesakes = std::ranges::count(tags, directoryKey(tag), directoryKey);
        if (isBlank(tag.name) || big5::width(tag.name) > directoryShape.length || namesakes > 1)
            throw ValueError(Text(u"「%1」不能作為索引名稱", u"\"%1\" cannot be the name of a tag").arg(tag.name));
        tags_.push_back({TagKeys(codec, tag)});
    }
}

void IndexBuilder::add(int recno, QByteArrayView record) {
    for (auto& [keys, entries] : tags_)
        if (keys.covers(recno, record)) entries += keys.entryOf(recno, record);
}

// Entries lie end to end without separators, so each must be exactly one stride long. Sorting
// brings equal keys together, which both the candidate check and the removal of repeats rely on;
// of equal keys, the first entry stays.
std::vector<EntryView> IndexBuilder::listed(const Gathered& tag) const {
    const size_t stride = tag.keys.shape().length + recnoSize;
    std::vector<EntryView> entries;
    entries.reserve(tag.entries.size() / stride);
    for (size_t at = 0; at < tag.entries.size(); at += stride) entries.emplace_back(tag.entries.data() + at, stride);
    if (!std::ranges::is_sorted(entries)) std::ranges::sort(entries);
    if (tag.keys.tag().candidate) {
        const auto twin = std::ranges::adjacent_find(entries, {}, keyOf);
        if (twin != entries.end()) throwDuplicateKey(table_, tag.keys, *twin);
    }
    if (tag.keys.tag().unique) entries.erase(std::ranges::unique(entries, {}, keyOf).begin(), entries.end());
    return entries;
}

void IndexBuilder::write(File& file) const {
    Tail out(file);
    const QByteArray placeForHeader(TagHeader::size, '\0');
    out.append(placeForHeader);
    std::vector<Entry> directory;
    for (const Gathered& tag : tags_) {
        // The header's place is taken before its tree is written, and is filled once the tree's
        // root is known.
        const qint64 header = out.append(placeForHeader);
        out.overwrite(header, tag.keys.header().pack(writeTree(out, tag.keys.shape(), listed(tag))));
        directory.push_back(makeEntry(directoryKey(tag.keys.tag()), header));
    }
    std::ranges::sort(directory);
    const quint32 root = writeTree(out, directoryShape, {directory.begin(), directory.end()});
    out.overwrite(0, TagHeader{.keyLength = directoryShape.length}.pack(root, true));
    checkGrowth(file, out.end());
    out.flush();
}

}  // namespace qm::xbase
