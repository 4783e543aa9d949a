#pragma once

#include <vector>

#include "platform/xbase/file_system.h"

namespace qm::xbase {

/// Byte-range locks as Windows keeps them: each lock is given back whole, by the range it was taken with; an exclusive
/// lock overlaps no other lock, not even one of its own handle; shared locks of one handle stack.
class SystemLocks {
public:
    virtual ~SystemLocks() = default;

    /// Never waits; false when another lock is in the way.
    virtual bool tryLock(ByteRange range, Sharing sharing) = 0;
    virtual void unlock(ByteRange range) noexcept = 0;
};

/// The locks of one open file as the engine counts on them, made of a system's locks: a byte is held once, shared or
/// exclusive; a lock on held bytes changes how they are held, and an unlock frees exactly its bytes, whichever locks
/// took them. So a run of record locks is freed by one range, and the table's lock may take in records already held.
///
/// Where held bytes change, their system locks are given back and taken anew, and another user could take those bytes
/// in that instant: a refused lock then loses what it was to change, and an unlock the rest of a lock it cuts. Neither
/// happens while the engine keeps its own order of locks.
class HeldLocks {
public:
    bool tryLock(SystemLocks& system, ByteRange range, Sharing sharing);
    void unlock(SystemLocks& system, ByteRange range) noexcept;

    /// Whether another user holds any of these bytes exclusively; this user's own locks do not count.
    bool isLockedByAnother(SystemLocks& system, ByteRange range) const;

private:
    struct Held {
        qint64 first;
        qint64 end;
        Sharing sharing;
    };

    /// Gives back the system locks that overlap [first, end) and takes them out of the list.
    std::vector<Held> release(SystemLocks& system, qint64 first, qint64 end) noexcept;

    /// Takes again what lies outside [first, end) of locks that `release` gave; drops what cannot be had.
    void retake(SystemLocks& system, const std::vector<Held>& released, qint64 first, qint64 end) noexcept;
    void add(Held held);

    std::vector<Held> held_;  // apart from one another, in order
};

}  // namespace qm::xbase
