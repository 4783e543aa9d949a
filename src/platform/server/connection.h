#pragma once

#include <functional>
#include <memory>

#include "platform/data/cursor.h"
#include "platform/server/dialect.h"
#include "platform/server/server_error.h"

namespace qm {

namespace odbc {
class Session;
}

/// What a statement gave.
struct ServerAnswer {
    Fields fields;  ///< empty when the statement gives no result set
    Rows rows;
    int rowsChanged = 0;
};

/// An open ODBC connection to a database server. Every failure throws ServerError and leaves the connection usable.
///
/// A value always travels as a parameter, one for each `?` of the statement; the empty date travels as null.
/// In an answer the column names are in lower case ("exp" for a nameless one), numbers are exact, null stays null,
/// and a fixed-width text has no trailing blanks.
class Connection {
public:
    explicit Connection(const QString& connectionText);

    /// Rolls back what is not committed.
    ~Connection();
    Q_DISABLE_COPY_MOVE(Connection)

    const Dialect& dialect() const { return dialect_; }

    ServerAnswer run(const QString& statement, const Values& parameters = {});

    /// Gives the number of rows that the statement changed.
    int execute(const QString& statement, const Values& parameters = {});
    Rows rows(const QString& select, const Values& parameters = {});
    std::optional<Row> first(const QString& select, const Values& parameters = {});

    /// The answer as a memory cursor.
    std::unique_ptr<Cursor> cursor(const QString& select, const Values& parameters = {});

    /// Writes one row; `table` and the names in the rows are the caller's own identifiers.
    void insert(const QString& table, const Row& values);

    /// These work on the rows that hold all the values of `equal`, and give their number.
    int update(const QString& table, const Row& values, const Row& equal);
    int remove(const QString& table, const Row& equal);

    /// At first every statement is a transaction of its own; with manual transactions only `commit` keeps anything.
    /// Going back to automatic ones rolls back what is not committed.
    void setManualTransactions(bool manual);
    bool hasManualTransactions() const { return manual_; }

    /// A commit that fails rolls back, and every further one fails as well until `rollback` or a change of mode:
    /// trying again must not pass an empty transaction off as the lost one.
    void commit();
    void rollback();

    /// Has `undo` called if what was written up to now is rolled back; the latest is called first.
    void onRollback(std::function<void()> undo);

private:
    friend class ServerTransaction;

    void undoDownTo(size_t count);

    /// Rolls back, to a savepoint or altogether, where nobody can be told of a failure.
    void abandon(const QString& savepoint) noexcept;

    std::unique_ptr<odbc::Session> session_;
    Dialect dialect_;
    bool manual_ = false;
    std::optional<ServerError> failedCommit_;
    int savepoints_ = 0;
    std::vector<std::function<void()>> undos_;
};

/// Makes the statements of a scope all or nothing: without `commit` they are undone when it ends. Inside another
/// one, or under manual transactions, it undoes only its own statements and leaves the real commit to its surroundings.
class ServerTransaction {
public:
    explicit ServerTransaction(Connection& connection);
    ~ServerTransaction();
    Q_DISABLE_COPY_MOVE(ServerTransaction)

    void commit();

private:
    Connection& connection_;
    QString savepoint_;  ///< empty for the outermost
    size_t undosBefore_;
    bool committed_ = false;
};

/// "a = ? and b is null" for the values of `equal`, which are added to `parameters`.
QString conditionFor(const Row& equal, Values& parameters);

}  // namespace qm
