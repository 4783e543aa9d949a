/*
 * Runs HeldLocks against a model of Windows byte-range locks, without a real file. Two users, each
 * with a handle and a HeldLocks of its own, lock the same modelled file, and what one is granted
 * or refused shows what the other holds. The model is strict about unlocks and notes those that
 * fit no lock, which fails the test at its end.
 */
#include "platform/xbase/held_locks.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

namespace qm::xbase {
namespace {

/// The byte-range locks of one file as Windows keeps them, for several handles.
class WindowsFile {
public:
    class Handle final : public SystemLocks {
    public:
        explicit Handle(WindowsFile& file) : file_(file) {}

        bool tryLock(ByteRange range, Sharing sharing) override {
            // The owner is not looked at: a handle's own lock is in its way too. HeldLocks
            // therefore has to know what its user already holds.
            const bool isInTheWay = std::ranges::any_of(file_.locks_, [&](const Lock& lock) {
                // Ranges that only touch do not overlap: 0 to 9 leaves 10 free.
                const bool overlaps =
                    lock.range.first < range.first + range.length && range.first < lock.range.first + lock.range.length;
                return overlaps && (sharing == Sharing::exclusive || lock.sharing == Sharing::exclusive);
            });
            if (!isInTheWay) file_.locks_.push_back({this, range, sharing});
            return !isInTheWay;
        }

        void unlock(ByteRange range) noexcept override {
            // Part of a lock, or two neighbouring locks at once, cannot be unlocked; the range
            // must be one that this handle locked.
            const auto taken = std::ranges::find_if(file_.locks_, [&](const Lock& lock) {
                return lock.owner == this && lock.range.first == range.first && lock.range.length == range.length;
            });
            if (taken == file_.locks_.end()) return file_.wrongUnlocks_.push_back(range);
            file_.locks_.erase(taken);
        }

    private:
        WindowsFile& file_;
    };

    /// Unlocks that matched no lock as it was taken, which Windows refuses.
    const std::vector<ByteRange>& wrongUnlocks() const { return wrongUnlocks_; }

private:
    struct Lock {
        const Handle* owner;
        ByteRange range;
        Sharing sharing;
    };

    std::vector<Lock> locks_;
    std::vector<ByteRange> wrongUnlocks_;
};

/// One user of the file: its handle and the locks the engine counts on.
struct User {
    explicit User(WindowsFile& file) : handle(file) {}

    bool lock(qint64 first, qint64 length = 1, Sharing sharing = Sharing::exclusive) {
        return held.tryLock(handle, {first, length}, sharing);
    }
    void unlock(qint64 first, qint64 length = 1) { held.unlock(handle, {first, length}); }
    bool seesLocked(qint64 first, qint64 length = 1) { return held.isLockedByAnother(handle, {first, length}); }

    WindowsFile::Handle handle;
    HeldLocks held;
};

class HeldLocksOnWindows : public testing::Test {
protected:
    // Runs after each test, so an unlock that the system would refuse fails the test even if the
    // locks came out right.
    ~HeldLocksOnWindows() override { EXPECT_TRUE(file.wrongUnlocks().empty()); }

    WindowsFile file;
    User mine{file};
    User theirs{file};
};

TEST_F(HeldLocksOnWindows, ARunOfSingleLocksIsFreedByOneRangeAndALockTakenTwiceByOneUnlock) {
    for (const qint64 record : {5, 6, 7}) ASSERT_TRUE(mine.lock(record));
    ASSERT_TRUE(mine.lock(6));
    // One range over three system locks. Record 6 is not counted twice, so it is free after this
    // as well.
    mine.unlock(5, 3);
    for (const qint64 record : {5, 6, 7}) EXPECT_TRUE(theirs.lock(record)) << record;
}

TEST_F(HeldLocksOnWindows, AWideLockTakesInHeldBytesAndAnUnlockCutsAHoleInIt) {
    ASSERT_TRUE(mine.lock(7));
    // Byte 7 is already held, and the system would refuse a plain lock across it.
    ASSERT_TRUE(mine.lock(0, 100));
    EXPECT_FALSE(theirs.lock(50));
    mine.unlock(7);
    EXPECT_TRUE(theirs.lock(7));
    EXPECT_FALSE(theirs.lock(6));
    EXPECT_FALSE(theirs.lock(8));
    // Byte 7 is now theirs; unlocking the range around it must not ask the system to free it.
    mine.unlock(0, 100);
    EXPECT_TRUE(theirs.lock(0, 7));
}

TEST_F(HeldLocksOnWindows, ASharedLockBecomesExclusiveOnlyWhenNobodyElseSharesAndIsKeptWhenRefused) {
    ASSERT_TRUE(mine.lock(10, 1, Sharing::shared));
    ASSERT_TRUE(theirs.lock(10, 1, Sharing::shared));
    EXPECT_FALSE(mine.lock(10));
    theirs.unlock(10);
    // The refused change to exclusive must not have cost the shared lock.
    EXPECT_FALSE(theirs.lock(10));  // mine is still shared
    EXPECT_TRUE(mine.lock(10));
    EXPECT_FALSE(theirs.lock(10, 1, Sharing::shared));
    EXPECT_TRUE(mine.lock(10, 1, Sharing::shared));  // back to shared
    EXPECT_TRUE(theirs.lock(10, 1, Sharing::shared));
}

TEST_F(HeldLocksOnWindows, OnlyAnotherUsersExclusiveLockCountsAsLockedAndAskingTakesNothing) {
    ASSERT_TRUE(mine.lock(0, 10));
    ASSERT_TRUE(mine.lock(20, 1, Sharing::shared));
    EXPECT_FALSE(mine.seesLocked(0, 10));
    EXPECT_FALSE(mine.seesLocked(5, 20));
    EXPECT_TRUE(theirs.seesLocked(9, 5));
    // Bytes 10 to 20 hold only the shared lock on 20, which does not count.
    EXPECT_FALSE(theirs.seesLocked(10, 11));
    EXPECT_FALSE(theirs.seesLocked(20));
    mine.unlock(0, 10);
    // Succeeds only if asking about these bytes above left no lock on them.
    EXPECT_TRUE(mine.lock(10, 5));
    ASSERT_TRUE(theirs.lock(30));
    EXPECT_TRUE(mine.seesLocked(25, 10));
}

}  // namespace
}  // namespace qm::xbase
