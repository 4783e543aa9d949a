#pragma once

#include "platform/data/overlay.h"

namespace qm {

/// The cursor over any store: a current row, and the changes that wait to be written.
class BufferedCursor final : public Cursor {
public:
    /// Is handed what must be called if the transaction that is running is rolled back.
    using OnRollback = std::function<void(std::function<void()>)>;

    explicit BufferedCursor(std::unique_ptr<RowStore> store, OnRollback onRollback = {});

    /// What is stored, without what waits.
    RowStore& store() const { return rows_.base(); }

    /// Takes part in those transactions, unless it has its own.
    void join(OnRollback onRollback);

    /// Has the current row read again before its next use.
    void forgetCurrentRow() noexcept { outOfDate_ = true; }

    const Fields& fields() const override { return rows_.fields(); }
    Value get(QStringView field) const override;
    bool has(QStringView field) const override { return rows_.findColumn(field).has_value(); }

    QString order() const override { return rows_.order(); }
    void setOrder(const QString& tag) override { rows_.setOrder(tag); }
    void top() override;
    void bottom() override;
    void skip(int rows = 1) override;
    bool eof() const override { return !current(); }
    bool bof() const override { return beforeFirst_; }
    int recno() const override { return current() ? current()->recno : 0; }
    void go(int recno) override;
    bool seek(const Value& key) override;
    bool seekFrom(const Value& key) override;
    bool locate(const Row& equal) override;

    Rows rows() override;
    bool isEmpty() override { return !rows_.after({}); }
    int count() override;
    int recordCount() override { return rows_.recordCount(); }

    void set(const Row& values) override;
    void append(const Row& values = {}) override;
    void remove() override;
    void removeAll() override;
    void appendFrom(Cursor& source) override;

    Buffering buffering() const override { return buffering_; }
    void setBuffering(Buffering buffering) override;
    bool isModified() const override;
    void update(Extent extent = Extent::allRows, OnConflict onConflict = OnConflict::refuse) override;
    void revert(Extent extent = Extent::allRows) override;
    void requery() override;

    bool tryLockTable() override;
    bool tryLockRecord() override;
    void unlock() override { store().unlock(); }
    void pack() override;
    void reindex() override { store().reindex(); }
    void zap() override;

private:
    /// A change that was written, and the row that it made.
    struct Written {
        Overlay::Change change;
        StoredRow stored;
    };

    const MaybeRow& current() const;
    bool moveTo(MaybeRow row);

    /// Under row buffering, writes the current row.
    void leaveRow();

    std::vector<Written> waiting(Extent extent) const;
    void writeOne(Written& written, OnConflict onConflict, Undos& undos);
    std::vector<Written> writeWaiting(Extent extent, OnConflict onConflict);
    void waitAgain(const std::vector<Written>& written);

    /// Has `change` work on the store, or on the overlay when buffered.
    template <class Change>
    void edit(const Change& change);

    /// The same for many rows: all or none, and no further than the store under row buffering.
    void editMany(const std::function<void(RowStore&, Undos&)>& changes);
    void writeAtomically(const std::function<void(Undos&)>& writes);
    void keepForRollback(Undos undos);
    void refuseWaitingChanges() const;

    mutable Overlay rows_;
    OnRollback onRollback_;
    Buffering buffering_ = Buffering::none;

    mutable MaybeRow current_;
    mutable bool currentRemoved_ = false;
    mutable bool outOfDate_ = false;
    bool beforeFirst_ = false;

    std::map<int, int> storedAs_;  ///< the numbers that the appended rows written last have now
    int requeries_ = 0;
};

}  // namespace qm
