#pragma once

#include <array>
#include <unordered_map>

#include "platform/data/cursor.h"
#include "platform/xbase/table.h"

namespace qm {

/// A row as a store handed it out. A store that keeps its rows in memory uses only the number.
using StoredRow = xbase::Record;
using MaybeRow = std::optional<StoredRow>;

/// What takes writes in memory back, to be called from the last to the first. The files have their own journal.
using Undos = std::vector<std::function<void()>>;

/// The rows behind a cursor: a table, a view or a list. It has no current row, so every step starts from one that the
/// caller holds, which may have been deleted since. Deleted rows are never handed out.
class RowStore {
public:
    /// Gives false to end the walk.
    using Visit = std::function<bool(const StoredRow&)>;
    using Test = std::function<bool(const StoredRow&)>;

    explicit RowStore(Fields fields);
    virtual ~RowStore() = default;
    Q_DISABLE_COPY_MOVE(RowStore)

    const Fields& fields() const { return fields_; }
    std::optional<int> findColumn(QStringView name) const;

    /// Throws Error when there is no such field.
    int column(QStringView name) const;

    // ---- Reading

    virtual Value get(const StoredRow& row, int column) = 0;

    /// Takes the row as it is now, if it has not been read yet; see xbase::Record.
    virtual void fetch(const StoredRow& /*row*/) {}
    Row valuesOf(const StoredRow& row);
    bool holds(const StoredRow& row, const Row& equal);

    virtual int recordCount() = 0;
    virtual MaybeRow read(int recno) = 0;

    /// Without a row to start from, these give the first and the last one.
    virtual MaybeRow after(const MaybeRow& row) = 0;
    virtual MaybeRow before(const MaybeRow& row) = 0;

    /// Visits the rows in the controlling order.
    void walk(const Visit& visit);

    // ---- Order and search

    virtual QString order() const = 0;
    virtual void setOrder(const QString& tag) = 0;

    /// The column that the rows go by, when their key is nothing but one field.
    virtual std::optional<int> keyColumn() const = 0;
    virtual MaybeRow seek(const Value& key) = 0;
    virtual MaybeRow seekFrom(const Value& key) = 0;

    /// The first row in the controlling order that holds `equal` and passes `test`, which may be empty.
    virtual MaybeRow locate(const Row& equal, const Test& test);

    /// Visits the rows that hold `equal`, whatever the controlling order.
    virtual void search(const Row& equal, const Visit& visit);

    /// The same in the order of a column. Gives false, having visited nothing, when sorting would be quicker.
    virtual bool searchInOrder(const Row& /*equal*/, int /*column*/, bool /*descending*/, const Visit&) {
        return false;
    }

    // ---- Writing. Each is all or nothing, and gives the row as it is then.

    /// `value` as the column keeps it; see Field::fit.
    virtual Value fit(int column, const Value& value) const { return fields_[column].fit(value); }

    virtual StoredRow insert(const Row& values, Undos& undos) = 0;
    virtual StoredRow update(const StoredRow& row, const Row& values, OnConflict onConflict, Undos& undos) = 0;
    virtual void remove(const StoredRow& row, OnConflict onConflict, Undos& undos) = 0;

    /// Runs `writes` so that all or none of them reach the files or the server.
    virtual void atomically(const std::function<void()>& writes) { writes(); }

    /// Runs the query behind the rows again. Gives false when there is none.
    virtual bool requery() { return false; }

    /// Appends the rows of `source` by a way quicker than `insert`, and gives the last; nothing when it copied none.
    virtual MaybeRow copyFrom(RowStore& /*source*/) { return std::nullopt; }

    // ---- What only a table does; see Cursor

    virtual bool isTable() const { return false; }
    virtual bool tryLockTable() { return true; }
    virtual bool tryLockRecord(int /*recno*/) { return true; }
    virtual void unlock() {}
    virtual void pack() {}
    virtual void reindex() {}
    virtual void zap() {}

protected:
    Row fitted(const Row& values) const;

    /// Those of `values` that `row` does not hold already.
    Row differing(const StoredRow& row, const Row& values);
    Value emptyValue(int column) const { return Value::emptyOf(fields_[column].valueType()); }
    [[noreturn]] static void throwUnordered();
    [[noreturn]] static void throwUnknownTag(const QString& tag);

private:
    Fields fields_;
    std::unordered_map<std::u16string_view, int> columns_;  ///< by the names in `fields_`
    struct Found {
        int column = -1;
        QString name;  ///< as it was written, when not as the field's own name is: a copy costs what a hash does
    };
    mutable std::array<Found, 16> recent_;  ///< the names last found: enough for a row that a program appends
    mutable size_t nextRecent_ = 0;
};

/// One row of a store, for a Condition.
class RowReader final : public FieldReader {
public:
    RowReader(RowStore& store, const StoredRow& row) : store_(store), row_(row) {}

    Value get(QStringView field) const override { return store_.get(row_, store_.column(field)); }
    bool has(QStringView field) const override { return store_.findColumn(field).has_value(); }
    const Fields& fields() const { return store_.fields(); }

private:
    RowStore& store_;
    const StoredRow& row_;
};

/// Stricter than ==: the trailing blanks of a text count.
bool identical(const Value& left, const Value& right);

}  // namespace qm
