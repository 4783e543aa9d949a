#include "platform/xbase/file_system.h"

#include <fcntl.h>
#include <linux/magic.h>
#include <sys/file.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <sys/vfs.h>
#include <unistd.h>

#include <QFile>

#include <condition_variable>
#include <mutex>
#include <thread>
#include <vector>

#include "platform/values/error.h"

namespace qm::xbase {
namespace {

/// A write this long is part of a bulk job, and is sent on to the disk while the job goes on.
constexpr qsizetype bulkWrite = 512 * 1024;

/// Room for the largest file; it costs addresses, not memory.
constexpr size_t mappedLength = size_t{1} << 31;

Text reasonOf(int error) {
    switch (error) {
        case ENOENT: return {u"找不到檔案", u"the file does not exist"};
        case ENOSPC:
        case EDQUOT: return {u"磁碟空間不足", u"the disk is full"};
        case EACCES:
        case EROFS:
        case EBADF: return {u"沒有存取權限或檔案是唯讀的", u"access is denied, or the file is read-only"};
        default: return Text(u"無法存取檔案 (%1)", u"the file cannot be used (%1)").arg(qt_error_string(error));
    }
}

/// The result of a system call, which is repeated when a signal interrupts it.
template <class Call>
auto checked(const QString& path, Call call) {
    for (;;) {
        if (const auto result = call(); result >= 0) return result;
        if (errno != EINTR) throw FileError(path, reasonOf(errno));
    }
}

/// Closes, on a thread of its own, the files that no folder holds any more, such as a table that a pack has replaced:
/// their last close frees their blocks and their pages in the system's cache, a quarter of a second for a table of
/// 500 MB, and nobody needs to wait for that. It lasts as long as the process, whose end closes what is left.
class Closer {
public:
    static void close(int descriptor) {
        static Closer& closer = *new Closer;
        {
            const std::scoped_lock guard(closer.mutex_);
            closer.pending_.push_back(descriptor);
        }
        closer.added_.notify_one();
    }

private:
    Closer() {
        std::thread([this] { closeAsTheyCome(); }).detach();
    }

    [[noreturn]] void closeAsTheyCome() {
        std::unique_lock guard(mutex_);
        for (;;) {
            added_.wait(guard, [this] { return !pending_.empty(); });
            const std::vector<int> closing = std::exchange(pending_, {});
            guard.unlock();
            for (const int descriptor : closing) ::close(descriptor);
            guard.lock();
        }
    }

    std::mutex mutex_;
    std::condition_variable added_;
    std::vector<int> pending_;
};

struct flock describe(ByteRange range, int type) {
    return {.l_type = static_cast<short>(type), .l_whence = SEEK_SET, .l_start = range.first, .l_len = range.length};
}

class NativeFile final : public File {
public:
    NativeFile(QString path, int flags) : path_(std::move(path)) {
        const QByteArray name = QFile::encodeName(path_);
        descriptor_ = checked(path_, [&] {
            const int opened = ::open(name.constData(), flags | O_CLOEXEC, 0666);
            const bool isReadOnly = opened < 0 && flags == O_RDWR && (errno == EACCES || errno == EROFS);
            return isReadOnly ? ::open(name.constData(), O_RDONLY | O_CLOEXEC) : opened;
        });
    }
    ~NativeFile() override {
        if (!mapped_.empty()) ::munmap(const_cast<char*>(mapped_.data()), mapped_.size());
        struct stat opened {};
        if (::fstat(descriptor_, &opened) != 0 || opened.st_nlink > 0 || !S_ISREG(opened.st_mode)) {
            ::close(descriptor_);
            return;
        }
        // Its locks go now, in case another program still holds the file open and waits for one.
        auto whole = describe({0, 0}, F_UNLCK);
        ::fcntl(descriptor_, F_OFD_SETLK, &whole);
        ::flock(descriptor_, LOCK_UN);
        Closer::close(descriptor_);
    }
    Q_DISABLE_COPY_MOVE(NativeFile)

    const QString& path() const override { return path_; }
    qint64 size() const override { return status().st_size; }

    qint64 read(qint64 offset, std::span<char> into) const override {
        qint64 done = 0;
        while (done < std::ssize(into)) {
            const auto count = checked(
                path_, [&] { return ::pread(descriptor_, into.data() + done, into.size() - done, offset + done); });
            if (count == 0) break;
            done += count;
        }
        return done;
    }

    void write(qint64 offset, QByteArrayView bytes) override {
        for (qint64 done = 0; done < bytes.size();)
            done += checked(
                path_, [&] { return ::pwrite(descriptor_, bytes.data() + done, bytes.size() - done, offset + done); });
        // Only a hint: whatever fails here, `sync` reports.
        if (bytes.size() >= bulkWrite) ::sync_file_range(descriptor_, offset, bytes.size(), SYNC_FILE_RANGE_WRITE);
    }

    void truncate(qint64 size) override {
        checked(path_, [&] { return ::ftruncate(descriptor_, size); });
    }

    void sync() override {
        checked(path_, [&] { return ::fdatasync(descriptor_); });
    }

    void syncAsFolder() {
        // Some network file systems cannot sync a folder, and need not.
        checked(path_, [&] { return ::fsync(descriptor_) == 0 || errno == EINVAL ? 0 : -1; });
    }

    bool tryShare(Sharing sharing) override {
        if (granted(::flock(descriptor_, (sharing == Sharing::shared ? LOCK_SH : LOCK_EX) | LOCK_NB)))
            return isDeclared_ = true;
        // A refused change drops the declaration that was there.
        if (isDeclared_) isDeclared_ = granted(::flock(descriptor_, LOCK_SH | LOCK_NB));
        return false;
    }

    bool tryLock(ByteRange range, Sharing sharing) override {
        auto lock = describe(range, sharing == Sharing::shared ? F_RDLCK : F_WRLCK);
        return granted(::fcntl(descriptor_, F_OFD_SETLK, &lock));
    }

    void unlock(ByteRange range) noexcept override {
        auto lock = describe(range, F_UNLCK);
        ::fcntl(descriptor_, F_OFD_SETLK, &lock);
    }

    bool isLockedByAnother(ByteRange range) const override {
        auto lock = describe(range, F_RDLCK);
        checked(path_, [&] { return ::fcntl(descriptor_, F_OFD_GETLK, &lock); });
        return lock.l_type != F_UNLCK;
    }

    bool isReplaced() const override {
        const struct stat opened = status();
        struct stat named {};
        return ::stat(QFile::encodeName(path_).constData(), &named) != 0 || named.st_ino != opened.st_ino ||
               named.st_dev != opened.st_dev;
    }

    bool isCoherent() const override {
        struct statfs system {};
        checked(path_, [&] { return ::fstatfs(descriptor_, &system); });
        return system.f_type != NFS_SUPER_MAGIC && system.f_type != FUSE_SUPER_MAGIC;
    }

    std::span<const char> map() const override {
        // Where writes are not coherent, a lock brings fresh data to reads, not to a map.
        if (!hasTriedToMap_ && isCoherent()) {
            void* const start = ::mmap(nullptr, mappedLength, PROT_READ, MAP_SHARED, descriptor_, 0);
            if (start != MAP_FAILED) mapped_ = {static_cast<const char*>(start), mappedLength};
        }
        hasTriedToMap_ = true;
        return mapped_;
    }

private:
    struct stat status() const {
        struct stat result {};
        checked(path_, [&] { return ::fstat(descriptor_, &result); });
        return result;
    }

    bool granted(int result) const {
        if (result != 0 && errno != EAGAIN && errno != EACCES && errno != EINTR)
            throw FileError(path_, reasonOf(errno));
        return result == 0;
    }

    QString path_;
    int descriptor_ = -1;
    bool isDeclared_ = false;
    mutable std::span<const char> mapped_;
    mutable bool hasTriedToMap_ = false;
};

class NativeFileSystem final : public FileSystem {
public:
    std::unique_ptr<File> open(const QString& path) override { return std::make_unique<NativeFile>(path, O_RDWR); }

    std::unique_ptr<File> create(const QString& path) override {
        return std::make_unique<NativeFile>(path, O_RDWR | O_CREAT | O_TRUNC);
    }

    void rename(const QString& from, const QString& to) override {
        const QByteArray source = QFile::encodeName(from);
        const QByteArray target = QFile::encodeName(to);
        // Other accounts that could write the old file must be able to write its successor.
        if (struct stat old{}; ::stat(target.constData(), &old) == 0 && S_ISREG(old.st_mode)) {
            std::ignore = ::chown(source.constData(), -1, old.st_gid);
            ::chmod(source.constData(), old.st_mode);
        }
        checked(to, [&] { return ::rename(source.constData(), target.constData()); });
    }

    void remove(const QString& path) override {
        checked(path, [&] { return ::unlink(QFile::encodeName(path).constData()) == 0 || errno == ENOENT ? 0 : -1; });
    }

    void syncFolder(const QString& folder) override { NativeFile(folder, O_RDONLY | O_DIRECTORY).syncAsFolder(); }
};

}  // namespace

std::shared_ptr<FileSystem> nativeFileSystem() {
    return std::make_shared<NativeFileSystem>();
}

}  // namespace qm::xbase
