#pragma once

#include <optional>

#include "platform/values/field.h"
#include "platform/values/row.h"
#include "platform/xbase/errors.h"
#include "platform/xbase/session.h"
#include "platform/xbase/tag.h"

namespace qm::xbase {

/// A copy of one record; Table::get decodes its fields. Cheap to copy.
///
/// What a seek or a step lands on is fetched only when a field is read, or when a write starts from it: its bytes are
/// then those of that moment, and stay so in this copy. Those that `read` gives are fetched at once.
struct Record {
    int recno = 0;
    mutable QByteArray bytes;  ///< empty until fetched

    bool isFetched() const { return !bytes.isEmpty(); }
    bool isDeleted() const { return bytes.startsWith('*'); }
};

/// A position in Table::tags(), or nothing for the order of the records.
using Order = std::optional<int>;

/// An open table with its memo file and its compound index. It has no current record: every step starts from a record
/// that the caller holds, so it stays right whatever others have written since.
///
/// Paths are real ones (see Paths). A damaged file throws FileError, naming it. When only the index is missing or
/// damaged, the records can still be read in their own order, and `reindex` with the tags mends it.
class Table {
public:
    /// Throws InUseError when another session's use of the table, or of its container, refuses the opening.
    Table(Session& session, const QString& path, Sharing sharing = Sharing::shared);

    /// Drops its locks. What it wrote inside a transaction stays part of that transaction.
    ~Table();
    Q_DISABLE_COPY_MOVE(Table)

    /// Makes an empty free table in place of any files of that name. Throws InUseError when anyone has those open.
    static void create(Session& session, const QString& path, const Fields& fields, const std::vector<Tag>& tags = {});

    const QString& path() const;

    /// With the long names that its container gives them.
    const Fields& fields() const;

    /// The code page of its text, which its header names.
    const CodePage& codePage() const;

    /// The position of a field, in any letter case; quicker than `indexOf`.
    std::optional<int> findField(QStringView name) const;

    /// In the order of their creation, with names in lower case. Throws when the index cannot be read.
    const std::vector<Tag>& tags() const;
    std::optional<int> findTag(QStringView name) const;

    // ---- Reading

    /// Deleted records included.
    int recordCount();

    /// The record as it is now, deleted or not; nothing when there is no such number.
    std::optional<Record> read(int recno);

    /// A character field comes without its trailing blanks. A memo is read from its file only now.
    Value get(const Record& record, int field);

    /// Gives the record its bytes if it has none yet. A record that is no longer there reads as blank and deleted.
    void fetch(const Record& record);

    // These pass over deleted records. `from` may be deleted, changed since, or not listed in the tag.
    std::optional<Record> first(Order order);
    std::optional<Record> last(Order order);
    std::optional<Record> next(Order order, const Record& from);
    std::optional<Record> previous(Order order, const Record& from);

    /// The first record whose whole key equals `key`; text counts as filled with blanks. A text that is too long, or
    /// that the table's code page cannot hold, is not found. A value of another type than the key's throws ValueError.
    std::optional<Record> seek(int tag, const Value& key);

    /// The first record whose key does not come before `key` in the tag's order.
    std::optional<Record> seekFrom(int tag, const Value& key);

    /// Runs `reading` while others' saves to this table wait, so that many reads see one state. They are quicker, too.
    void holdingStill(const std::function<void()>& reading);

    // ---- Writing. Values go through Field::fit in the table's code page here; the bytes of the fields not named stay
    // as they are. A write that is refused (ValueError, DuplicateKeyError, InUseError) changes nothing. Each gives the
    // record as it is now.

    Record append(const Row& values);

    /// Appends a record of another table, matching the fields by name. Text keeps its very bytes.
    Record appendCopy(Table& source, const Record& record);
    Record update(int recno, const Row& values);
    Record remove(int recno);

    /// Replaces the bytes of each of the record's texts, for a change of code page.
    using Recoding = std::function<QByteArray(const QByteArray&)>;
    Record recodeTexts(int recno, const Recoding& recoding);

    /// Inside a transaction, counts as a use of the table without reading it. Outside one it does nothing.
    void reserve();

    /// The same before a record is changed. It first waits for others' locks on the record, whose owners could not
    /// finish once the table is taken.
    void reserve(int recno);

    // ---- Locks. They do not wait; others' writes wait for them. Read a record again after locking it.

    bool tryLockTable();
    bool tryLockRecord(int recno);
    void unlock();

    // ---- Upkeep. The table must be open exclusively, and no transaction running. Each is all or nothing.

    /// Drops deleted records and unused memos. Records read before are out of date.
    void pack();
    void zap();
    void reindex();

    /// Builds the index anew with these tags in place of those it has.
    void reindex(const std::vector<Tag>& tags);

private:
    std::shared_ptr<Store> store_;
    Sharing sharing_;
};

}  // namespace qm::xbase
