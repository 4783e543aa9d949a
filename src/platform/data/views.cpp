/*
 * Opens a view on a table in one of two ways. A view without key or filter that is just a stretch
 * of a tag's order is read straight from the table as it is walked, with an Overlay above it to
 * take changes. Any other view is fetched as a whole by a query, and when it has a key, its
 * changes are written back to the records found by that key. The parameter is evaluated on opening
 * or fetching and again at each requery.
 */
#include "platform/data/views.h"

#include <algorithm>
#include <limits>

#include "platform/data/buffered_cursor.h"
#include "platform/data/fetched_cursor.h"
#include "platform/data/query.h"

namespace qm {
namespace {

Value parameterOf(const View& view, const Workspace& workspace) {
    const Row noFields;
    return view.parameter ? workspace.evaluate(Expression(view.parameter->expression), &noFields) : Value();
}

/// An empty start takes in every row.
bool isFrom(const Value& value, const Value& start) {
    return start.isEmpty() || value >= start;
}

/// Some columns of a table in the order of a tag, from a start key on. It is read only: an Overlay takes its changes.
class TagRange final : public RowStore {
public:
    // The base class is built first, so it can still read the fields from table before the pointer
    // is moved into its member.
    TagRange(const View& view, std::unique_ptr<TableStore> table, const Workspace& workspace)
        : RowStore(columnsOf(*table, view.columns)), view_(view), table_(std::move(table)), workspace_(workspace) {
        // Maps the view's column numbers to the table's: fields C and A over a table of A, B and C
        // give 2 and 0.
        for (const Field& field : fields()) tableColumns_.push_back(table_->column(field.name));
        requery();
    }

    Value get(const StoredRow& row, int column) override { return table_->get(row, tableColumns_[column]); }
    void fetch(const StoredRow& row) override { table_->fetch(row); }

    /// Counting the rows of the range would mean reading them.
    int recordCount() override { return after({}) ? table_->recordCount() : 0; }

    MaybeRow read(int recno) override { return ifInRange(table_->read(recno)); }
    MaybeRow after(const MaybeRow& row) override {
        // Only the first step needs the start key. The table goes by a rising tag, so whatever
        // follows a row in the range is in it too.
        return row || start_.isEmpty() ? table_->after(row) : table_->seekFrom(start_);
    }
    // Going backwards, the first row below the start ends the walk.
    MaybeRow before(const MaybeRow& row) override { return ifInRange(table_->before(row)); }

    QString order() const override { return {}; }
    void setOrder(const QString& tag) override {
        // Accepts the names of the order it already has, and an empty one, without changing
        // anything.
        if (!tag.isEmpty() && !sameName(tag, view_.orderBy) && !sameName(tag, table_->order())) throwUnknownTag(tag);
    }
    std::optional<int> keyColumn() const override { return findColumn(view_.orderBy); }
    MaybeRow seek(const Value& key) override { return ifInRange(table_->seek(key)); }
    // A key below the start is raised to it: with a start of 100, 50 seeks 100 and 150 stays 150.
    MaybeRow seekFrom(const Value& key) override { return table_->seekFrom(isFrom(key, start_) ? key : start_); }

    MaybeRow locate(const Row& equal, const Test& test) override {
        return table_->locate(equal, [&](const StoredRow& row) { return isInRange(row) && (!test || test(row)); });
    }

    void search(const Row& equal, const Visit& visit) override {
        // With no values to match, walking begins at the start key instead of reading the whole
        // table.
        equal.isEmpty() ? walk(visit) : table_->search(equal, onlyInRange(visit));
    }

    bool searchInOrder(const Row& equal, int column, bool descending, const Visit& visit) override {
        return table_->searchInOrder(equal, tableColumns_[column], descending, onlyInRange(visit));
    }

    StoredRow insert(const Row&, Undos&) override { throwReadOnly(); }
    StoredRow update(const StoredRow&, const Row&, OnConflict, Undos&) override { throwReadOnly(); }
    void remove(const StoredRow&, OnConflict, Undos&) override { throwReadOnly(); }

    bool requery() override {
        start_ = parameterOf(view_, workspace_);
        return true;
    }

private:
    bool isInRange(const StoredRow& row) {
        // The column is looked up in the table and not among the view's columns, which need not
        // include it.
        return start_.isEmpty() || table_->get(row, table_->column(view_.orderBy)) >= start_;
    }

    MaybeRow ifInRange(const MaybeRow& row) { return row && isInRange(*row) ? row : std::nullopt; }

    Visit onlyInRange(const Visit& visit) {
        // A row outside the range gives true, so the search goes on past it. The result refers to
        // visit and must not outlive it; both callers use it up within their own call.
        return [this, &visit](const StoredRow& row) { return !isInRange(row) || visit(row); };
    }

    [[noreturn]] void throwReadOnly() const { throw Error(Text(u"%1 是唯讀的", u"%1 is read-only").arg(view_.name)); }

    View view_;
    std::unique_ptr<TableStore> table_;
    const Workspace& workspace_;
    std::vector<int> tableColumns_;
    Value start_;
};

/// Fetches the rows of a view, and writes them back to the records that their keys identify.
class ViewSource {
public:
    ViewSource(View view, std::unique_ptr<TableStore> table, const Workspace& workspace)
        : view_(std::move(view)), table_(std::move(table)), workspace_(workspace) {}

    TableStore& table() { return *table_; }

    Rows fetch() {
        const Value parameter = parameterOf(view_, workspace_);
        const bool byStart = view_.parameter && view_.parameter->match == View::Match::from;
        const Expression filter(view_.filter.isEmpty() ? u".T."_s : view_.filter);
        Query query{.columns = view_.columns};
        // An equality goes into the query's own values, while a start is tested row by row in the
        // condition below.
        if (view_.parameter && !byStart) query.equal.set(view_.parameter->field, parameter);
        if (!view_.orderBy.isEmpty()) query.orderBy << view_.orderBy;
        // The condition refers to locals of this function, so the query has to be answered before
        // it returns.
        query.where = [&](const FieldReader& row) {
            if (byStart && !isFrom(row.get(view_.parameter->field), parameter)) return false;
            return workspace_.evaluate(filter, &row).logical();
        };
        return answer(*table_, query);
    }

    void insert(const Row& values) { table_->insert(values, unused_); }

    void update(const Row& fetched, const Row& changed, OnConflict onConflict) {
        table_->undisturbed([&] {
            const MaybeRow record = recordOf(fetched);
            // Only the columns being changed are compared. If another user altered PRICE while
            // this row changes QTY, both changes stand.
            if (onConflict == OnConflict::refuse && !(record && stillHolds(*record, fetched, changed)))
                table_->throwChanged();
            // Conflicts were settled just above, on the record as it is now, so the table is told
            // to override.
            if (record) return void(table_->update(*record, changed, OnConflict::override, unused_));
            Row restored = fetched;  // overriding another user's deletion
            for (const auto& [name, value] : changed) restored.set(name, value);
            insert(restored);
        });
    }

    void remove(const Row& fetched, OnConflict onConflict) {
        table_->undisturbed([&] {
            // The record is found by its key alone; when there is none, the row counts as removed
            // unless the caller asked for refusal.
            if (const MaybeRow record = recordOf(fetched))
                table_->remove(*record, OnConflict::override, unused_);
            else if (onConflict == OnConflict::refuse)
                table_->throwChanged();
        });
    }

private:
    /// Nothing makes the keys unique. Of several records with the row's key, one that equals the row is taken.
    MaybeRow recordOf(const Row& fetched) {
        Row key;
        // The key comes from the row as it was fetched, so a change to a key column still finds
        // its record.
        for (const QString& column : view_.key) key.set(column, fetched.get(column));
        MaybeRow found;
        table_->search(key, [&](const StoredRow& record) {
            const bool isSame = table_->holds(record, fetched);
            // The first record with the key is kept as a fallback, and the search ends early at
            // one that equals the whole row.
            if (isSame || !found) found = record;
            return !isSame;
        });
        return found;
    }

    bool stillHolds(const StoredRow& record, const Row& fetched, const Row& changed) {
        return std::ranges::all_of(changed, [&](const Row::Cell& cell) {
            // The strict comparison makes a difference in trailing blanks count as a change.
            return identical(table_->get(record, table_->column(cell.name)), fetched.get(cell.name));
        });
    }

    View view_;
    std::unique_ptr<TableStore> table_;
    const Workspace& workspace_;
    // The table's write methods take this list but put nothing in it.
    Undos unused_;
};

bool isRangeOfItsOrder(const View& view) {
    if (!view.key.isEmpty() || !view.filter.isEmpty() || view.orderBy.isEmpty()) return false;
    // A start on another column than the order would leave gaps in the tag's sequence, so such a
    // view has to be fetched.
    return !view.parameter || (view.parameter->match == View::Match::from && view.parameter->field == view.orderBy);
}

std::unique_ptr<Cursor> fetchedView(const View& view, const std::shared_ptr<ViewSource>& source) {
    RowSource rows{.fields = columnsOf(source->table(), view.columns),
                   .fetch = std::bind_front(&ViewSource::fetch, source),
                   .orderedBy = view.orderBy,
                   .takesAnyText = view.key.isEmpty()};
    // Without a key no record could be found again, so the cursor gets no functions for writing.
    // Those it does get share ownership of the source and keep its table open.
    if (!view.key.isEmpty()) {
        rows.insert = std::bind_front(&ViewSource::insert, source);
        rows.update = std::bind_front(&ViewSource::update, source);
        rows.remove = std::bind_front(&ViewSource::remove, source);
        rows.atomically = [source](const auto& writes) { source->table().atomically(writes); };
    }
    return fetchedCursor(std::move(rows));
}

}  // namespace

std::unique_ptr<Cursor> openView(const View& view, std::unique_ptr<TableStore> table, const Workspace& workspace) {
    // The order of the tests matters: orderBy also makes the tag the controlling one, which
    // TagRange relies on for every step and seek. When no tag fits, the table has not been moved
    // yet and goes to the fetched view.
    if (!isRangeOfItsOrder(view) || !table->orderBy(table->column(view.orderBy)))
        return fetchedView(view, std::make_shared<ViewSource>(view, std::move(table), workspace));
    constexpr int beyondAnyRecord = std::numeric_limits<int>::max();
    auto range = std::make_unique<TagRange>(view, std::move(table), workspace);
    return std::make_unique<BufferedCursor>(std::make_unique<Overlay>(std::move(range), beyondAnyRecord));
}

}  // namespace qm
