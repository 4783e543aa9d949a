#pragma once

#include "platform/data/cursor.h"

namespace qm {

/// Where the rows of a fetched cursor come from, and where its changes go.
struct RowSource {
    Fields fields;

    /// Asked at the opening and at every requery. A field that a row lacks is empty.
    std::function<Rows()> fetch;

    /// The field by which `fetch` sorts, in which the cursor then seeks; may be empty.
    QString orderedBy;

    /// Whether a character that Big5 lacks may be written.
    bool takesAnyText = true;

    // Each writes one row back or throws; where they are empty, changes stay in the cursor. `fetched` is the whole row
    // as it was fetched or last written, and `changed` holds only the columns that differ from it.
    std::function<void(const Row& values)> insert;
    std::function<void(const Row& fetched, const Row& changed, OnConflict)> update;
    std::function<void(const Row& fetched, OnConflict)> remove;

    /// Runs the writes of one Cursor::update so that all or none are kept; may be empty.
    std::function<void(const std::function<void()>& writes)> atomically;

    /// After a write, is handed what must be called if a transaction around it is rolled back. That may still be
    /// called after the cursor is closed. Where this is empty, the workspace that adopts the cursor sees to it.
    std::function<void(std::function<void()> undo)> onRollback;
};

/// A cursor over a copy of the source's rows, unbuffered and at the first of them. Appended rows come last until it is
/// requeried. `update` writes the deleted rows first, then the changed ones, then the appended ones.
std::unique_ptr<Cursor> fetchedCursor(RowSource source);

}  // namespace qm
