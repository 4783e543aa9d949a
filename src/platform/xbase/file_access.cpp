/*
 * Finds the files that belong to a table, reads them with a check for missing bytes, and collects
 * additions in memory before they are written. In Tail, `written_` is the file offset at which
 * `waiting_` begins, and all its methods keep to that.
 */
#include "platform/xbase/file_access.h"

#include <QFileInfo>

#include <cstring>

#include "platform/values/paths.h"

namespace qm::xbase {
namespace {

constexpr qint64 maxFileSize = 0x7FFFFFFF;
constexpr qsizetype tailPiece = 1024 * 1024;

}  // namespace

QString pathOf(const QString& table, Part part) {
    if (part == Part::table) return table;
    const QFileInfo file(table);
    const bool isMemo = part == Part::memo;
    // A container has suffixes of its own: the memo of a .dbc is a .dct, that of another table an
    // .fpt.
    const QString suffix = isContainerPath(table) ? (isMemo ? u"dct"_s : u"dcx"_s) : (isMemo ? u"fpt"_s : u"cdx"_s);
    return pathIn(file.path(), file.completeBaseName() + u'.' + (file.suffix().isLower() ? suffix : suffix.toUpper()));
}

QString folderOf(const QString& path) {
    const QFileInfo folder(QFileInfo(path).path());
    // The canonical path of a missing folder would be empty.
    return folder.exists() ? folder.canonicalFilePath() : folder.filePath();
}

bool isContainerPath(const QString& path) {
    return path.endsWith(u".dbc", Qt::CaseInsensitive);
}

void throwDamaged(const QString& path) {
    throw FileError(path, {u"檔案已損壞", u"the file is damaged"});
}

void checkGrowth(const File& file, qint64 size) {
    if (size > maxFileSize) throw FileError(file.path(), {u"檔案不能超過 2 GB", u"the file cannot grow past 2 GB"});
}

void readExactly(const File& file, qint64 offset, std::span<char> into) {
    if (file.read(offset, into) != std::ssize(into)) throwDamaged(file.path());
}

QByteArray readExactly(const File& file, qint64 offset, qint64 size) {
    QByteArray bytes(size, Qt::Uninitialized);
    readExactly(file, offset, spanOf(bytes));
    return bytes;
}

void tidyUp(const std::function<void()>& step) noexcept {
    try {
        step();
    } catch (const std::exception& error) {
        qInfo("Left for the next user of the table: %s", error.what());
    }
}

qint64 Tail::append(QByteArrayView bytes) {
    // Flushing comes before the new bytes are added, so if it throws, they are not in the tail and
    // `end()` is unchanged.
    if (waiting_.size() >= tailPiece) flush();
    const qint64 offset = end();
    waiting_.append(bytes);
    return offset;
}

void Tail::read(qint64 offset, std::span<char> into) const {
    if (offset < written_ || waiting_.isEmpty()) return readExactly(file_, offset, into);
    if (offset + std::ssize(into) > end()) throwDamaged(file_.path());
    // With `written_` at 1000, offset 1040 is byte 40 of `waiting_`.
    std::memcpy(into.data(), waiting_.constData() + (offset - written_), into.size());
}

void Tail::overwrite(qint64 offset, QByteArrayView bytes) {
    if (offset < written_) return file_.write(offset, bytes);
    std::memcpy(waiting_.data() + (offset - written_), bytes.data(), bytes.size());
}

void Tail::cutTo(qint64 end) {
    // With 200 bytes waiting after 1000, a cut to 1100 keeps 100 of them; a cut to 900 drops all
    // and moves `written_` back.
    written_ = std::min(written_, end);
    waiting_.truncate(end - written_);
}

void Tail::reset(qint64 start) {
    written_ = start;
    waiting_.clear();
    hasTouchedFile_ = false;
}

void Tail::flush() {
    if (waiting_.isEmpty()) return;
    // Set before the write, since one that fails may still have changed the file.
    hasTouchedFile_ = true;
    file_.write(written_, waiting_);
    // `end()` counts the waiting bytes, so this must come before they are dropped.
    written_ = end();
    waiting_.resize(0);
}

}  // namespace qm::xbase
