/*
 * Runs statements with parameters on one ODBC session and builds row-wise writing and transactions
 * on top. While transactions are manual, undo functions gather in a list: a rollback calls them
 * from the latest back, and a commit that succeeds drops them. `ServerTransaction` starts a real
 * transaction or, when one is already in force, a savepoint, and its destructor undoes what was
 * not committed. An error that cannot be thrown at that point is kept in `failedCommit_`, which
 * makes the next `commit` fail.
 */
#include "platform/server/connection.h"

#include "platform/server/drivers.h"
#include "platform/server/odbc.h"

namespace qm {
namespace {

std::unique_ptr<odbc::Session> connectedSession(const QString& connectionText) {
    auto session = std::make_unique<odbc::Session>();
    session->connect(forInstalledDriver(connectionText));
    return session;
}

// Has to agree with what the session sends as null: in SQL "= null" meets no row, so such a value
// needs "is null" instead.
bool travelsAsNull(const Value& value) {
    return value.isNull() || ((value.isDate() || value.type() == Value::Type::dateTime) && value.isEmpty());
}

/// The names of `values`, whose values are added to `parameters`.
QStringList columnsOf(const Row& values, Values& parameters) {
    QStringList columns;
    for (const auto& [name, value] : values) {
        columns << name;
        parameters.push_back(value);
    }
    return columns;
}

}  // namespace

QString conditionFor(const Row& equal, Values& parameters) {
    QStringList tests;
    for (const auto& [name, value] : equal) {
        tests << name + (travelsAsNull(value) ? u" is null"_s : u" = ?"_s);
        // A test for null has no `?`, so it must add no parameter, or the later ones would shift.
        if (!travelsAsNull(value)) parameters.push_back(value);
    }
    return tests.join(u" and ");
}

// The session is declared before the dialect, so it is already connected when asked for its
// product name.
Connection::Connection(const QString& connectionText)
    : session_(connectedSession(connectionText)), dialect_(Dialect::of(session_->productName())) {}

Connection::~Connection() = default;

ServerAnswer Connection::run(const QString& statement, const Values& parameters) {
    return session_->run(statement, parameters);
}

int Connection::execute(const QString& statement, const Values& parameters) {
    return run(statement, parameters).rowsChanged;
}

Rows Connection::rows(const QString& select, const Values& parameters) {
    return run(select, parameters).rows;
}

std::optional<Row> Connection::first(const QString& select, const Values& parameters) {
    Rows all = rows(select, parameters);
    if (all.empty()) return std::nullopt;
    return std::move(all.front());
}

std::unique_ptr<Cursor> Connection::cursor(const QString& select, const Values& parameters) {
    ServerAnswer answer = run(select, parameters);
    return memoryCursor(std::move(answer.fields), answer.rows);
}

void Connection::insert(const QString& table, const Row& values) {
    Values parameters;
    const QStringList columns = columnsOf(values, parameters);
    const QStringList places(columns.size(), u"?"_s);
    run(u"insert into %1 (%2) values (%3)"_s.arg(table, columns.join(u", "), places.join(u", ")), parameters);
}

int Connection::update(const QString& table, const Row& values, const Row& equal) {
    Values parameters;
    // The columns a and b give "a = ?, b = ?"; the last one gets its "= ?" from the end.
    const QString assignments = columnsOf(values, parameters).join(u" = ?, ") + u" = ?"_s;
    // Comes after the assignments because parameters are matched to the `?` by order.
    const QString condition = conditionFor(equal, parameters);
    return execute(u"update %1 set %2 where %3"_s.arg(table, assignments, condition), parameters);
}

int Connection::remove(const QString& table, const Row& equal) {
    Values parameters;
    const QString condition = conditionFor(equal, parameters);
    return execute(u"delete from %1 where %2"_s.arg(table, condition), parameters);
}

void Connection::setManualTransactions(bool manual) {
    if (manual == manual_) return;
    if (manual_) rollback();  // the driver would commit
    session_->setAutoCommit(!manual);
    // Changed last: `rollback` works only while this is true, and a driver that refuses the switch
    // leaves the old mode noted.
    manual_ = manual;
}

void Connection::commit() {
    if (!manual_) return;
    if (failedCommit_) throw ServerError(*failedCommit_);
    try {
        session_->endTransaction(SQL_COMMIT);
        undos_.clear();
    } catch (const ServerError& error) {
        // Has to come before the error is stored, since the rollback inside clears
        // `failedCommit_`.
        abandon({});
        failedCommit_ = error;
        throw;
    }
}

void Connection::rollback() {
    if (!manual_) return;
    failedCommit_.reset();
    undoDownTo(0);
    session_->endTransaction(SQL_ROLLBACK);
}

void Connection::onRollback(std::function<void()> undo) {
    if (manual_) undos_.push_back(std::move(undo));
}

void Connection::undoDownTo(size_t count) {
    // With three functions listed and a count of 1, the third is called and then the second.
    for (; undos_.size() > count; undos_.pop_back()) undos_.back()();
}

void Connection::abandon(const QString& savepoint) noexcept {
    try {
        if (savepoint.isEmpty())
            rollback();
        else
            run(dialect_.rollbackTo(savepoint));
    } catch (const ServerError& error) {
        failedCommit_ = error;  // what could not be undone must never be kept
    }
}

ServerTransaction::ServerTransaction(Connection& connection)
    : connection_(connection), undosBefore_(connection.undos_.size()) {
    if (connection_.hasManualTransactions()) {
        // The number grows for as long as the connection lives, so nested scopes never share a
        // name.
        savepoint_ = u"point%1"_s.arg(++connection_.savepoints_);
        connection_.run(connection_.dialect().savepoint(savepoint_));
    } else {
        connection_.setManualTransactions(true);
    }
}

ServerTransaction::~ServerTransaction() {
    if (!committed_) connection_.undoDownTo(undosBefore_);
    // A committed inner scope leaves its undo functions in the list, so that a rollback of the
    // outer one still calls them.
    if (!savepoint_.isEmpty()) {
        if (!committed_) connection_.abandon(savepoint_);
        return;
    }
    try {
        connection_.setManualTransactions(false);
    } catch (const ServerError& error) {
        connection_.failedCommit_ = error;  // the connection is lost, as its next use will report
    }
}

void ServerTransaction::commit() {
    if (savepoint_.isEmpty()) connection_.commit();
    // Not reached when the commit throws, so the destructor then treats the scope as uncommitted.
    committed_ = true;
}

}  // namespace qm
