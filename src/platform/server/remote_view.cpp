/*
 * Opens a server query as a cursor and, when the view names a key, sends row changes back to its
 * table. `openRemoteView` asks the server once to learn the fields, then wires the callbacks of a
 * RowSource to copies of one ViewTraffic. Each copy finds its connection by handle whenever it
 * needs it. Updates go through a comparison with the stored row when conflicts are to be refused,
 * and the number of rows hit decides whether a write counts as done.
 */
#include "platform/server/remote_view.h"

#include <QVariant>

#include <algorithm>

#include "platform/data/fetched_cursor.h"
#include "platform/server/connection.h"
#include "platform/server/connections.h"
#include "platform/xbase/errors.h"

namespace qm {
namespace {

constexpr auto handleProperty = "connectionHandle";

/// Reads a view's rows and writes them back.
class ViewTraffic {
public:
    ViewTraffic(Connections& connections, int handle, RemoteView view)
        : connections_(connections), handle_(handle), view_(std::move(view)) {}

    Connection& connection() const { return connections_[handle_]; }

    // An empty `parameters` must not be called, since std::function would throw.
    ServerAnswer ask() const {
        return connection().run(view_.select, view_.parameters ? view_.parameters() : Values());
    }

    void insert(const Row& values) const { connection().insert(view_.table, writable(values)); }

    void update(const Row& fetched, const Row& changed, OnConflict onConflict) const {
        const Row values = writable(changed);
        // When no changed column is updatable, nothing is compared or sent, and the update counts
        // as done.
        if (values.isEmpty()) return;
        if (onConflict == OnConflict::refuse) requireUnchanged(fetched, values);
        // The key comes from the fetched row, so a change to a key column still finds the row
        // under its old key.
        requireOne(connection().update(view_.table, values, keyOf(fetched)));
    }

    // A row that is already gone is a conflict only under `refuse`; otherwise the goal is reached.
    // Two or more rows are an error in both cases.
    void remove(const Row& fetched, OnConflict onConflict) const {
        const int removed = connection().remove(view_.table, keyOf(fetched));
        if (removed > 0 || onConflict == OnConflict::refuse) requireOne(removed);
    }

    // An exception from `writes` skips the commit. The commit stands inside the try as well, so a
    // key that the server refuses only then is also reported as DuplicateKeyError.
    void atomically(const std::function<void()>& writes) const {
        try {
            ServerTransaction transaction(connection());
            writes();
            transaction.commit();
        } catch (const ServerKeyError& error) {
            throw DuplicateKeyError(error.text());
        }
    }

private:
    Row writable(const Row& values) const {
        Row kept;
        for (const Row::Cell& cell : values)
            if (view_.updatable.isEmpty() || view_.updatable.contains(cell.name, Qt::CaseInsensitive)) kept.add(cell);
        return kept;
    }

    Row keyOf(const Row& row) const {
        Row key;
        for (const QString& column : view_.key) key.add({column, row.get(column)});
        return key;
    }

    /// Compared here rather than in a WHERE clause, because SQL Server cannot compare every type of column.
    void requireUnchanged(const Row& fetched, const Row& written) const {
        Values key;
        // `conditionFor` receives `key` by reference and must run before the select, which takes
        // it as its parameters.
        const QString condition = conditionFor(keyOf(fetched), key);
        const auto stored = connection().first(connection().dialect().lockingSelect(view_.table, condition), key);
        // Looks only at the columns about to be written, so another user's change to a different
        // column is no conflict.
        const auto isUnchanged = [&](const Row::Cell& cell) {
            const Value now = stored->get(cell.name);
            const Value before = fetched.get(cell.name);
            return now == before || (now.isNull() && before.isEmpty());  // the empty date is stored as null
        };
        // The missing row must be tested first, because `isUnchanged` dereferences `stored`.
        if (!stored || !std::ranges::all_of(written, isUnchanged)) throw conflict();
    }

    void requireOne(int rows) const {
        if (rows == 0) throw conflict();
        if (rows > 1)
            throw ServerError(Text(u"%1: 鍵值對應到多筆資料", u"%1: the key names several rows").arg(view_.table));
    }

    ConflictError conflict() const {
        return ConflictError(
            Text(u"%1: 資料已被其他使用者修改或刪除", u"%1: another user has changed or deleted the row")
                .arg(view_.table));
    }

    Connections& connections_;
    int handle_;
    RemoteView view_;
};

// Each callback holds its own copy of `traffic`, so it stays usable after `openRemoteView` has
// returned. Only the Connections object is shared by reference.
void writeBackThrough(const ViewTraffic& traffic, RowSource& source) {
    source.insert = std::bind_front(&ViewTraffic::insert, traffic);
    source.update = std::bind_front(&ViewTraffic::update, traffic);
    source.remove = std::bind_front(&ViewTraffic::remove, traffic);
    source.atomically = std::bind_front(&ViewTraffic::atomically, traffic);
    source.onRollback = [traffic](std::function<void()> undo) { traffic.connection().onRollback(std::move(undo)); };
}

}  // namespace

std::unique_ptr<Cursor> openRemoteView(Connections& connections, int handle, RemoteView view) {
    // Read before the view is moved away in the next line.
    const bool isUpdatable = !view.key.isEmpty();
    const ViewTraffic traffic(connections, handle, std::move(view));

    // Only an answer tells the fields, so the first one is kept for the opening.
    ServerAnswer answer = traffic.ask();
    RowSource source{.fields = std::move(answer.fields)};
    // The first call hands out the opening rows and empties the optional; each later call queries
    // again. Only rows are taken from later answers, so the fields remain those of the first.
    source.fetch = [traffic, opening = std::optional(std::move(answer.rows))]() mutable {
        return opening ? *std::exchange(opening, std::nullopt) : traffic.ask().rows;
    };
    if (isUpdatable) writeBackThrough(traffic, source);

    auto cursor = fetchedCursor(std::move(source));
    cursor->setBuffering(Buffering::row);
    cursor->setProperty(handleProperty, handle);
    return cursor;
}

// A property that was never set reads as an invalid QVariant, which converts to 0.
int connectionHandleOf(const Cursor& cursor) {
    return cursor.property(handleProperty).toInt();
}

}  // namespace qm
