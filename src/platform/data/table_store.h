#pragma once

#include "platform/data/row_store.h"

namespace qm {

/// The records of a table. A row is a copy of the record's bytes, and a field is decoded only when it is asked for.
class TableStore final : public RowStore {
public:
    /// `path` is a real one.
    TableStore(xbase::Session& session, const QString& path, Sharing sharing);

    /// Makes the tag that sorts every row by that column the controlling one; false when there is none.
    bool orderBy(int column);

    /// Runs the reads and the one write of `work` with nobody writing in between.
    void undisturbed(const std::function<void()>& work);

    /// Names the record when there is one (`recno` above 0).
    [[noreturn]] void throwChanged(int recno = 0) const;

    Value get(const StoredRow& row, int column) override { return table_->get(row, column); }
    Value fit(int column, const Value& value) const override { return fields()[column].fit(value, table_->codePage()); }
    void fetch(const StoredRow& row) override { table_->fetch(row); }
    int recordCount() override { return table_->recordCount(); }
    MaybeRow read(int recno) override;
    MaybeRow after(const MaybeRow& row) override { return step(order_, row, false); }
    MaybeRow before(const MaybeRow& row) override { return step(order_, row, true); }

    QString order() const override { return order_ ? table_->tags()[*order_].name : QString(); }
    void setOrder(const QString& tag) override;
    std::optional<int> keyColumn() const override;
    MaybeRow seek(const Value& key) override { return table_->seek(controllingTag(), key); }
    MaybeRow seekFrom(const Value& key) override { return table_->seekFrom(controllingTag(), key); }
    MaybeRow locate(const Row& equal, const Test& test) override;
    void search(const Row& equal, const Visit& visit) override;
    bool searchInOrder(const Row& equal, int column, bool descending, const Visit& visit) override;

    StoredRow insert(const Row& values, Undos&) override { return table_->append(values); }
    StoredRow update(const StoredRow& row, const Row& values, OnConflict onConflict, Undos&) override;
    void remove(const StoredRow& row, OnConflict onConflict, Undos&) override;
    void atomically(const std::function<void()>& writes) override { xbase::transact(session_, writes); }
    MaybeRow copyFrom(RowStore& source) override;

    bool isTable() const override { return true; }
    bool tryLockTable() override { return table_->tryLockTable(); }
    bool tryLockRecord(int recno) override { return table_->tryLockRecord(recno); }
    void unlock() override { table_->unlock(); }
    void pack() override { table_->pack(); }
    void reindex() override { table_->reindex(); }
    void zap() override { table_->zap(); }

private:
    /// The part of a search that a tag answers.
    struct Lookup {
        int tag;
        int column;
        Value key;
    };

    TableStore(xbase::Session& session, std::unique_ptr<xbase::Table> table);

    int controllingTag() const;

    /// Refuses a change to `row` that rests on what `now` no longer holds, as `onConflict` says.
    void refuseIfStale(const StoredRow& row, const MaybeRow& now, OnConflict onConflict, bool isInTransaction);

    /// A tag that lists every row, in the rising order of that column.
    xbase::Order tagOn(int column) const;
    std::optional<Lookup> lookupFor(const Row& equal) const;
    MaybeRow step(xbase::Order order, const MaybeRow& row, bool backwards);
    void scan(xbase::Order order, bool backwards, const Row& equal, const Visit& visit);

    xbase::Session& session_;
    std::unique_ptr<xbase::Table> table_;
    xbase::Order order_;
};

}  // namespace qm
