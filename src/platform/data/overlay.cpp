/*
 * Lays uncommitted changes over a base store without writing to it. Reads look in a map of changes
 * by row number first and fall back to the base; writes only alter that map and leave an undo.
 * Stepping goes through the base's rows, leaves out the removed ones, and then goes through the
 * added ones. The base searches by its own values, so the search methods hand work to it only as
 * far as the changes cannot alter the answer.
 */
#include "platform/data/overlay.h"

#include <algorithm>

namespace qm {

Overlay::Overlay(std::unique_ptr<RowStore> base, int firstAdded)
    : RowStore(base->fields()),
      base_(std::move(base)),
      firstAdded_(firstAdded),
      nextAdded_(firstAdded),
      changes_(std::make_shared<std::map<int, Change>>()) {}

Value Overlay::get(const StoredRow& row, int column) {
    const QString& name = fields()[column].name;
    if (const auto change = changes_->find(row.recno); change != changes_->end() && change->second.values.has(name))
        return change->second.values.get(name);
    return isAdded(row.recno) ? emptyValue(column) : base_->get(row, column);
}

int Overlay::recordCount() {
    // An added row that was removed again still has its entry and is counted, as deleted records
    // are.
    const auto added = std::ranges::count_if(*changes_, [&](const auto& change) { return isAdded(change.first); });
    return base_->recordCount() + static_cast<int>(added);
}

bool Overlay::isRemoved(int recno) const {
    const auto change = changes_->find(recno);
    return change != changes_->end() && change->second.removed;
}

MaybeRow Overlay::read(int recno) {
    if (const auto change = changes_->find(recno); change != changes_->end())
        return change->second.removed ? std::nullopt : MaybeRow(change->second.row);
    // An added number without an entry belongs to an insertion that was undone, so the base is not
    // asked for it.
    return isAdded(recno) ? std::nullopt : base_->read(recno);
}

// The base does not know that a row is removed, so it can step on from it.
MaybeRow Overlay::skippingRemoved(MaybeRow row, MaybeRow (RowStore::*step)(const MaybeRow&)) {
    while (row && isRemoved(row->recno)) row = (*base_.*step)(row);
    return row;
}

MaybeRow Overlay::after(const MaybeRow& row) {
    const bool amongAdded = row && isAdded(row->recno);
    if (!amongAdded)
        if (MaybeRow next = skippingRemoved(base_->after(row), &RowStore::after)) return next;
    // Added numbers fall while the map is sorted upwards, so the order of adding is the map read
    // backwards. With `firstAdded_` -1 and rows -1, -2 and -3, the step after -1 takes the bound
    // above -2 and reads back to -2. Coming from the base, the bound above -1 leads to -1 itself.
    auto change = std::reverse_iterator(changes_->upper_bound(amongAdded ? row->recno - 1 : firstAdded_));
    for (; change != changes_->rend() && isAdded(change->first); ++change)
        if (!change->second.removed) return change->second.row;
    return std::nullopt;
}

MaybeRow Overlay::before(const MaybeRow& row) {
    if (row && !isAdded(row->recno)) return skippingRemoved(base_->before(row), &RowStore::before);
    // The mirror of `after`: going up in the map leads to rows added earlier. From the end, the
    // bound above `nextAdded_` is the row added last. After the first added row, the base's last
    // row follows.
    auto change = changes_->upper_bound(row ? row->recno : nextAdded_);
    for (; change != changes_->end() && isAdded(change->first); ++change)
        if (!change->second.removed) return change->second.row;
    return skippingRemoved(base_->before({}), &RowStore::before);
}

MaybeRow Overlay::seek(const Value& key) {
    // The base would seek by the old keys, so the key is compared as a field value, which takes
    // the changes into account.
    if (!changes_->empty())
        if (const auto column = keyColumn()) return locate({{fields()[*column].name, key}}, {});
    const MaybeRow row = base_->seek(key);
    return row && isRemoved(row->recno) ? std::nullopt : row;
}

MaybeRow Overlay::seekFrom(const Value& key) {
    return skippingRemoved(base_->seekFrom(key), &RowStore::after);
}

MaybeRow Overlay::locate(const Row& equal, const Test& test) {
    if (changes_->empty()) return base_->locate(equal, test);
    const auto fits = [&](const auto& change) { return !change.second.removed && holds(change.second.row, equal); };
    // A changed row fits, and only a walk in order can tell whether it comes before the base's own
    // match.
    if (std::ranges::any_of(*changes_, fits)) return RowStore::locate(equal, test);
    // No changed row fits now, but the base may still match one by its old values, so all of them
    // are excluded.
    return base_->locate(equal,
                         [&](const StoredRow& row) { return !changes_->contains(row.recno) && (!test || test(row)); });
}

void Overlay::search(const Row& equal, const Visit& visit) {
    changes_->empty() ? base_->search(equal, visit) : RowStore::search(equal, visit);
}

bool Overlay::searchInOrder(const Row& equal, int column, bool descending, const Visit& visit) {
    // False tells the caller that no row was visited for this reason and that it has to sort for
    // itself.
    return changes_->empty() && base_->searchInOrder(equal, column, descending, visit);
}

Overlay::Change& Overlay::changeOf(const StoredRow& row, Undos& undos) {
    // The undo is recorded before the caller alters the entry, so it either erases a new entry or
    // puts back a copy of the earlier one.
    const auto [change, isNew] = changes_->try_emplace(row.recno, Change{row});
    if (isNew)
        undos.emplace_back([changes = changes_, recno = row.recno] { changes->erase(recno); });
    else
        undos.emplace_back([changes = changes_, before = change->second] { (*changes)[before.row.recno] = before; });
    return change->second;
}

StoredRow Overlay::insert(const Row& values, Undos& undos) {
    // Fitted first, so that a refused value neither uses up a number nor leaves an entry.
    Row kept = fitted(values);
    Change& change = changeOf({nextAdded_--}, undos);
    change.values = std::move(kept);
    return change.row;
}

StoredRow Overlay::update(const StoredRow& row, const Row& values, OnConflict, Undos& undos) {
    // A control hands back what it was given. That is no change, and must not cost the field its bytes.
    const Row changed = differing(row, fitted(differing(row, values)));
    if (changed.isEmpty()) return row;
    Change& change = changeOf(row, undos);
    for (const auto& [name, value] : changed) change.values.set(name, value);
    return row;
}

void Overlay::remove(const StoredRow& row, OnConflict, Undos& undos) {
    changeOf(row, undos).removed = true;
}

bool Overlay::requery() {
    if (!base_->requery()) return false;
    // A new map instead of a cleared one: undos from before the requery keep the old map and
    // cannot touch the new one.
    changes_ = std::make_shared<std::map<int, Change>>();
    return true;
}

}  // namespace qm
