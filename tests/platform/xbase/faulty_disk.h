#pragma once

#include <map>

#include "platform/xbase/session.h"

namespace qm::xbase {

/// Real files on a disk that fails when told to, and that knows what has not been synced yet.
class FaultyDisk final : public FileSystem {
public:
    /// Changes to the disk are counted from now on. The `first` fails, and the `count` - 1 after it; a write that fails
    /// gets half done.
    void fail(int first, int count);
    void mend() { fail(0, 0); }
    bool hasFailed() const { return hasFailed_; }

    /// Loses each change that was not synced, or keeps it, as `keeps` says.
    void cutPower(const std::function<bool()>& keeps);

    std::unique_ptr<File> open(const QString& path) override;
    std::unique_ptr<File> create(const QString& path) override;
    void rename(const QString& from, const QString& to) override;
    void remove(const QString& path) override;
    void syncFolder(const QString& folder) override;

private:
    class FaultyFile;

    /// A state that is safe, and the changes to it that are not yet.
    template <class State>
    struct Unsynced {
        State safe;
        std::vector<std::function<void(State&)>> changes;

        void settle(const std::function<bool()>& keeps) {
            for (const auto& change : std::exchange(changes, {}))
                if (keeps()) change(safe);
        }
    };
    using Content = std::shared_ptr<Unsynced<QByteArray>>;
    using Names = std::map<QString, Content>;  ///< by path; null for no file

    bool failsNow();
    void step(const QString& path);
    Content contentOf(const QString& path);
    void name(const Names& changed);

    std::shared_ptr<FileSystem> real_ = nativeFileSystem();
    int untilFailure_ = 0;
    int failuresLeft_ = 0;
    bool hasFailed_ = false;
    Names names_;
    std::map<QString, Unsynced<Names>> folders_;
};

}  // namespace qm::xbase
