#pragma once

#include <map>

#include "platform/data/row_store.h"

namespace qm {

/// The rows of another store as they would be with some changes, which that store does not get to see.
/// A changed row keeps its place; added rows come last.
class Overlay : public RowStore {
public:
    struct Change {
        StoredRow row;  ///< as it was read before the first change
        Row values;
        bool removed = false;
    };

    /// Added rows are numbered from `firstAdded` downwards; `base` must use none of those numbers.
    Overlay(std::unique_ptr<RowStore> base, int firstAdded);

    RowStore& base() const { return *base_; }
    bool isAdded(int recno) const { return recno <= firstAdded_ && recno > nextAdded_; }

    /// By the numbers of their rows.
    std::map<int, Change>& changes() const { return *changes_; }

    Value get(const StoredRow& row, int column) override;
    void fetch(const StoredRow& row) override {
        if (!isAdded(row.recno)) base_->fetch(row);
    }
    int recordCount() override;
    MaybeRow read(int recno) override;
    MaybeRow after(const MaybeRow& row) override;
    MaybeRow before(const MaybeRow& row) override;

    QString order() const override { return base_->order(); }
    void setOrder(const QString& tag) override { base_->setOrder(tag); }
    std::optional<int> keyColumn() const override { return base_->keyColumn(); }
    MaybeRow seek(const Value& key) override;
    MaybeRow seekFrom(const Value& key) override;
    MaybeRow locate(const Row& equal, const Test& test) override;
    void search(const Row& equal, const Visit& visit) override;
    bool searchInOrder(const Row& equal, int column, bool descending, const Visit& visit) override;

    Value fit(int column, const Value& value) const override { return base_->fit(column, value); }
    StoredRow insert(const Row& values, Undos& undos) override;
    StoredRow update(const StoredRow& row, const Row& values, OnConflict, Undos& undos) override;
    void remove(const StoredRow& row, OnConflict, Undos& undos) override;
    bool requery() override;

private:
    bool isRemoved(int recno) const;
    MaybeRow skippingRemoved(MaybeRow row, MaybeRow (RowStore::*step)(const MaybeRow&));

    /// The change of that row, about to be added to.
    Change& changeOf(const StoredRow& row, Undos& undos);

    std::unique_ptr<RowStore> base_;
    int firstAdded_;
    int nextAdded_;
    std::shared_ptr<std::map<int, Change>> changes_;  ///< shared with the undos, and replaced by a requery
};

}  // namespace qm
