#pragma once

#include <chrono>
#include <functional>
#include <map>
#include <vector>

#include "platform/xbase/file_system.h"

namespace qm::xbase {

class Store;

/// One user of the tables. Two sessions share, lock and exclude one another exactly as two workstations do; the tables
/// opened in one session never get in each other's way. It must outlive its tables, and belongs to one thread.
///
/// A transaction makes writes to any tables in any folders all or nothing, also across a crash or a power cut. From a
/// table's first read or write inside it until its end nobody else writes to that table; others go on reading what
/// was last committed. Outside a transaction every write is one of its own.
///
/// Two transactions that can be run again never wait for each other. One that holds some tables waits only for tables
/// that come after all of those in the order of their file names; for any other, and for a record of a table it holds,
/// it tries for a moment and then gives way: it fails with GaveWayError, and `transact` runs it again from the start,
/// taking the tables of the last try first, in that order. The waits of one transaction, over all its tries, last
/// `patience` at most.
class Session {
public:
    struct Options {
        /// Called again and again during a wait for another user. It must not use this session.
        std::function<void()> whileWaiting;

        /// How long a wait may last before it ends in InUseError.
        std::chrono::milliseconds patience{15'000};

        std::shared_ptr<FileSystem> files = nativeFileSystem();
    };

    Session();
    explicit Session(Options options);
    ~Session();
    Q_DISABLE_COPY_MOVE(Session)

    /// Whether the outermost transaction can be run again from its start, and so may give way to another.
    enum class Rerun { no, yes };

    /// Transactions nest. Each `begin` is ended by one `commit` or one `rollback`. The outermost one's `rerun` counts.
    void begin(Rerun rerun = Rerun::no);

    /// Only the outermost makes anything visible and durable. When it throws, the transaction has been rolled back.
    void commit();

    /// Records read or written inside the transaction are out of date afterwards: read them again.
    void rollback() noexcept;

    /// The number of transactions begun and not ended.
    int depth() const { return depth_; }

    FileSystem& files() const { return *options_.files; }

    /// Repeats `attempt` until it succeeds. Throws InUseError, naming `path`, when the patience runs out; inside a
    /// transaction, what is left of the transaction's.
    void waitFor(const QString& path, const std::function<bool()>& attempt);

    /// The same for a lock that the transaction under way keeps to its end, on the table or one of its records: in
    /// turn, or for a moment and then GaveWayError (see above).
    void waitInTurn(Store& table, const std::function<bool()>& attempt);

    /// The transaction under way read something that another program changed before it could write it, or was in
    /// another's way: it cannot commit, and is to be tried again. Gives what it throws.
    void mustTryAgain(std::exception_ptr why);

    /// After the outermost transaction has ended without its commit: whether it was marked to be tried again and may
    /// be, within its patience. Then this pauses a little first, longer each time and at random.
    bool mayTryAgain();

private:
    friend class Store;

    void endTransaction() noexcept;
    void takeAgain();

    Options options_;
    int depth_ = 0;

    // The transaction under way, over all its tries
    Rerun rerun_ = Rerun::no;
    std::chrono::steady_clock::duration waited_{};
    int tries_ = 0;
    std::exception_ptr tryAgainFor_;
    bool isTryingAgain_ = false;
    std::vector<std::weak_ptr<Store>> takeFirst_;  ///< what the last try held

    std::map<QString, std::weak_ptr<Store>> open_;  ///< by real path
    std::vector<std::shared_ptr<Store>> reserved_;  ///< by the transaction
};

/// Runs `work` as one transaction, which is rolled back when it throws, and run again when it gave way.
void transact(Session& session, const std::function<void()>& work);

}  // namespace qm::xbase
