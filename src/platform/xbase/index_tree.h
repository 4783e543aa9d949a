#pragma once

#include <QVarLengthArray>

#include "platform/xbase/index_pages.h"

namespace qm::xbase {

/// One B+ tree of a compound index. Every search starts at the root, so none depends on an earlier one, and each step
/// down is checked against the step before: a damaged tree throws, it never misleads or leads in a circle.
class Tree {
public:
    Tree(IndexPages& pages, quint32 header, KeyShape shape) : pages_(pages), header_(header), shape_(shape) {}

    /// The least entry that is greater than `target`. A bare key is less than all the entries that have it.
    std::optional<Entry> after(EntryView target) const;

    /// The greatest entry that is less than `target`.
    std::optional<Entry> before(EntryView target) const;

    /// The same two, as views into the tree's nodes: each lasts until the tree is next searched or changed.
    std::optional<EntryView> viewAfter(EntryView target) const;
    std::optional<EntryView> viewBefore(EntryView target) const;

    bool contains(EntryView entry) const;

    /// Throws when the tree refers to a page that the file has lost. It reads all nodes but the leaves.
    void checkLinks() const;

    void insert(EntryView entry);

    /// False when the tree does not have the entry.
    bool erase(EntryView entry);

private:
    struct Step {
        quint32 page;
        const Node* node;
        int position;
    };
    using Path = QVarLengthArray<Step, 16>;

    /// Down to the place in a leaf where `target` is or would be. Each node must agree with the one above: its last
    /// entry is the one that led to it, its first comes after the entry to the left of that, and its links to its
    /// neighbours lead where the node above says they are. With `isPast`, to the place just past `target`.
    Path descend(EntryView target, bool isPast = false) const;

    /// Splits or drops the leaf at the end of `path`, as its change requires, and tells the nodes above.
    void settle(const Path& path, bool isGrowingAtEnd);
    void settleRoot(quint32 page, bool isGrowingAtEnd);

    /// Splits the node until all its pieces fit, and lists them in `parent` from `position` on. Gives their number.
    int list(quint32 page, Node& parent, int position, bool isGrowingAtEnd);
    void drop(quint32 page);

    IndexPages& pages_;
    quint32 header_;
    KeyShape shape_;
};

}  // namespace qm::xbase
