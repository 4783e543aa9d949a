/*
 * Keeps index pages in memory as unpacked nodes and stages a transaction's changes to them until
 * they are written. `refresh` ties this cache to the header's stamp, the head of the free list and
 * the update counter, and empties it when the stamp differs. Edits, additions and frees all go
 * through `change`, which lists the page in `changed_` and notes former states for savepoints.
 * `writeAdditions` appends the pages past `committedEnd_` and `listOverwrites` hands out the older
 * ones; `accept` must follow both, as it clears the list and moves that boundary.
 */
#include "platform/xbase/index_pages.h"

#include <algorithm>

#include "platform/xbase/locks.h"

namespace qm::xbase {
namespace {

constexpr int firstFreeAt = 4;
constexpr int counterAt = 8;
constexpr quint32 firstNode = 2 * pageSize;
constexpr size_t memoryAllowed = size_t{32} * 1024 * 1024;

}  // namespace

void throwDamagedIndex(const QString& index) {
    throw FileError(index, {u"索引已損壞或與資料表不符, 請至資料維護按「執行維護」重建索引",
                            u"the index is damaged or does not match its table; rebuild it with Maintain in the data "
                            u"maintenance"});
}

PageBytes IndexPages::Page::pack() const {
    if (node) return node->pack();
    PageBytes bytes{};
    qToLittleEndian(nextFree, bytes.data());
    return bytes;
}

IndexPages::Stamp IndexPages::readStamp() const {
    std::array<char, 8> bytes{};
    if (!map_) map_ = file_.map();
    // The header is never cut off: a file too short for it has been refused when it was opened.
    if (stamp_ && std::ssize(*map_) >= firstFreeAt + std::ssize(bytes))
        std::copy_n(map_->data() + firstFreeAt, bytes.size(), bytes.data());
    else
        readExactly(file_, firstFreeAt, bytes);
    return {qFromLittleEndian<quint32>(bytes.data()), qFromBigEndian<quint32>(bytes.data() + 4)};
}

void IndexPages::refresh() {
    const Stamp stamp = readStamp();
    if (stamp == stamp_) return;
    // `forget` empties the stamp and the space, so both are set after it. A file of 5000 bytes has
    // 9 whole pages and gives an end of 4608.
    forget();
    committedEnd_ = file_.size() / pageSize * pageSize;  // a part of a page is what a failed save left
    space_ = {stamp.firstFree, committedEnd_};
    pages_.resize(committedEnd_ / pageSize);
    stamp_ = stamp;
}

// The lock is tested before the stamp is read, so a writer that advances the counter and unlocks
// in between still shows in the stamp. After `distrust` the empty `stamp_` equals no stamp, and
// the answer is false.
bool IndexPages::isCurrent() {
    // Other programs advance the counter only after they have written their pages.
    if (std::exchange(hasReadFile_, false) && file_.isLockedByAnother(indexLock)) distrust();
    return readStamp() == stamp_;
}

void IndexPages::forget() {
    ++state_;
    pages_.clear();
    space_ = {};
    roots_.clear();
    memoryUsed_ = 0;
    stamp_.reset();
}

void IndexPages::trim() {
    if (memoryUsed_ < memoryAllowed) return;
    ++state_;
    // Changed pages hold what the file does not have yet, so they stay. The sum can drop to zero
    // because `accept` counts them again.
    for (auto& page : pages_)
        if (page && !page->isChanged) page.reset();
    memoryUsed_ = 0;
}

quint32 IndexPages::rootOf(quint32 header) {
    // A known root stays right through edits, since `Tree::settleRoot` never moves a root to
    // another page.
    if (const auto known = roots_.find(header); known != roots_.end()) return known->second;
    hasReadFile_ = true;
    const auto root = qFromLittleEndian<quint32>(readExactly(file_, header, 4).constData());
    return roots_[header] = root;
}

// `noPage` fails here too, as 0xFFFFFFFF leaves 511 when divided by 512. The end includes pages
// that the running transaction has added.
void IndexPages::checkOffset(quint32 offset) const {
    if (offset % pageSize != 0 || offset < firstNode || offset >= space_.end) throwDamagedIndex(file_.path());
}

const Node& IndexPages::read(quint32 offset, KeyShape shape) {
    checkOffset(offset);
    std::unique_ptr<Page>& page = slot(offset);
    if (!page) {
        hasReadFile_ = true;
        PageBytes bytes;
        readExactly(file_, offset, bytes);
        std::optional<Node> node = Node::unpack(bytes, shape);
        if (!node) throwDamagedIndex(file_.path());
        memoryUsed_ += node->memoryUsed();
        page = std::make_unique<Page>(Page{std::move(node)});
    }
    const std::optional<Node>& node = page->node;
    if (!node || node->shape() != shape) throwDamagedIndex(file_.path());
    return *node;
}

Node& IndexPages::edit(quint32 offset, KeyShape shape) {
    read(offset, shape);
    return *change(offset).node;
}

// Call it before altering the page, as the undo copy is taken here. A page's first change needs no
// copy: `returnToSavepoint` empties its slot, and an older page is then read from the file again.
// The slots hold pointers, so growing `pages_` leaves references to nodes valid.
IndexPages::Page& IndexPages::change(quint32 offset) {
    ++state_;
    if (offset / pageSize >= pages_.size()) pages_.resize(offset / pageSize + 1);
    if (!slot(offset)) slot(offset) = std::make_unique<Page>();
    Page& page = *slot(offset);
    if (!page.isChanged)
        changed_.push_back(offset);
    else if (!savepoints_.empty() && page.savepoint != savepointsSet_)
        undo_.emplace_back(offset, page);
    page.isChanged = true;
    page.savepoint = savepointsSet_;
    return page;
}

quint32 IndexPages::add(Node node) {
    const bool hasFreePage = space_.firstFree != 0 && space_.firstFree != noPage;
    if (!hasFreePage) checkGrowth(file_, space_.end + pageSize);
    const quint32 offset = hasFreePage ? takeFreePage() : std::exchange(space_.end, space_.end + pageSize);
    change(offset).node = std::move(node);
    return offset;
}

quint32 IndexPages::takeFreePage() {
    const quint32 offset = space_.firstFree;
    checkOffset(offset);
    // A free page that is in memory has its link there; the file may still hold the old node in
    // its place.
    if (const auto& page = slot(offset)) {
        if (page->node) throwDamagedIndex(file_.path());
        space_.firstFree = page->nextFree;
        return offset;
    }
    const auto next = qFromLittleEndian<quint32>(readExactly(file_, offset, 4).constData());
    if (next != 0 && next != noPage) checkOffset(next);
    space_.firstFree = next;
    return offset;
}

void IndexPages::free(quint32 offset) {
    Page& page = change(offset);
    page.node.reset();
    page.nextFree = std::exchange(space_.firstFree, offset);
    if (page.nextFree == noPage) page.nextFree = 0;
}

void IndexPages::setSavepoint() {
    savepoints_.push_back({space_, changed_.size(), undo_.size()});
    ++savepointsSet_;
}

void IndexPages::releaseSavepoint() {
    savepoints_.pop_back();
    if (savepoints_.empty()) undo_.clear();
}

void IndexPages::returnToSavepoint() {
    ++state_;
    const Savepoint savepoint = savepoints_.back();
    savepoints_.pop_back();
    // Newest first, so that the oldest state noted since the savepoint is what remains. This must
    // precede the next loop, which empties slots that these states are assigned to.
    for (; undo_.size() > savepoint.undoSize; undo_.pop_back())
        *slot(undo_.back().first) = std::move(undo_.back().second);
    for (; changed_.size() > savepoint.changedSize; changed_.pop_back()) slot(changed_.back()).reset();
    space_ = savepoint.space;
}

void IndexPages::writeAdditions() {
    Tail tail(file_, committedEnd_);
    while (tail.end() < space_.end) {
        // Each page past the old end came from `add`, so its slot is filled, even if the page was
        // freed later.
        const PageBytes bytes = slot(tail.end())->pack();
        tail.append({bytes.data(), pageSize});
    }
    tail.flush();
    file_.write(counterAt, bigEndian<quint32>(stamp_->counter + 1));
}

void IndexPages::listOverwrites(const Overwrite& overwrite) const {
    for (const quint32 offset : changed_) {
        if (offset >= committedEnd_) continue;
        const PageBytes bytes = pages_[offset / pageSize]->pack();
        overwrite(offset, {bytes.data(), pageSize});
    }
    if (space_.firstFree != stamp_->firstFree) overwrite(firstFreeAt, littleEndian(space_.firstFree));
}

void IndexPages::accept() {
    for (const quint32 offset : std::exchange(changed_, {})) {
        Page& page = *slot(offset);
        page.isChanged = false;
        if (page.node) memoryUsed_ += page.node->memoryUsed();
    }
    // This is the stamp that our own write leaves in the header, so the next `refresh` keeps the
    // pages unless somebody else has written.
    stamp_ = {space_.firstFree, stamp_->counter + 1};
    committedEnd_ = space_.end;
}

void IndexPages::discard(bool /*mayTrim*/) {
    if (isChanged()) forget();
    changed_.clear();
    undo_.clear();
    savepoints_.clear();
}

}  // namespace qm::xbase
