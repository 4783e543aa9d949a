#pragma once

// The byte ranges are those that other xBase programs lock, except for three of our own just above them.

#include <map>
#include <set>

#include "platform/xbase/file_system.h"

namespace qm::xbase {

/// In the table: held by whoever appends and, among ourselves, by whoever writes at all.
inline constexpr ByteRange headerLock{0x7FFFFFFE};

/// In the table: held by the writer who is next in line for the header, so that a busy one cannot starve the rest.
inline constexpr ByteRange queueLock{0x80000001};

inline constexpr ByteRange indexLock{0x7FFFFFFE};

/// In the memo file; programs differ on which of the two they take.
inline constexpr ByteRange memoLocks[] = {{0}, {0x40000000}};

/// The record and table locks of one open file, which several owners take and give up without harming each other's.
class RecordLocks {
public:
    /// The header counts as record 0. A table lock includes it.
    static constexpr int header = 0;

    explicit RecordLocks(File& table) : table_(table) {}

    bool tryLockRecord(const void* owner, int recno);
    bool tryLockTable(const void* owner);

    /// The same in place of the owner's record locks, and only while nobody else has any of them.
    bool tryLockTableInstead(const void* owner);
    bool holdsTable() const;

    /// Whether `owner` has that record locked, or the table with it.
    bool holds(const void* owner, int recno) const;
    bool isLockedByAnother(int recno) const;
    size_t countHeldBy(const void* owner) const {
        return owners_.contains(owner) ? owners_.at(owner).records.size() : 0;
    }
    void release(const void* owner) noexcept;

private:
    struct Held {
        bool table = false;
        std::set<int> records;
    };

    File& table_;
    std::map<const void*, Held> owners_;
};

/// Keeps readers and a commit apart: shared while a table is read, exclusive while what they read is overwritten.
class Gate {
public:
    /// `index` may be null. Its lock does for other programs what the gate does for us.
    Gate(File& table, File* index) : table_(table), index_(index) {}

    /// Also changes the way in which it is held. After a refusal it may be held in part.
    bool tryEnter(Sharing sharing);
    void leave() noexcept;

    /// A commit that waits says so, and new readers hold back for a moment.
    void announceCommit();
    void withdrawAnnouncement() noexcept;
    bool isCommitWaiting() const;

private:
    File& table_;
    File* index_;
};

}  // namespace qm::xbase
