/*
 * Keeps a sorted list of the byte ranges one user of a file holds, on top of system locks that can
 * only be given back whole. A change to part of a range gives back each system lock it overlaps,
 * takes the new range, and then takes anew what is left on either side. A remnant that cannot be
 * had again drops out of the list, so the list holds just what the system granted.
 */
#include "platform/xbase/held_locks.h"

#include <algorithm>

namespace qm::xbase {
namespace {

// An exception counts as a refusal, because retake is noexcept and also runs while tryLock handles
// another exception.
bool takes(SystemLocks& system, qint64 first, qint64 end, Sharing sharing) noexcept {
    try {
        return system.tryLock({first, end - first}, sharing);
    } catch (...) {
        return false;
    }
}

}  // namespace

bool HeldLocks::tryLock(SystemLocks& system, ByteRange range, Sharing sharing) {
    const qint64 first = range.first;
    const qint64 end = range.first + range.length;
    if (std::ranges::any_of(
            held_, [&](const Held& held) { return held.first == first && held.end == end && held.sharing == sharing; }))
        return true;
    const std::vector<Held> released = release(system, first, end);
    bool isTaken = false;
    try {
        isTaken = system.tryLock(range, sharing);
    } catch (...) {
        retake(system, released, first, first);
        throw;
    }
    if (!isTaken) {
        retake(system, released, first, first);
        return false;
    }
    // With [0, 10) held shared, an exclusive lock on [4, 6) gives back [0, 10), takes [4, 6), and
    // here takes [0, 4) and [6, 10) shared again.
    retake(system, released, first, end);
    add({first, end, sharing});
    return true;
}

void HeldLocks::unlock(SystemLocks& system, ByteRange range) noexcept {
    const qint64 first = range.first;
    const qint64 end = range.first + range.length;
    retake(system, release(system, first, end), first, end);
}

bool HeldLocks::isLockedByAnother(SystemLocks& system, ByteRange range) const {
    // A byte that this user holds exclusively no other can hold; the rest is asked by taking it shared.
    qint64 from = range.first;
    const qint64 end = range.first + range.length;
    const auto ask = [&](qint64 to) {
        if (from >= to) return false;
        if (!system.tryLock({from, to - from}, Sharing::shared)) return true;
        system.unlock({from, to - from});
        return false;
    };
    // With [3, 5) held exclusively, a query for [0, 10) asks about [0, 3) in the loop and [5, 10)
    // after it.
    for (const Held& held : held_) {
        if (held.end <= from || held.sharing != Sharing::exclusive) continue;
        if (held.first >= end) break;
        if (ask(std::min(held.first, end))) return true;
        from = std::max(from, held.end);
    }
    return ask(end);
}

std::vector<HeldLocks::Held> HeldLocks::release(SystemLocks& system, qint64 first, qint64 end) noexcept {
    std::vector<Held> released;
    std::erase_if(held_, [&](const Held& held) {
        if (held.end <= first || held.first >= end) return false;
        system.unlock({held.first, held.end - held.first});
        released.push_back(held);
        return true;
    });
    return released;
}

void HeldLocks::retake(SystemLocks& system, const std::vector<Held>& released, qint64 first, qint64 end) noexcept {
    for (const Held& held : released) {
        // Equal bounds mean that nothing is cut out. Without this case, a cut at 4 would turn a
        // held [6, 10) into [4, 10).
        if (first == end) {
            if (takes(system, held.first, held.end, held.sharing)) add(held);
            continue;
        }
        if (held.first < first && takes(system, held.first, first, held.sharing))
            add({held.first, first, held.sharing});
        if (held.end > end && takes(system, end, held.end, held.sharing)) add({end, held.end, held.sharing});
    }
}

void HeldLocks::add(Held held) {
    held_.insert(std::ranges::upper_bound(held_, held.first, {}, &Held::first), held);
}

}  // namespace qm::xbase
