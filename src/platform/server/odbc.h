#pragma once

// The ODBC calls, for this library alone.

#include <sql.h>
#include <sqlext.h>

#include <algorithm>
#include <array>

#include "platform/server/connection.h"

namespace qm::odbc {

/// Owns one handle of the driver manager.
class Handle {
public:
    Handle(SQLSMALLINT kind, SQLHANDLE parent);
    ~Handle();
    Q_DISABLE_COPY_MOVE(Handle)

    SQLHANDLE get() const { return handle_; }

    /// Throws ServerError, with the driver's diagnosis, unless `result` is a success or "no data".
    SQLRETURN check(SQLRETURN result) const;

private:
    SQLSMALLINT kind_;
    SQLHANDLE handle_ = SQL_NULL_HANDLE;
};

/// A connection handle with its environment.
class Session {
public:
    Session();
    ~Session();
    Q_DISABLE_COPY_MOVE(Session)

    void connect(const QString& connectionText);

    /// What the driver still asks for after `connectionText`; empty when it asks for nothing or fails.
    QString browse(const QString& connectionText);

    QStringList drivers() const;
    QString productName() const;

    void setAutoCommit(bool on);

    /// `completion` is SQL_COMMIT or SQL_ROLLBACK.
    void endTransaction(SQLSMALLINT completion);

    ServerAnswer run(const QString& statement, const Values& parameters);

private:
    Handle environment_;
    Handle connection_;
};

/// Reads the whole result set on which `statement` stands.
void readResultSet(const Handle& statement, ServerAnswer& answer);

/// The first `length` characters that a call left in `buffer`, as far as they had room.
template <size_t size>
QString textIn(const std::array<SQLWCHAR, size>& buffer, qsizetype length) {
    return QStringView(buffer.data(), std::clamp<qsizetype>(length, 0, size - 1)).toString();
}

}  // namespace qm::odbc
