#include "platform/xbase/record_file.h"

#include <cstring>

namespace qm::xbase {
namespace {

constexpr size_t bytesInMemory = size_t{16} * 1024 * 1024;
constexpr int bytesScannedAtOnce = 256 * 1024;

/// Where `after` differs from `before`: from the first byte that does to just past the last; all of it where there is
/// no `before`.
std::pair<qsizetype, qsizetype> differing(QByteArrayView before, QByteArrayView after) {
    qsizetype first = 0;
    qsizetype end = after.size();
    if (before.isEmpty()) return {first, end};
    constexpr int word = 8;
    while (first < end && after[first] == before[first]) ++first;
    while (end - first >= word && std::memcmp(after.data() + end - word, before.data() + end - word, word) == 0)
        end -= word;
    while (end > first && after[end - 1] == before[end - 1]) --end;
    return {first, end};
}

}  // namespace

RecordFile::RecordFile(FileSystem& files, File& file, const Layout& layout)
    : files_(files), file_(file), layout_(layout), tail_(file) {}

void RecordFile::refresh() {
    const auto count = qFromLittleEndian<qint32>(readExactly(file_, Layout::countOffset, 4).constData());
    if (count == committed_) return;
    checkEnd(count);
    committed_ = count_ = count;
    tail_.reset(layout_.offsetOf(count_ + 1));
}

void RecordFile::checkEnd(qint64 count) const {
    const qint64 end = layout_.offsetOf(1) + count * layout_.recordLength();
    const qint64 surplus = file_.size() - end;
    if (count < 0 || count == std::numeric_limits<int>::max() || surplus < 0) throwDamaged(file_.path());
    // Behind the end mark lies what a transaction has appended; before it, one record that another program is
    // appending. More records than that mean that the count is wrong, and an append would overwrite them.
    char next = endMark;
    if (surplus >= qint64{2} * layout_.recordLength()) file_.read(end, {&next, 1});
    if (next == liveMark || next == deletedMark) throwDamaged(file_.path());
}

void RecordFile::checkMark(char mark) const {
    if (mark != liveMark && mark != deletedMark) throwDamaged(file_.path());
}

QByteArray RecordFile::read(int recno) const {
    const auto change = changes_.find(recno);
    if (change == changes_.end()) {
        if (const QByteArrayView mapped = inMap(recno); !mapped.isEmpty()) return mapped.toByteArray();
    } else if (const Change& kept = change->second; !kept.spooledAt) {
        if (kept.bytes.size() == layout_.recordLength()) return kept.bytes;
        QByteArray bytes = inMap(recno).toByteArray();
        std::memcpy(bytes.data() + kept.first, kept.bytes.constData(), kept.bytes.size());
        return bytes;
    }
    QByteArray bytes(layout_.recordLength(), Qt::Uninitialized);
    if (change != changes_.end())
        spool_->read(*change->second.spooledAt, spanOf(bytes));
    else
        tail_.read(layout_.offsetOf(recno), spanOf(bytes));
    checkMark(bytes.at(0));
    return bytes;
}

QByteArrayView RecordFile::peek(int recno, QByteArray& spare) const {
    if (changes_.empty() || !changes_.contains(recno))
        if (const QByteArrayView mapped = inMap(recno); !mapped.isEmpty()) return mapped;
    spare = read(recno);
    return spare;
}

QByteArrayView RecordFile::inMap(int recno) const {
    // What the transaction has appended is not in the file yet, or not where others may read it.
    if (recno < 1 || recno > committed_.value_or(0)) return {};
    if (!map_) map_ = file_.map();
    const qint64 offset = layout_.offsetOf(recno);
    if (offset + layout_.recordLength() > std::ssize(*map_)) return {};
    const QByteArrayView bytes(map_->data() + offset, layout_.recordLength());
    checkMark(bytes.front());
    return bytes;
}

void RecordFile::scan(const std::function<void(int, std::span<char>)>& visit) const {
    const int length = layout_.recordLength();
    QByteArray piece;
    for (int recno = 1; recno <= count_;) {
        if (isChanged()) {
            piece = read(recno);
        } else {
            piece.resize(qsizetype{std::min(bytesScannedAtOnce / length, count_ - recno + 1)} * length);
            readExactly(file_, layout_.offsetOf(recno), spanOf(piece));
        }
        for (auto rest = spanOf(piece); !rest.empty(); rest = rest.subspan(length)) {
            checkMark(rest[0]);
            visit(recno++, rest.first(length));
        }
    }
}

void RecordFile::append(const QByteArray& bytes) {
    if (hasGrown()) {
        tail_.append(bytes);
    } else {
        // Some programs read up to the end mark, not by the count. So the mark stays until the commit, and the first
        // record, which takes its place, goes through the journal.
        write(count_ + 1, bytes);
        tail_.append(QByteArray(bytes.size(), endMark));
    }
    ++count_;
}

void RecordFile::write(int recno, const QByteArray& bytes) {
    const auto change = changes_.find(recno);
    const bool isListed = change != changes_.end();
    const int countToKeep = savepoints_.empty() ? *committed_ : savepoints_.back().count;
    if (!isListed && recno > countToKeep && recno <= count_) return tail_.overwrite(layout_.offsetOf(recno), bytes);
    if (isListed && savepoints_.empty() && change->second.spooledAt)
        return spool_->overwrite(*change->second.spooledAt, bytes);

    Change kept = keep(recno, bytes);
    if (!savepoints_.empty()) undo_.emplace_back(recno, isListed ? std::optional(change->second) : std::nullopt);
    changes_[recno] = std::move(kept);
}

RecordFile::Change RecordFile::keep(int recno, const QByteArray& bytes) {
    // Of a record that others read, only the bytes that differ: the transaction has it locked, so the rest stays as it
    // is in the file until the commit. A deletion is one byte.
    const auto [first, end] = differing(inMap(recno), bytes);
    if (bytesKept_ + (end - first) <= bytesInMemory) {
        bytesKept_ += end - first;
        return {end - first == bytes.size() ? bytes : bytes.sliced(first, end - first), first};
    }
    if (!spool_) {
        spoolFile_ = files_.create(file_.path() + u".spool"_s);
        files_.remove(spoolFile_->path());
        spool_.emplace(*spoolFile_);
    }
    return {.spooledAt = spool_->append(bytes)};
}

void RecordFile::releaseSavepoint() {
    savepoints_.pop_back();
    if (savepoints_.empty()) undo_.clear();
}

void RecordFile::returnToSavepoint() {
    for (; undo_.size() > savepoints_.back().undoSize; undo_.pop_back()) {
        auto& [recno, before] = undo_.back();
        if (before)
            changes_[recno] = std::move(*before);
        else
            changes_.erase(recno);
    }
    count_ = savepoints_.back().count;
    tail_.cutTo(layout_.offsetOf(count_ + 1));
    savepoints_.pop_back();
}

void RecordFile::writeAdditions() {
    if (count_ == committed_ && !tail_.hasTouchedFile()) return;
    tail_.append({&endMark, 1});
    tail_.flush();
    if (file_.size() > tail_.end()) file_.truncate(tail_.end());
}

void RecordFile::listOverwrites(const Overwrite& overwrite) const {
    for (const auto& [recno, change] : changes_) {
        if (!change.spooledAt) {
            if (!change.bytes.isEmpty()) overwrite(layout_.offsetOf(recno) + change.first, change.bytes);
            continue;
        }
        const QByteArray bytes = read(recno);
        const auto [first, end] = differing(inMap(recno), bytes);
        if (first < end) overwrite(layout_.offsetOf(recno) + first, QByteArrayView(bytes).sliced(first, end - first));
    }
    overwrite(Layout::stampOffset, Layout::stamp(count_));
}

void RecordFile::accept() {
    committed_ = count_;
    discard(false);
}

void RecordFile::discard(bool mayTrim) {
    count_ = committed_.value_or(0);
    const qint64 end = layout_.offsetOf(count_ + 1);
    if (mayTrim && tail_.hasTouchedFile()) tidyUp([&] { file_.truncate(std::min(file_.size(), end + 1)); });
    tail_.reset(end);
    changes_.clear();
    bytesKept_ = 0;
    undo_.clear();
    savepoints_.clear();
    spool_.reset();
    spoolFile_.reset();
}

}  // namespace qm::xbase
