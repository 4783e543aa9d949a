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

    /// Transactions nest. Each `begin` is ended by one `commit` or one `rollback`.
    void begin();

    /// Only the outermost makes anything visible and durable. When it throws, the transaction has been rolled back.
    void commit();

    /// Records read or written inside the transaction are out of date afterwards: read them again.
    void rollback() noexcept;

    /// The number of transactions begun and not ended.
    int depth() const { return depth_; }

    FileSystem& files() const { return *options_.files; }

    /// Repeats `attempt` until it succeeds. Throws InUseError, naming `path`, when the patience runs out.
    void waitFor(const QString& path, const std::function<bool()>& attempt) const;

private:
    friend class Store;

    void endTransaction() noexcept;

    Options options_;
    int depth_ = 0;
    std::map<QString, std::weak_ptr<Store>> open_;  ///< by real path
    std::vector<std::shared_ptr<Store>> reserved_;  ///< by the transaction
};

/// Runs `work` as one transaction, which is rolled back when it throws.
void transact(Session& session, const std::function<void()>& work);

}  // namespace qm::xbase
