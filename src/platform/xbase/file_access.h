#pragma once

// What the readers and writers of all the engine's files have in common.

#include <QtEndian>

#include <array>
#include <functional>

#include "platform/values/error.h"
#include "platform/xbase/file_system.h"

namespace qm::xbase {

/// The files of a table, in the order in which new ones take the place of old ones.
enum class Part : quint8 { memo, index, table };
inline constexpr std::array allParts{Part::memo, Part::index, Part::table};

/// The path of one of the files of `table`, in the letter case it has on disk.
QString pathOf(const QString& table, Part part);
QString folderOf(const QString& path);
bool isContainerPath(const QString& path);

[[noreturn]] void throwDamaged(const QString& path);

/// Throws FileError when `file` would outgrow what the format can address.
void checkGrowth(const File& file, qint64 size);

/// A file that ends too soon is damaged.
void readExactly(const File& file, qint64 offset, std::span<char> into);
QByteArray readExactly(const File& file, qint64 offset, qint64 size);

inline std::span<char> spanOf(QByteArray& bytes) {
    return {bytes.data(), static_cast<size_t>(bytes.size())};
}

template <class Number>
QByteArray littleEndian(Number number) {
    QByteArray bytes(sizeof number, Qt::Uninitialized);
    qToLittleEndian(number, bytes.data());
    return bytes;
}

template <class Number>
QByteArray bigEndian(Number number) {
    return littleEndian(qbswap(number));
}

/// Runs a step that may fail without harm, because the next user of the files makes up for it.
void tidyUp(const std::function<void()>& step) noexcept;

/// The growing end of a file, written in large pieces. When a write fails, nothing that it held is lost.
class Tail {
public:
    explicit Tail(File& file, qint64 start = 0) : file_(file), written_(start) {}

    qint64 end() const { return written_ + waiting_.size(); }

    /// Gives the offset of the bytes.
    qint64 append(QByteArrayView bytes);

    // These also reach the file before the tail. A range never spans two appends.
    void read(qint64 offset, std::span<char> into) const;
    void overwrite(qint64 offset, QByteArrayView bytes);

    /// Forgets all from `end` on; the file keeps its size.
    void cutTo(qint64 end);

    /// Begins anew at `start`.
    void reset(qint64 start);

    void flush();

    /// Whether the file has been written to since the last `reset`.
    bool hasTouchedFile() const { return hasTouchedFile_; }

private:
    File& file_;
    qint64 written_;
    QByteArray waiting_;
    bool hasTouchedFile_ = false;
};

using Overwrite = std::function<void(qint64 offset, QByteArrayView bytes)>;

/// A file with the changes of a transaction on top. Additions go past the end of what others read, at any time and
/// only once. Changes to what others read wait here, and reach the file through the journal.
class StagedFile {
public:
    virtual ~StagedFile() = default;

    virtual Part part() const = 0;
    virtual File& file() const = 0;
    virtual bool isChanged() const = 0;

    // Savepoints, for the transactions inside the outermost.
    virtual void setSavepoint() = 0;
    virtual void releaseSavepoint() = 0;
    virtual void returnToSavepoint() = 0;

    virtual void writeAdditions() = 0;
    virtual void listOverwrites(const Overwrite& overwrite) const = 0;

    /// The changes are committed.
    virtual void accept() = 0;

    /// The changes are dropped. `mayTrim` says that no journal can refer to the additions.
    virtual void discard(bool mayTrim) = 0;
};

}  // namespace qm::xbase
