/*
 * Reads and changes tables that lie either on a server or in the host's workspace, behind one set
 * of calls. isRemote decides for each table, onServer for a whole transaction. Server work runs
 * through withServer, which turns a server error into the end of the touch; local work goes
 * through the workspace and its cursors. Keys lose their trailing blanks before they reach a
 * server, and both update and remove insist on a condition.
 */
#include "ordering/order/source.h"

#include "core/lookups.h"
#include "core/server_procedures.h"

namespace qm::ordering {
namespace {

/// Not every server ignores trailing blanks when it compares.
Row withoutPadding(const Row& equal) {
    Row trimmed;
    for (const auto& [name, value] : equal) trimmed.add({name, value.isText() ? trimRight(value.text()) : value});
    return trimmed;
}

/// The servers disagree on where null belongs, so the statement says it.
QString orderClause(const Select& select) {
    // Null sorts below every value: for `goodno` descending, the terms are `case when goodno is
    // null then 0 else 1 end desc, goodno desc`, which puts nulls last. Ascending puts them first.
    const QString direction = select.descending ? u" desc"_s : QString();
    QStringList terms;
    for (const QString& column : select.orderBy)
        terms << u"case when %1 is null then 0 else 1 end%2, %1%2"_s.arg(column, direction);
    return terms.isEmpty() ? QString() : u" order by "_s + terms.join(u", ");
}

// `select.where` is a function that the server cannot run, so it filters the rows after they
// arrive.
Rows selectOn(Connection& server, QStringView table, const Select& select) {
    Values parameters;
    QString statement = u"select * from %1"_s.arg(table);
    if (!select.equal.isEmpty()) statement += u" where "_s + conditionFor(withoutPadding(select.equal), parameters);
    statement += orderClause(select);
    // With a `where`, the limit must wait: a server asked for one row could send one that fails
    // the condition, while a fitting one further down would be missed.
    if (select.limit > 0 && !select.where) statement = server.dialect().firstRows(statement, select.limit);

    Rows rows = server.rows(statement, parameters);
    if (select.where) std::erase_if(rows, std::not_fn(select.where));
    // Cuts to the limit what the filter has left over.
    if (select.limit > 0 && std::ssize(rows) > select.limit) rows.resize(select.limit);
    return rows;
}

/// Says which rows a change is for. The servers refuse a change without a condition where the local tables would take
/// it for all rows; neither is what a caller whose key came out empty meant, so both refuse it before anything changes.
void requireCondition(const Table& table, const Row& equal) {
    // Runs before any connection or cursor is used, so a refused call has no effect.
    if (equal.isEmpty())
        throw Error(Text(u"%1: 沒有指明要變更哪些資料列", u"%1: the rows to change are not named").arg(table.local));
}

}  // namespace

// The connection is fetched inside the try, so a failure to connect ends the touch in the same way
// as a failed statement. The log gets the server's own words and the user gets `failure`. The
// return type is deduced, so this must stand above its callers.
template <class Work>
auto Source::withServer(const Text& failure, Work work) const {
    try {
        return work(serverOf(*context_));
    } catch (const ServerError& error) {
        qWarning("%s", error.what());
        throw TouchEnded(failure);
    }
}

// Gives a changed copy and leaves this source as it was. The message serves reads only; insert,
// update, remove and transact keep the general one.
Source Source::failingWith(const Text& message) const {
    Source source = *this;
    source.readFailure_ = message;
    return source;
}

Rows Source::select(const Table& table, const Select& select) const {
    if (isRemote(table))
        return withServer(readFailure_, [&](Connection& server) { return selectOn(server, table.server, select); });
    return context_->workspace().rows({.from = table.local.toString(),
                                       .equal = select.equal,
                                       .where = select.where,
                                       .orderBy = select.orderBy,
                                       .descending = select.descending,
                                       .limit = select.limit});
}

Rows Source::rows(const Table& table, const Row& equal, const QStringList& orderBy) const {
    return select(table, {.equal = equal, .orderBy = orderBy});
}

// The limit applies after `where`, so this is the first row that fits and not merely the first
// with that key.
std::optional<Row> Source::first(const Table& table, const Row& equal, const Condition& where) const {
    Rows found = select(table, {.equal = equal, .where = where, .limit = 1});
    if (found.empty()) return std::nullopt;
    return std::move(found.front());
}

// The condition `1 = 0` lets no row through, but the server still describes the columns.
Fields Source::fields(const Table& table) const {
    if (!isRemote(table)) return context_->workspace().cursor({.from = table.local.toString(), .limit = 1})->fields();
    return withServer(readFailure_, [&](Connection& server) {
        return server.run(u"select * from %1 where 1 = 0"_s.arg(table.server)).fields;
    });
}

// Both ways give a null value when no row is found. On a server, a field that is really blank
// comes back as null too, since the answer does not tell the two apart.
Value Source::lookUp(const Table& table, const Row& key, QStringView field) const {
    if (!isRemote(table)) {
        const std::optional<Row> row = first(table, key);
        return row ? row->get(field) : Value();
    }
    const Value found =
        lookUpOnServer(*context_, table.server.toString(), withoutPadding(key), field.toString(), field.toString());
    // A look-up that finds nothing, or gives up, answers with a blank whatever the field's type.
    return found.isEmpty() ? Value() : found;
}

// On a server the row goes out as one statement. Locally it is appended to the table's cursor,
// whose position is put back at the end.
void Source::insert(const Table& table, const Row& values) const {
    if (isRemote(table))
        return withServer(noConnectionMessage,
                          [&](Connection& server) { server.insert(table.server.toString(), values); });
    Cursor& cursor = context_->workspace().use(table.local.toString());
    const KeptPosition kept(cursor);
    cursor.append(values);
    // An appended row can still be waiting in the cursor's buffer; this writes it out.
    if (cursor.isModified()) cursor.update(Extent::currentRow);
}

// Gives the number of rows that the condition met. Locally this includes rows that already held
// the new values.
int Source::update(const Table& table, const Row& values, const Row& equal) const {
    requireCondition(table, equal);
    if (!isRemote(table)) return changeLocalRows(table, equal, [&](Cursor& cursor) { cursor.set(values); });
    return withServer(noConnectionMessage, [&](Connection& server) {
        return server.update(table.server.toString(), values, withoutPadding(equal));
    });
}

// Works as update does, with the removal in place of the new values.
int Source::remove(const Table& table, const Row& equal) const {
    requireCondition(table, equal);
    if (!isRemote(table)) return changeLocalRows(table, equal, &Cursor::remove);
    return withServer(noConnectionMessage, [&](Connection& server) {
        return server.remove(table.server.toString(), withoutPadding(equal));
    });
}

// The local side of update and remove: one pass collects record numbers, a second goes to each and
// changes it. Both lie in one transaction, which is committed only after the last row, so an error
// on the way leaves it uncommitted.
int Source::changeLocalRows(const Table& table, const Row& equal, const std::function<void(Cursor&)>& change) const {
    Cursor& cursor = context_->workspace().use(table.local.toString());
    const KeptPosition kept(cursor);
    Transaction transaction(context_->workspace());

    // All are found before any is changed, since a change may move a row in the cursor's order.
    std::vector<int> found;
    // All cells must be equal. An empty `equal` would fit every row, which is why the callers
    // refuse it first.
    const auto holds = [&](const Row::Cell& cell) { return cursor.get(cell.name) == cell.value; };
    cursor.forEach([&] {
        if (std::ranges::all_of(equal, holds)) found.push_back(cursor.recno());
    });
    for (const int recno : found) {
        cursor.go(recno);
        change(cursor);
        // Written row by row, before the cursor moves on to the next one.
        if (cursor.isModified()) cursor.update(Extent::currentRow);
    }
    transaction.commit();
    return static_cast<int>(found.size());
}

// If `work` throws, the commit is not reached. The transaction is a temporary, but it lives until
// the call of runIn ends and so spans the whole of `work`. A server error inside `work` also ends
// the touch with the connection message.
void Source::transact(const std::function<void()>& work) const {
    const auto runIn = [&](auto&& transaction) {
        work();
        transaction.commit();
    };
    if (onServer())
        return withServer(noConnectionMessage, [&](Connection& server) { runIn(ServerTransaction(server)); });
    runIn(Transaction(context_->workspace()));
}

// The lock is of use only inside transact, where it lasts until the commit; the dialect words the
// statement, since servers differ in how they ask for a lock.
Rows Source::lockedRows(const Table& table, const Row& equal) const {
    // A local transaction holds every table that it has read.
    if (!isRemote(table)) return rows(table, equal);
    return withServer(readFailure_, [&](Connection& server) {
        Values parameters;
        const QString condition = conditionFor(withoutPadding(equal), parameters);
        return server.rows(server.dialect().lockingSelect(table.server.toString(), condition), parameters);
    });
}

// For fields that not every row has: a missing one reads as null.
Value optionalField(const FieldReader& row, QStringView field) {
    return row.has(field) ? row.get(field) : Value();
}

// Makes the names of numbered fields: `day` and 8 give `day8`.
QString numbered(QStringView name, int number) {
    return name.toString() + QString::number(number);
}

}  // namespace qm::ordering
