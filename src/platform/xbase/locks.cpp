#include "platform/xbase/locks.h"

#include <algorithm>

namespace qm::xbase {
namespace {

constexpr ByteRange tableLock{0x77FFFFFF, 0x08000000};

/// The last record whose lock lies inside the table's.
constexpr qint64 lastInTableLock = headerLock.first - tableLock.first;
constexpr ByteRange gateLock{0x7FFFFFFF};
constexpr ByteRange commitWaitingLock{0x80000000};

/// No file has so many records.
constexpr int beyondAllRecords = 0x40000000;

ByteRange rangeOf(int firstRecno, int lastRecno) {
    return {headerLock.first - lastRecno, lastRecno - firstRecno + 1};
}

}  // namespace

bool RecordLocks::tryLockRecord(const void* owner, int recno) {
    if (!table_.tryLock(rangeOf(recno, recno), Sharing::exclusive)) return false;
    owners_[owner].records.insert(recno);
    return true;
}

bool RecordLocks::tryLockTable(const void* owner) {
    if (!table_.tryLock(tableLock, Sharing::exclusive)) return false;
    return owners_[owner].table = true;
}

bool RecordLocks::tryLockTableInstead(const void* owner) {
    // Where the system cannot widen locks at once (Windows), a refused lock has given back those that it would take
    // in, for an instant, and another could take them then. So first a look, which takes nothing.
    return !table_.isLockedByAnother(tableLock) && tryLockTable(owner);
}

bool RecordLocks::holdsTable() const {
    return std::ranges::any_of(owners_, [](const auto& owner) { return owner.second.table; });
}

bool RecordLocks::holds(const void* owner, int recno) const {
    const auto held = owners_.find(owner);
    return held != owners_.end() &&
           ((held->second.table && recno <= lastInTableLock) || held->second.records.contains(recno));
}

bool RecordLocks::isLockedByAnother(int recno) const {
    return table_.isLockedByAnother(rangeOf(recno, recno));
}

void RecordLocks::release(const void* owner) noexcept {
    if (owners_.erase(owner) == 0 || holdsTable()) return;
    std::set<int> kept{beyondAllRecords};
    for (const auto& [other, held] : owners_) {
        kept.insert(held.records.begin(), held.records.end());
    }
    int first = header;
    for (const int recno : kept) {
        if (recno > first) table_.unlock(rangeOf(first, recno - 1));
        first = recno + 1;
    }
}

bool Gate::tryEnter(Sharing sharing) {
    return table_.tryLock(gateLock, sharing) && (index_ == nullptr || index_->tryLock(indexLock, sharing));
}

void Gate::leave() noexcept {
    if (index_ != nullptr) index_->unlock(indexLock);
    table_.unlock(gateLock);
}

void Gate::announceCommit() {
    table_.tryLock(commitWaitingLock, Sharing::exclusive);
}

void Gate::withdrawAnnouncement() noexcept {
    table_.unlock(commitWaitingLock);
}

bool Gate::isCommitWaiting() const {
    return table_.isLockedByAnother(commitWaitingLock);
}

}  // namespace qm::xbase
