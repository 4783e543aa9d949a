/*
 * Searches and changes a B+ tree whose root keeps its page. Searches and changes start with
 * `descend`, which returns the steps from the root to a leaf. `insert` and `erase` change that
 * leaf, then `settle` climbs the path and replaces parent entries that no longer match their
 * child's last entry; `list` splits nodes that are too large, `drop` unlinks empty ones, and
 * `settleRoot` adds a level when the root overflows. Steps point to nodes in `pages_`, so a path
 * must not be used after another `descend`, which may trim them.
 */
#include "platform/xbase/index_tree.h"

#include <set>

namespace qm::xbase {
namespace {

constexpr int maxDepth = 100;

}  // namespace

Tree::Path Tree::descend(EntryView target, bool isPast) const {
    // Trimming comes before the first node is read: done later, it could free nodes that the path
    // points to.
    pages_.trim();
    Path path;
    std::optional<EntryView> promisedLast;
    std::optional<EntryView> floor;  // the last entry to the left of the path
    // What the node's neighbours on its level must be, as far as the node above tells: none at the edge of the tree.
    std::optional<quint32> left = noPage;
    // Both have three states: a page that the link must equal, `noPage` at the tree's edge, and
    // nothing where the neighbour hangs under another parent and can only be checked to be some
    // other page within the file.
    std::optional<quint32> right = noPage;
    for (quint32 page = pages_.rootOf(header_);;) {
        const Node& node = pages_.read(page, shape_);
        // Some programs leave the root's bit off a root that is alone on its level; no other node may have it.
        const bool isAsPromised = promisedLast ? node.size() > 0 && node.last() == *promisedLast : true;
        const auto isNeighbour = [&](quint32 link, std::optional<quint32> expected) {
            if (expected) return link == *expected;
            return link != noPage && link != page && (pages_.checkOffset(link), true);
        };
        if (!isAsPromised || (node.isRoot && !path.isEmpty()) || !isNeighbour(node.left, left) ||
            !isNeighbour(node.right, right) || (floor && node.entry(0) <= *floor) || path.size() == maxDepth)
            throwDamagedIndex(pages_.file().path());
        // A leaf may give the place past its end. An interior node gives its last child instead: a
        // target beyond all of its three entries takes position 2, not 3.
        const int position = std::min(node.lowerBound(target, isPast), node.size() - (node.isLeaf() ? 0 : 1));
        path.append({page, &node, position});
        if (node.isLeaf()) return path;
        if (position > 0) floor = node.entry(position - 1);
        promisedLast = node.entry(position);
        left = position > 0 ? std::optional(node.child(position - 1)) : left == noPage ? left : std::nullopt;
        right = position < node.size() - 1 ? std::optional(node.child(position + 1))
                : right == noPage          ? right
                                           : std::nullopt;
        page = node.child(position);
    }
}

std::optional<Entry> Tree::after(EntryView target) const {
    const std::optional<EntryView> found = viewAfter(target);
    return found ? std::optional(Entry(*found)) : std::nullopt;
}

std::optional<Entry> Tree::before(EntryView target) const {
    const std::optional<EntryView> found = viewBefore(target);
    return found ? std::optional(Entry(*found)) : std::nullopt;
}

std::optional<EntryView> Tree::viewAfter(EntryView target) const {
    const Step leaf = descend(target, true).back();
    // Interior entries are the last ones below them, so the descent ends past a leaf's entries
    // only when nothing in the tree is greater.
    if (leaf.position == leaf.node->size()) return std::nullopt;
    return leaf.node->entry(leaf.position);
}

// With leaves 1 3 and 5 7 under a node of 3 and 7, the search before 5 stands at position 0 of the
// second leaf and takes 3 from the node above.
std::optional<EntryView> Tree::viewBefore(EntryView target) const {
    // An interior entry repeats the last entry below it, so the nearest step with something to its left has the answer.
    for (Path path = descend(target); !path.isEmpty(); path.removeLast())
        if (const Step& step = path.back(); step.position > 0) return step.node->entry(step.position - 1);
    return std::nullopt;
}

bool Tree::contains(EntryView entry) const {
    const Step leaf = descend(entry).back();
    return leaf.position < leaf.node->size() && leaf.node->entry(leaf.position) == entry;
}

void Tree::checkLinks() const {
    // An empty target leads down the left edge. The length of that path bounds the walk below,
    // even if links form a circle.
    const Path path = descend({});
    std::set<quint32> level{path.front().page};
    for (qsizetype depth = 1; depth < path.size(); ++depth) {
        for (const quint32 page : std::exchange(level, {})) {
            const Node& node = pages_.read(page, shape_);
            for (int i = 0; i < node.size() && !node.isLeaf(); ++i) level.insert(node.child(i));
        }
    }
    for (const quint32 leaf : level) pages_.checkOffset(leaf);
}

void Tree::insert(EntryView entry) {
    const Path path = descend(entry);
    const auto [page, node, position] = path.back();
    const bool isLast = position == node->size();
    if (!isLast && node->entry(position) == entry) throwDamagedIndex(pages_.file().path());
    pages_.edit(page, shape_).insert(position, entry);
    settle(path, isLast);
}

bool Tree::erase(EntryView entry) {
    const Path path = descend(entry);
    const auto [page, node, position] = path.back();
    if (position == node->size() || node->entry(position) != entry) return false;
    pages_.edit(page, shape_).erase(position);
    settle(path, false);
    return true;
}

void Tree::settle(const Path& path, bool isGrowingAtEnd) {
    for (qsizetype level = path.size() - 1; level > 0; --level) {
        const Node& node = *path[level].node;
        const Step& above = path[level - 1];
        // Nothing further up needs a change once this holds. Erasing 7 from a leaf 5 7 turns the
        // parent's 7 into 5, which may in turn alter the parent's own last entry.
        if (node.size() > 0 && node.fits() && node.last() == above.node->entry(above.position)) return;
        Node& parent = pages_.edit(above.page, shape_);
        parent.erase(above.position);
        if (node.size() == 0)
            drop(path[level].page);
        else
            list(path[level].page, parent, above.position, isGrowingAtEnd);
    }
    settleRoot(path.front().page, isGrowingAtEnd);
}

// The root keeps its page, so that the tree's header never changes.
void Tree::settleRoot(quint32 page, bool isGrowingAtEnd) {
    Node& root = pages_.edit(page, shape_);
    while (!root.fits()) {
        // The bit goes first, as the contents move to a child, where `descend` would refuse it.
        root.isRoot = false;
        const quint32 child = pages_.add(std::exchange(root, Node(shape_, false)));
        list(child, root, 0, isGrowingAtEnd);
    }
    if (root.size() == 0) root = Node(shape_, true);
    root.isRoot = true;
}

int Tree::list(quint32 page, Node& parent, int position, bool isGrowingAtEnd) {
    Node& node = pages_.edit(page, shape_);
    if (node.fits()) {
        parent.insert(position, node.last(), page);
        return 1;
    }
    // Keys that come in order leave full pages behind them.
    Node rest = node.splitOff(isGrowingAtEnd ? node.size() - 1 : node.size() / 2);
    rest.left = page;
    rest.right = node.right;
    const quint32 restPage = pages_.add(std::move(rest));
    // The old neighbour is reached through `node.right`, so its link is set before that one is
    // overwritten.
    if (node.right != noPage) pages_.edit(node.right, shape_).left = restPage;
    node.right = restPage;
    // If the first half takes two places from position 3, the rest begins at 5.
    const int pieces = list(page, parent, position, false);
    return pieces + list(restPage, parent, position + pieces, false);
}

void Tree::drop(quint32 page) {
    const Node& node = pages_.read(page, shape_);
    // Freeing destroys the node, so its links are passed on to the neighbours first.
    if (node.left != noPage) pages_.edit(node.left, shape_).right = node.right;
    if (node.right != noPage) pages_.edit(node.right, shape_).left = node.left;
    pages_.free(page);
}

}  // namespace qm::xbase
