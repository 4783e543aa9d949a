#pragma once

#include <QString>

namespace qm {

/// All the SQL that SQL Server and PostgreSQL do not share. Everything else is written so that both understand it.
class Dialect {
public:
    enum class Product { sqlServer, postgreSql };

    explicit Dialect(Product product) : product_(product) {}

    /// For the name that a server gives itself. An unknown one is taken for SQL Server.
    static Dialect of(const QString& productName);

    /// `select`, which begins with "select " or "select distinct ", cut down to its first rows.
    QString firstRows(const QString& select, int count = 1) const;

    /// Reads rows and keeps other writers away from them until the transaction ends.
    QString lockingSelect(const QString& table, const QString& condition) const;

    QString savepoint(const QString& name) const;
    QString rollbackTo(const QString& savepoint) const;

private:
    bool isPostgres() const { return product_ == Product::postgreSql; }

    Product product_;
};

}  // namespace qm
