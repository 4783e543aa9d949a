#pragma once

#include <vector>

#include "platform/xbase/file_access.h"

namespace qm::xbase {

struct Memo {
    enum Kind : quint32 { picture, text, object };

    Kind kind = text;
    QByteArray content;
};

/// The memos of a table (FPT). None is ever changed in place, so reading one needs no lock.
class MemoFile final : public StagedFile {
public:
    explicit MemoFile(File& file);

    /// Writes the header of a file without memos.
    static void create(File& file);

    /// Block 0 is the empty memo.
    Memo read(quint32 block) const;

    /// Gives the memo's block. The caller must keep other writers out until `accept` or `discard`.
    quint32 add(const Memo& memo);

    Part part() const override { return Part::memo; }
    File& file() const override { return file_; }
    bool isChanged() const override { return start_ && tail_.end() > *start_; }
    void setSavepoint() override { savepoints_.push_back(start_ ? tail_.end() : 0); }
    void releaseSavepoint() override { savepoints_.pop_back(); }
    void returnToSavepoint() override;
    void writeAdditions() override { tail_.flush(); }
    void listOverwrites(const Overwrite& overwrite) const override;
    void accept() override { discard(false); }
    void discard(bool mayTrim) override;

private:
    qint64 roundedUp(qint64 size) const { return (size + blockSize_ - 1) / blockSize_ * blockSize_; }
    void findEnd();
    bool endsInsideMemo() const;
    void readAt(qint64 offset, std::span<char> into) const;
    QByteArrayView inMap(qint64 offset, qint64 length) const;

    File& file_;
    int blockSize_;
    std::optional<qint64> start_;  ///< of this transaction's memos
    Tail tail_;
    std::vector<qint64> savepoints_;
    mutable std::optional<std::span<const char>> map_;
    mutable qint64 knownSize_ = 0;  ///< so many bytes of the file are committed memos, or the header
};

}  // namespace qm::xbase
