/*
 * Keeps a current row over a store and lets changes wait in the overlay `rows_`. Reads go through
 * the overlay and so see what waits; edits go to the store when unbuffered and to the overlay
 * otherwise. Under row buffering, leaving a row writes its change; under table buffering, changes
 * wait for `update`. Writes to the store leave undo steps with `onRollback_`, so that a later
 * rollback restores the store and, after `update`, the waiting changes too.
 */
#include "platform/data/buffered_cursor.h"

#include <algorithm>

namespace qm {
namespace {

// Runs backwards because a later change rests on earlier ones: after an insert and an update of
// the same row, the update is undone first.
void undoAll(const Undos& undos) {
    std::for_each(undos.rbegin(), undos.rend(), [](const auto& undo) { undo(); });
}

/// The values of `row` that `store` has a field for. Null becomes the empty value where the field refuses it.
Row valuesFor(const RowStore& store, const Row& row) {
    Row values;
    for (const Row::Cell& cell : row)
        if (const auto column = store.findColumn(cell.name))
            if (!cell.value.isNull() || store.fields()[*column].nullable) values.add(cell);
    return values;
}

}  // namespace

BufferedCursor::BufferedCursor(std::unique_ptr<RowStore> store, OnRollback onRollback)
    : rows_(std::move(store), -1), onRollback_(std::move(onRollback)) {
    top();
}

void BufferedCursor::join(OnRollback onRollback) {
    if (!onRollback_) onRollback_ = std::move(onRollback);
}

// ---- The current row

const MaybeRow& BufferedCursor::current() const {
    // A row that this cursor removed stays in `current_` while it cannot be read, so `skip` can
    // still move on from its place. If a rollback brought it back, it becomes a live row again. A
    // row that vanished otherwise leaves the cursor with no current row.
    if (outOfDate_ && current_) {
        MaybeRow fresh = rows_.read(current_->recno);
        currentRemoved_ = currentRemoved_ && !fresh;
        if (!currentRemoved_) current_ = std::move(fresh);
    }
    outOfDate_ = false;
    return current_;
}

Value BufferedCursor::get(QStringView field) const {
    const int column = rows_.column(field);
    return current() ? rows_.get(*current_, column) : Value::emptyOf(fields()[column].valueType());
}

bool BufferedCursor::moveTo(MaybeRow row) {
    // A buffered change rests on the row as it was when the cursor came to it.
    if (row && buffering_ != Buffering::none) rows_.fetch(*row);
    current_ = std::move(row);
    currentRemoved_ = outOfDate_ = beforeFirst_ = false;
    return current_.has_value();
}

void BufferedCursor::leaveRow() {
    // Must run before the move, since `writeWaiting` finds the change by the current `recno()`.
    if (buffering_ == Buffering::row) writeWaiting(Extent::currentRow, OnConflict::refuse);
}

// ---- Moving and reading

void BufferedCursor::top() {
    leaveRow();
    // `moveTo` clears `beforeFirst_`, so the flag is set from its result afterwards. With no rows,
    // `bof()` and `eof()` are both true.
    beforeFirst_ = !moveTo(rows_.after({}));
}

void BufferedCursor::bottom() {
    leaveRow();
    beforeFirst_ = !moveTo(rows_.before({}));
}

// Forward it stops once past the last row. Backward it stays on the first row and sets
// `beforeFirst_`: from the second row, `skip(-3)` reaches the first, finds none before it and ends
// there. From the end, one step back gives the last row.
void BufferedCursor::skip(int rows) {
    if (rows != 0) leaveRow();
    for (; rows > 0 && current(); --rows) moveTo(rows_.after(current_));
    for (; rows < 0; ++rows) {
        MaybeRow previous = rows_.before(current());
        const bool found = previous.has_value();
        moveTo(found ? std::move(previous) : rows_.after({}));
        if (beforeFirst_ = !found; beforeFirst_) break;
    }
}

void BufferedCursor::go(int recno) {
    if (recno != this->recno()) leaveRow();
    // Looked up after `leaveRow`, which may just have written an appended row and given it a new
    // number. If `storedAs_` maps -1 to 57, `go(-1)` reads 57. Number 0 means no row.
    const auto stored = storedAs_.find(recno);
    moveTo(recno == 0 ? std::nullopt : rows_.read(stored == storedAs_.end() ? recno : stored->second));
}

bool BufferedCursor::seek(const Value& key) {
    leaveRow();
    return moveTo(rows_.seek(key));
}

bool BufferedCursor::seekFrom(const Value& key) {
    leaveRow();
    return moveTo(rows_.seekFrom(key));
}

bool BufferedCursor::locate(const Row& equal) {
    leaveRow();
    return moveTo(rows_.locate(equal, {}));
}

// Walks `rows_` directly, so the current row stays where it is and nothing that waits is written.
Rows BufferedCursor::rows() {
    Rows all;
    for (MaybeRow row = rows_.after({}); row; row = rows_.after(row)) all.push_back(rows_.valuesOf(*row));
    return all;
}

int BufferedCursor::count() {
    int count = 0;
    for (MaybeRow row = rows_.after({}); row; row = rows_.after(row)) ++count;
    return count;
}

// ---- Writing

void BufferedCursor::keepForRollback(Undos undos) {
    if (!onRollback_ || undos.empty()) return;
    // The callback may outlive the cursor: the undo steps run regardless, and the cursor is told
    // only if it still exists.
    onRollback_([cursor = QPointer(this), undos = std::move(undos)] {
        undoAll(undos);
        if (cursor) cursor->forgetCurrentRow();
    });
}

// On failure the undo steps run at once and the exception goes on to the caller; they are kept for
// a rollback only when the writes succeeded.
void BufferedCursor::writeAtomically(const std::function<void(Undos&)>& writes) {
    Undos undos;
    try {
        store().atomically([&] { writes(undos); });
    } catch (...) {
        undoAll(undos);
        throw;
    }
    keepForRollback(std::move(undos));
}

template <class Change>
void BufferedCursor::edit(const Change& change) {
    Undos undos;
    change(buffering_ == Buffering::none ? store() : rows_, undos);
    // Changes to the overlay have not reached the store, so their undo steps are dropped.
    if (buffering_ == Buffering::none) keepForRollback(std::move(undos));
}

void BufferedCursor::editMany(const std::function<void(RowStore&, Undos&)>& changes) {
    leaveRow();
    // Row buffering holds one row's change, which `leaveRow` has just written, so a change of many
    // rows goes straight to the store.
    if (buffering_ != Buffering::table) return writeAtomically([&](Undos& undos) { changes(store(), undos); });
    Undos undos;
    try {
        changes(rows_, undos);
    } catch (...) {
        undoAll(undos);
        throw;
    }
}

void BufferedCursor::set(const Row& values) {
    if (!current() || currentRemoved_) return;
    edit([&](RowStore& rows, Undos& undos) {
        current_ = rows.update(*current_, values, OnConflict::rereadInTransaction, undos);
    });
}

void BufferedCursor::append(const Row& values) {
    leaveRow();
    edit([&](RowStore& rows, Undos& undos) { moveTo(rows.insert(values, undos)); });
}

void BufferedCursor::remove() {
    if (!current() || currentRemoved_) return;
    edit([&](RowStore& rows, Undos& undos) { rows.remove(*current_, OnConflict::rereadInTransaction, undos); });
    // The removed row stays current until the cursor moves: `eof()` is still false, and `set` or
    // another `remove` does nothing.
    currentRemoved_ = true;
}

void BufferedCursor::removeAll() {
    editMany([](RowStore& rows, Undos& undos) {
        for (MaybeRow row = rows.after({}); row; row = rows.after(row))
            rows.remove(*row, OnConflict::rereadInTransaction, undos);
    });
    top();
}

void BufferedCursor::appendFrom(Cursor& source) {
    const auto* other = dynamic_cast<BufferedCursor*>(&source);
    MaybeRow last;
    editMany([&](RowStore& rows, Undos& undos) {
        // `copyFrom` reads the other cursor's store and would miss what waits there, so it is
        // tried only when the source is unmodified. When it gives no row, the rows are inserted
        // one by one.
        if (other && !source.isModified()) last = rows.copyFrom(other->store());
        if (last) return;
        for (const Row& row : source.rows()) last = rows.insert(valuesFor(rows, row), undos);
    });
    if (last) go(last->recno);
}

// ---- Buffering

void BufferedCursor::refuseWaitingChanges() const {
    if (isModified()) throw Error(Text(u"%1 尚有未存檔的變更", u"%1 has changes that are not saved").arg(alias()));
}

void BufferedCursor::setBuffering(Buffering buffering) {
    if (buffering == buffering_) return;
    // Waiting changes may pass into table buffering, but block a change to row buffering or none.
    if (buffering != Buffering::table) refuseWaitingChanges();
    buffering_ = buffering;
    if (buffering != Buffering::none && current_) rows_.fetch(*current_);
}

// A row appended and removed again before it was written does not count as a change.
bool BufferedCursor::isModified() const {
    return std::ranges::any_of(rows_.changes(),
                               [&](const auto& entry) { return !rows_.isAdded(entry.first) || !entry.second.removed; });
}

/// Removals come first, so that an appended row may take the key of a removed one.
std::vector<BufferedCursor::Written> BufferedCursor::waiting(Extent extent) const {
    std::vector<Written> found;
    if (extent == Extent::allRows)
        for (const auto& [recno, change] : rows_.changes()) found.push_back({change, change.row});
    else if (const auto entry = rows_.changes().find(recno()); entry != rows_.changes().end())
        found.push_back({entry->second, entry->second.row});
    // Sorts by false before true: removals, then updates, then appended rows by the size of their
    // number. Removed 7, updated 3 and appended -2 and -1 are written as 7, 3, -1, -2.
    std::ranges::sort(found, {}, [&](const Written& written) {
        const int recno = written.change.row.recno;
        return std::tuple(!written.change.removed, rows_.isAdded(recno), std::abs(recno));
    });
    return found;
}

void BufferedCursor::writeOne(Written& written, OnConflict onConflict, Undos& undos) {
    const auto& [row, values, removed] = written.change;
    if (rows_.isAdded(row.recno)) {
        // An appended row that was removed again never reaches the store.
        if (!removed) written.stored = store().insert(values, undos);
    } else if (removed) {
        store().remove(row, onConflict, undos);
    } else {
        written.stored = store().update(row, values, onConflict, undos);
    }
}

std::vector<BufferedCursor::Written> BufferedCursor::writeWaiting(Extent extent, OnConflict onConflict) {
    if (rows_.changes().empty()) return {};
    std::vector<Written> batch = waiting(extent);
    if (batch.empty()) return batch;
    // Taken before the writing, as the current row may get another number in the store.
    const int currentRecno = recno();
    writeAtomically([&](Undos& undos) {
        for (Written& written : batch) writeOne(written, onConflict, undos);
    });
    storedAs_.clear();
    for (const auto& [change, stored] : batch) {
        rows_.changes().erase(change.row.recno);
        if (change.row.recno != stored.recno) storedAs_[change.row.recno] = stored.recno;
        if (change.row.recno == currentRecno) current_ = stored;
    }
    return batch;
}

// Puts changes back after a rollback, under the numbers they had before. What was changed since
// the writing wins: if a price of 5 was written and 6 waits now, 6 waits afterwards.
void BufferedCursor::waitAgain(const std::vector<Written>& written) {
    storedAs_.clear();
    for (auto [change, stored] : written) {
        if (const auto later = rows_.changes().extract(stored.recno)) {
            for (const auto& [name, value] : later.mapped().values) change.values.set(name, value);
            change.removed = change.removed || later.mapped().removed;
        }
        if (current_ && current_->recno == stored.recno) current_ = change.row;
        rows_.changes()[change.row.recno] = change;
    }
}

void BufferedCursor::update(Extent extent, OnConflict onConflict) {
    std::vector<Written> written = writeWaiting(extent, onConflict);
    if (written.empty()) return;
    // `writeWaiting` has already registered the undoing of the store; this adds the return of the
    // changes to the overlay. After a requery in between, the count differs and nothing is put
    // back.
    keepForRollback({[cursor = QPointer(this), requeries = requeries_, written = std::move(written)] {
        if (cursor && cursor->requeries_ == requeries) cursor->waitAgain(written);
    }});
}

void BufferedCursor::revert(Extent extent) {
    if (extent == Extent::allRows)
        rows_.changes().clear();
    else
        rows_.changes().erase(recno());
    forgetCurrentRow();
    // Reads the row again at once, where `forgetCurrentRow` alone would leave it to the next use.
    current();
}

void BufferedCursor::requery() {
    if (rows_.requery()) {
        ++requeries_;
        storedAs_.clear();
        // Lets go of the old row before `top()` calls `leaveRow`.
        moveTo({});
    }
    top();
}

// ---- Locks and upkeep

bool BufferedCursor::tryLockTable() {
    // Marking the row is enough: it is read at its next use, after the lock was tried, and not
    // from the values held before.
    forgetCurrentRow();
    return store().tryLockTable();
}

bool BufferedCursor::tryLockRecord() {
    // With no current row, or a number below 0, there is no stored record to lock, and the lock
    // counts as granted.
    const bool granted = recno() <= 0 || store().tryLockRecord(recno());
    forgetCurrentRow();
    return granted;
}

void BufferedCursor::pack() {
    if (!store().isTable()) return;
    // Must come before `revert()`, which drops whatever still waits.
    refuseWaitingChanges();
    store().pack();
    revert();
    top();
}

void BufferedCursor::zap() {
    // Anything but a table is emptied row by row. For a table, the waiting changes are dropped
    // along with the rows.
    if (!store().isTable()) return removeAll();
    store().zap();
    revert();
    top();
}

}  // namespace qm
