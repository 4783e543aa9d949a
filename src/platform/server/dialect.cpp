/*
 * Builds the pieces of SQL that differ between the two products, by the product chosen when the
 * dialect was made; it sends nothing itself.
 */
#include "platform/server/dialect.h"

#include <QRegularExpression>

#include "platform/values/text.h"

namespace qm {

Dialect Dialect::of(const QString& productName) {
    return Dialect(productName.contains(u"PostgreSQL", Qt::CaseInsensitive) ? Product::postgreSql : Product::sqlServer);
}

QString Dialect::firstRows(const QString& select, int count) const {
    if (isPostgres()) return select + u" limit "_s + QString::number(count);
    static const QRegularExpression opening(uR"(^\s*select\s+(distinct\s+)?)"_s,
                                            QRegularExpression::CaseInsensitiveOption);
    // "top" has to follow "distinct", so it goes in where the matched opening ends: "select
    // distinct a from t" matches 16 characters and becomes "select distinct top 1 a from t".
    // Without a match the length is 0, and the words land at the very front.
    return QString(select).insert(opening.match(select).capturedLength(), u"top %1 "_s.arg(count));
}

QString Dialect::lockingSelect(const QString& table, const QString& condition) const {
    return (isPostgres() ? u"select * from %1 where %2 for update"_s : u"select * from %1 with (updlock) where %2"_s)
        .arg(table, condition);
}

QString Dialect::savepoint(const QString& name) const {
    // SQL Server begins a manual transaction only with the first statement that touches a table.
    return (isPostgres() ? u"savepoint %1"_s : u"if @@trancount = 0 begin transaction; save transaction %1"_s)
        .arg(name);
}

QString Dialect::rollbackTo(const QString& savepoint) const {
    return (isPostgres() ? u"rollback to savepoint %1"_s : u"rollback transaction %1"_s).arg(savepoint);
}

}  // namespace qm
