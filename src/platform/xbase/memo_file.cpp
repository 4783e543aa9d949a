#include "platform/xbase/memo_file.h"

#include <cstring>

namespace qm::xbase {
namespace {

constexpr int headerSize = 512;
constexpr int blockSizeAt = 6;
constexpr int usualBlockSize = 64;
constexpr int prefixSize = 8;  // kind and length

/// A longer memo is checked against the size of the file before memory is spent on it.
constexpr qint64 harmlessLength = 64 * 1024;

}  // namespace

MemoFile::MemoFile(File& file)
    : file_(file), blockSize_(qFromBigEndian<quint16>(readExactly(file, blockSizeAt, 2).constData())), tail_(file) {
    if (blockSize_ == 0) throwDamaged(file.path());
}

void MemoFile::create(File& file) {
    const QByteArray start = bigEndian<quint32>(headerSize / usualBlockSize) + bigEndian<quint32>(usualBlockSize);
    file.write(0, start.leftJustified(headerSize, '\0'));
}

Memo MemoFile::read(quint32 block) const {
    if (block == 0) return {};
    const qint64 offset = qint64{block} * blockSize_;
    std::array<char, prefixSize> prefix{};
    readAt(offset, prefix);
    const auto kind = qFromBigEndian<quint32>(prefix.data());
    const qint64 length = qFromBigEndian<quint32>(prefix.data() + 4);
    const bool isWipedOut = kind == 0 && length == 0;
    if (offset < headerSize || kind > Memo::object || isWipedOut ||
        (length > harmlessLength && offset + length > std::max(file_.size(), tail_.end())))
        throwDamaged(file_.path());
    Memo memo{static_cast<Memo::Kind>(kind), QByteArray(length, Qt::Uninitialized)};
    readAt(offset + prefixSize, spanOf(memo.content));
    return memo;
}

void MemoFile::readAt(qint64 offset, std::span<char> into) const {
    const QByteArrayView mapped = inMap(offset, std::ssize(into));
    if (mapped.isEmpty()) return tail_.read(offset, into);
    std::memcpy(into.data(), mapped.data(), into.size());
}

QByteArrayView MemoFile::inMap(qint64 offset, qint64 length) const {
    if (!map_) map_ = file_.map();
    if (map_->empty() || length == 0) return {};
    // What lies before the next free block stays as it is while the file is open: a save that is rolled back cuts the
    // file only behind it. What the file has not got, a damaged memo for one, is left to the reading that says so.
    const qint64 end = offset + length;
    const qint64 committed = qint64{qFromBigEndian<quint32>(map_->data())} * blockSize_;
    if (end > knownSize_) knownSize_ = std::min(file_.size(), committed);
    if (end > knownSize_ || end > committed) return {};
    return {map_->data() + offset, length};
}

quint32 MemoFile::add(const Memo& memo) {
    if (memo.content.isEmpty()) return 0;
    if (!start_) findEnd();
    const qint64 size = roundedUp(prefixSize + memo.content.size());
    checkGrowth(file_, tail_.end() + size);
    const QByteArray bytes = bigEndian<quint32>(memo.kind) + bigEndian<quint32>(memo.content.size()) + memo.content;
    return tail_.append(bytes.leftJustified(size, '\0')) / blockSize_;
}

void MemoFile::findEnd() {
    // The size of the file decides, not the header, so that a wrong header never has a memo overwritten. A file shorter
    // than its header says has lost memos, whose records must not come to show new ones.
    const qint64 end = roundedUp(file_.size());
    const qint64 nextFree = qFromBigEndian<quint32>(readExactly(file_, 0, 4).constData());
    if (end < headerSize || nextFree * blockSize_ > end) throwDamaged(file_.path());
    if (nextFree * blockSize_ == end && endsInsideMemo()) throwDamaged(file_.path());
    start_ = end;
    tail_.reset(end);
}

// Some programs leave the last block unfilled, which looks much like a file that was cut there.
bool MemoFile::endsInsideMemo() const {
    const qint64 size = file_.size();
    if (size == roundedUp(size)) return false;
    for (qint64 offset = size / blockSize_ * blockSize_; offset >= headerSize; offset -= blockSize_) {
        std::array<char, prefixSize> prefix{};
        file_.read(offset, prefix);
        const qint64 end = offset + prefixSize + qFromBigEndian<quint32>(prefix.data() + 4);
        if (qFromBigEndian<quint32>(prefix.data()) <= Memo::object && roundedUp(end) == roundedUp(size))
            return end > size;
    }
    return false;
}

void MemoFile::returnToSavepoint() {
    if (start_) tail_.cutTo(std::max(*start_, savepoints_.back()));
    savepoints_.pop_back();
}

void MemoFile::listOverwrites(const Overwrite& overwrite) const {
    if (isChanged()) overwrite(0, bigEndian<quint32>(tail_.end() / blockSize_));
}

void MemoFile::discard(bool mayTrim) {
    if (mayTrim && tail_.hasTouchedFile()) tidyUp([&] { file_.truncate(*start_); });
    start_.reset();
    tail_.reset(0);
    savepoints_.clear();
}

}  // namespace qm::xbase
