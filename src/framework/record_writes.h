#pragma once

// How a screen's record is stored and deleted: in one transaction, in the local tables or on the server.

#include <array>

#include "core/context.h"

namespace qm {

inline constexpr size_t mostDetails = 10;

/// The cursors that a screen edits as one record.
struct RecordCursors {
    Cursor& master;
    std::array<Cursor*, mostDetails> details{};  ///< null for a place that is not used
    bool onServer = false;

    void forEachDetail(const std::function<void(Cursor&)>& action) const;
    void requeryDetails() const;

    /// Drops the waiting changes.
    void revert() const;
};

/// The reason for refusing a save, or nothing.
using SaveTest = std::function<std::optional<Text>()>;

struct SavePolicy {
    OnConflict onConflict = OnConflict::refuse;
    bool retries = true;  ///< a server's transaction is begun and committed as often as the settings say
    SaveTest test;        ///< runs inside the transaction, before the writes; may be empty
};

enum class SaveOutcome {
    saved,
    refused,  ///< by the test, or because the server would not begin or commit; the user has been told
    failed,   ///< by a write
};

struct SaveResult {
    SaveOutcome outcome;
    QString code;  ///< after a failure: '0' or '1' for the master and for each place of a detail
};

/// Writes the master and the details, all or nothing. Unless they are saved, their changes are waiting still.
SaveResult saveRecord(Context& context, const RecordCursors& record, const SavePolicy& policy);

enum class Deletion {
    remove,
    mark,  ///< the master gets `delmark` and `deldate`, and the details stay
};

/// Deletes the master's current row and all rows of the details, whoever changed them meanwhile.
/// When that fails nothing is deleted, the cursors are reverted and the answer is false.
bool deleteRecord(Context& context, const RecordCursors& record, Deletion deletion);

}  // namespace qm
