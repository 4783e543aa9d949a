/*
 * Stores or deletes a master with its details inside a RecordTransaction, which is a local
 * transaction or the manual mode of a server connection. Writes run through succeeds, which turns
 * an Error into false, so failure travels as a return value. Leaving the block without a commit
 * makes the destructor roll a server transaction back, and the refusal notice and the reverts come
 * only after that block.
 */
#include "framework/record_writes.h"

#include "core/globals.h"
#include "core/msgbox.h"
#include "core/server_procedures.h"
#include "platform/server/connection.h"
#include "platform/server/connections.h"
#include "platform/server/remote_view.h"

namespace qm {
namespace {

/// Runs one write. The message about a failed save has no room for its cause, so the status window tells that.
bool succeeds(Context& context, const std::function<void()>& write) {
    try {
        write();
        return true;
    } catch (const Error& error) {
        context.messages().showStatus(context.tr(error.text()));
        return false;
    }
}

/// The transaction of one save or delete. On the server the master's connection is `_xConnectionid` while it lasts.
class RecordTransaction {
public:
    RecordTransaction(Context& context, const RecordCursors& record, bool retries)
        : context_(context), retries_(retries), connectionBefore_(context.get(_xConnectionid)) {
        if (!record.onServer) {
            local_.emplace(context.workspace());
            return;
        }
        const int own = connectionHandleOf(record.master);
        // A handle of 0 means that the master has no connection of its own; the current one then
        // serves.
        handle_ = own != 0 ? own : connectionBefore_;
        context.variables().set(u"_xConnectionid0", connectionBefore_);
        context.set(_xConnectionid, handle_);
        serverOpen_ = setMode(TransactionMode::manual);
    }

    ~RecordTransaction() {
        if (local_) return;
        // Some drivers commit what is pending when they go back to automatic transactions.
        if (serverOpen_) succeeds(context_, [this] { connection().rollback(); });
        // This runs even when manual mode could not be begun, and before the earlier connection
        // number is put back.
        guarded(context_, [this] { setMode(TransactionMode::automatic); });
        context_.set(_xConnectionid, connectionBefore_);
    }
    Q_DISABLE_COPY_MOVE(RecordTransaction)

    bool isOpen() const { return local_ || serverOpen_; }

    bool commit() {
        if (local_) return succeeds(context_, [this] { local_->commit(); });
        const bool committed =
            retries_ ? sqlsetcomi(context_, handle_) == 1 : succeeds(context_, [this] { connection().commit(); });
        // After a failed commit serverOpen_ stays true, which makes the destructor roll back.
        serverOpen_ = !committed;
        return committed;
    }

private:
    Connection& connection() const { return context_.connections()[handle_]; }

    bool setMode(TransactionMode mode) {
        if (retries_) return sqlsettrans(context_, handle_, mode) == 1;
        return succeeds(context_, [&] { connection().setManualTransactions(mode == TransactionMode::manual); });
    }

    Context& context_;
    bool retries_;
    int connectionBefore_;
    int handle_ = 0;
    bool serverOpen_ = false;
    std::optional<Transaction> local_;
};

QString writeAll(Context& context, const RecordCursors& record, OnConflict onConflict) {
    const auto write = [&](Cursor* cursor) {
        // One failure does not stop the rest, so the code tells about each cursor. An unused place
        // counts as '1': if only the second detail fails, the code is 110 followed by eight ones.
        return !cursor || succeeds(context, [&] { cursor->update(Extent::allRows, onConflict); }) ? u'1' : u'0';
    };
    QString code(write(&record.master));
    for (Cursor* detail : record.details) code += write(detail);
    return code;
}

void writeDeletion(const Context& context, const RecordCursors& record, Deletion deletion) {
    if (deletion == Deletion::mark)
        record.master.set({{u"delmark", 1}, {u"deldate", context.get(_xToday)}});
    else
        record.master.remove();
    record.master.update(Extent::currentRow, OnConflict::override);
    record.forEachDetail([&](Cursor& detail) {
        if (deletion == Deletion::remove) detail.removeAll();
        // Marking removes no detail rows, yet changes waiting in them are written here too.
        detail.update(Extent::allRows, OnConflict::override);
    });
}

}  // namespace

void RecordCursors::forEachDetail(const std::function<void(Cursor&)>& action) const {
    for (Cursor* detail : details)
        if (detail) action(*detail);
}

void RecordCursors::requeryDetails() const {
    forEachDetail(&Cursor::requery);
}

void RecordCursors::revert() const {
    master.revert();
    forEachDetail([](Cursor& detail) { detail.revert(); });
}

// The code in notCommitted, a 0 followed by ten ones, lays the failure on the master, as no single
// write is to blame.
SaveResult saveRecord(Context& context, const RecordCursors& record, const SavePolicy& policy) {
    // Only retries tell the user themselves when the server will not go on.
    SaveResult notCommitted{record.onServer && policy.retries ? SaveOutcome::refused : SaveOutcome::failed,
                            u'0' + QString(mostDetails, u'1')};
    std::optional<Text> refusal;
    {
        RecordTransaction transaction(context, record, policy.retries);
        if (!transaction.isOpen()) return notCommitted;
        if (policy.test) refusal = policy.test();
        if (!refusal) {
            const QString code = writeAll(context, record, policy.onConflict);
            // All writes have been tried by now. Returning here skips the commit, and on a server
            // the destructor then takes back the parts that did succeed.
            if (code.contains(u'0')) return {SaveOutcome::failed, code};
            return transaction.commit() ? SaveResult{SaveOutcome::saved, code} : notCommitted;
        }
    }
    // Only now: other workstations wait for as long as the transaction lasts.
    notify(context, MessageBox::Icon::stop, *refusal);
    return {SaveOutcome::refused, {}};
}

bool deleteRecord(Context& context, const RecordCursors& record, Deletion deletion) {
    // With no current row there is nothing to delete, and that counts as success.
    if (record.master.eof()) return true;
    {
        RecordTransaction transaction(context, record, false);
        const auto write = [&] { writeDeletion(context, record, deletion); };
        // Each condition guards the next: nothing is written without an open transaction, and
        // nothing is committed after a failed write.
        if (transaction.isOpen() && succeeds(context, write) && transaction.commit()) return true;
    }
    // The transaction has ended by now, so the cursors drop their changes after the rollback, not
    // inside it.
    record.revert();
    return false;
}

}  // namespace qm
