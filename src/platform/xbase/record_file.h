#pragma once

#include <map>

#include "platform/xbase/layout.h"

namespace qm::xbase {

inline constexpr char liveMark = ' ';
inline constexpr char deletedMark = '*';
inline constexpr char endMark = 0x1A;

/// The records of a table (DBF). However many a transaction appends or changes, few of them are in memory.
class RecordFile final : public StagedFile {
public:
    RecordFile(FileSystem& files, File& file, const Layout& layout);

    /// Takes the number of records from the header. Not while there are changes.
    void refresh();

    int count() const { return count_; }
    bool hasGrown() const { return count_ > committed_; }
    QByteArray read(int recno) const;

    /// The record as it is now, without a copy where the file's map has it; else `spare` holds it. Good until the
    /// next change or refresh.
    QByteArrayView peek(int recno, QByteArray& spare) const;

    /// Visits all records, quickly. The visitor may change its copy of the bytes.
    void scan(const std::function<void(int recno, std::span<char> bytes)>& visit) const;

    /// Throws FileError when the file may not grow by another record.
    void checkRoom() const { checkGrowth(file_, layout_.offsetOf(count_ + 2) + 1); }
    void append(const QByteArray& bytes);
    void write(int recno, const QByteArray& bytes);

    Part part() const override { return Part::table; }
    File& file() const override { return file_; }
    bool isChanged() const override { return !changes_.empty(); }
    void setSavepoint() override { savepoints_.push_back({count_, undo_.size()}); }
    void releaseSavepoint() override;
    void returnToSavepoint() override;
    void writeAdditions() override;
    void listOverwrites(const Overwrite& overwrite) const override;
    void accept() override;
    void discard(bool mayTrim) override;

private:
    /// What a record has become: `bytes` in place of its bytes from `first` on, the rest as committed; or all of it,
    /// where the spool has it.
    struct Change {
        QByteArray bytes;
        qsizetype first = 0;
        std::optional<qint64> spooledAt;
    };
    struct Savepoint {
        int count;
        size_t undoSize;
    };

    void checkEnd(qint64 count) const;
    void checkMark(char mark) const;

    /// The record in the file's map, if it is a committed one and the file can be mapped; else nothing.
    QByteArrayView inMap(int recno) const;
    Change keep(int recno, const QByteArray& bytes);

    FileSystem& files_;
    File& file_;
    const Layout& layout_;
    std::optional<int> committed_;
    int count_ = 0;
    Tail tail_;
    std::map<int, Change> changes_;
    size_t bytesKept_ = 0;  ///< in memory by changes, those undone included
    std::vector<std::pair<int, std::optional<Change>>> undo_;
    std::vector<Savepoint> savepoints_;
    std::unique_ptr<File> spoolFile_;  ///< nameless; takes the changes that memory should not
    std::optional<Tail> spool_;
    mutable std::optional<std::span<const char>> map_;
};

}  // namespace qm::xbase
