#pragma once

#include <QByteArrayView>
#include <QString>

#include <memory>
#include <span>

namespace qm {

enum class Sharing { shared, exclusive };

namespace xbase {

struct ByteRange {
    qint64 first = 0;
    qint64 length = 1;
};

/// An open file. Its locks belong to this object, not to the process, end with it, and never wait.
/// Every failure throws FileError.
class File {
public:
    virtual ~File() = default;

    virtual const QString& path() const = 0;
    virtual qint64 size() const = 0;

    /// Gives the number of bytes read, which is short only at the end of the file.
    virtual qint64 read(qint64 offset, std::span<char> into) const = 0;
    virtual void write(qint64 offset, QByteArrayView bytes) = 0;
    virtual void truncate(qint64 size) = 0;

    /// Afterwards all that was written survives a power cut.
    virtual void sync() = 0;

    /// Declares how the file is used; false when another user's declaration refuses that.
    virtual bool tryShare(Sharing sharing) = 0;

    virtual bool tryLock(ByteRange range, Sharing sharing) = 0;
    virtual void unlock(ByteRange range) noexcept = 0;
    virtual bool isLockedByAnother(ByteRange range) const = 0;

    /// Whether its path leads to another file by now, or to none.
    virtual bool isReplaced() const = 0;

    /// Whether another machine's writes are seen without taking a lock first.
    virtual bool isCoherent() const = 0;

    /// The file's bytes mapped into memory for reading, up to its largest size or more; nothing where that cannot be
    /// relied on. Others' writes show in them at once. They last as long as this object, but only those before the
    /// file's end may be read: the process dies on the others.
    virtual std::span<const char> map() const { return {}; }
};

/// All that the engine asks of the operating system, so that a test can make any of it fail.
class FileSystem {
public:
    virtual ~FileSystem() = default;

    /// A file that may not be written is opened for reading.
    virtual std::unique_ptr<File> open(const QString& path) = 0;

    /// An empty file, in place of any at that path.
    virtual std::unique_ptr<File> create(const QString& path) = 0;
    virtual void rename(const QString& from, const QString& to) = 0;

    /// Does nothing when there is no such file.
    virtual void remove(const QString& path) = 0;

    /// Afterwards the files created, renamed and removed in the folder stay so across a power cut.
    virtual void syncFolder(const QString& folder) = 0;
};

std::shared_ptr<FileSystem> nativeFileSystem();

}  // namespace xbase
}  // namespace qm
