/*
 * Keeps fetched or supplied rows in memory and serves them to a BufferedCursor as its row store.
 * ListStore turns each row into values by column, and List holds these beside an ordered set of
 * the live rows, through which stepping and sorted seeking go. A write is offered to the source's
 * callback first and reaches the list only when that returns. Each write also leaves an undo that
 * works on the list directly and so does not need the store.
 */
#include "platform/data/fetched_cursor.h"

#include <set>

#include "platform/data/buffered_cursor.h"
#include "platform/values/big5.h"

namespace qm {
namespace {

/// Rows in memory, numbered from 1. A deleted row keeps its number and its values, as a record does.
class List {
public:
    using Place = std::pair<Value, int>;  ///< a row's key and number

    int size() const { return static_cast<int>(rows_.size()); }
    const Values& operator[](int recno) const { return rows_[recno - 1]; }
    bool isLive(int recno) const { return recno >= 1 && recno <= size() && live_.contains(placeOf(recno)); }
    const std::set<Place>& live() const { return live_; }
    // Without a sort column every key is the same empty Value, so the number alone decides the
    // order. With one, rows of equal key follow each other by number.
    Place placeOf(int recno) const { return {sortedBy_ ? (*this)[recno][*sortedBy_] : Value(), recno}; }

    int add(Values values) {
        rows_.push_back(std::move(values));
        live_.insert(live_.end(), placeOf(size()));
        return size();
    }

    /// Stores a row and makes it a live one.
    void put(int recno, Values values) {
        // The old place is computed from the old values, so it has to be erased before they are
        // overwritten; later it could not be found. For a deleted row this erases nothing, and the
        // insertion below revives it.
        remove(recno);
        rows_[recno - 1] = std::move(values);
        live_.insert(placeOf(recno));
    }

    void remove(int recno) { live_.erase(placeOf(recno)); }

    void sortBy(std::optional<int> column) {
        sortedBy_ = column;
        // Only the numbers of the old places are used. The keys are computed anew from the column
        // set just above, and deleted rows stay out.
        for (const Place& place : std::exchange(live_, {})) live_.insert(placeOf(place.second));
    }

private:
    std::vector<Values> rows_;
    std::set<Place> live_;
    std::optional<int> sortedBy_;
};

class ListStore final : public RowStore {
public:
    // Without a `fetch` the requery leaves the list empty, to be filled by `load`.
    explicit ListStore(RowSource source) : RowStore(source.fields), source_(std::move(source)) { requery(); }

    void load(const Rows& rows) {
        for (const Row& row : rows) list_->add(inColumns(row));
    }

    Value get(const StoredRow& row, int column) override { return (*list_)[row.recno][column]; }
    int recordCount() override { return list_->size(); }
    MaybeRow read(int recno) override { return list_->isLive(recno) ? MaybeRow(StoredRow{recno}) : std::nullopt; }

    MaybeRow after(const MaybeRow& row) override {
        // This works from a deleted row too, because its values are kept and still give its place.
        // With row 2 deleted out of 1, 2 and 3, the step after 2 finds 3 and the step before it
        // finds 1.
        return rowAt(row ? list_->live().upper_bound(list_->placeOf(row->recno)) : list_->live().begin());
    }

    MaybeRow before(const MaybeRow& row) override {
        const auto place = row ? list_->live().lower_bound(list_->placeOf(row->recno)) : list_->live().end();
        return place == list_->live().begin() ? std::nullopt : rowAt(std::prev(place));
    }

    QString order() const override { return sortedBy_ ? fields()[*sortedBy_].name : QString(); }

    void setOrder(const QString& tag) override {
        // Checked before anything changes, so an unknown tag leaves the order as it was.
        if (!tag.isEmpty() && !findColumn(tag)) throwUnknownTag(tag);
        sortedBy_ = findColumn(tag);
        list_->sortBy(sortedBy_);
    }

    std::optional<int> keyColumn() const override { return sortedBy_ ? sortedBy_ : findColumn(source_.orderedBy); }

    MaybeRow seek(const Value& key) override {
        // Here the set is ordered by number and not by key, so the rows are tried one by one on
        // the source's own sort field.
        if (!sortedBy_) return firstWithKey([&](const Value& held) { return held == key; });
        const MaybeRow row = seekFrom(key);
        return row && get(*row, *sortedBy_) == key ? row : std::nullopt;
    }

    MaybeRow seekFrom(const Value& key) override {
        if (!sortedBy_) return firstWithKey([&](const Value& held) { return held >= key; });
        // Row numbers start at 1, so 0 sorts before every row with this key. If rows 2 and 5 hold
        // it, the bound lands on 2.
        return rowAt(list_->live().lower_bound({key, 0}));
    }

    void search(const Row& equal, const Visit& visit) override {
        // Goes by record number, whatever the controlling order is.
        for (int recno = 1; recno <= list_->size(); ++recno)
            if (list_->isLive(recno) && holds({recno}, equal) && !visit({recno})) return;
    }

    Value fit(int column, const Value& value) const override {
        const Field& field = fields()[column];
        if (!source_.takesAnyText || !value.isText() || field.valueType() != Value::Type::text) return field.fit(value);
        return field.type == FieldType::memo ? value : unpadded(column, big5::left(value.text(), field.width));
    }

    StoredRow insert(const Row& values, Undos& undos) override {
        Values whole = inColumns(fitted(values));
        // A throw here leaves the list untouched. The source is given every column, with empty
        // values for those the caller left out.
        if (source_.insert) source_.insert(named(whole));
        const int recno = list_->add(std::move(whole));
        // The undo only takes the row out of the live ones: its number stays used, and
        // `recordCount` still includes it.
        undos.emplace_back([list = list_, recno] { list->remove(recno); });
        return {recno};
    }

    StoredRow update(const StoredRow& row, const Row& values, OnConflict onConflict, Undos& undos) override {
        const Row changed = differing(row, fitted(values));
        // When nothing differs, the source is not called and no undo is left.
        if (changed.isEmpty()) return row;
        if (source_.update) source_.update(valuesOf(row), changed, onConflict);
        Values whole = (*list_)[row.recno];
        for (const auto& [name, value] : changed) whole[column(name)] = value;
        // Must come before `put`, while the list still holds the old values.
        undos.push_back(restorer(row.recno));
        list_->put(row.recno, std::move(whole));
        return row;
    }

    void remove(const StoredRow& row, OnConflict onConflict, Undos& undos) override {
        if (source_.remove) source_.remove(valuesOf(row), onConflict);
        undos.push_back(restorer(row.recno));
        list_->remove(row.recno);
    }

    void atomically(const std::function<void()>& writes) override {
        source_.atomically ? source_.atomically(writes) : writes();
    }

    bool requery() override {
        if (!source_.fetch) return false;
        // Fetched before the list is replaced, so that a fetch that throws leaves the old rows in
        // place.
        const Rows rows = source_.fetch();
        list_ = std::make_shared<List>();
        list_->sortBy(sortedBy_);
        load(rows);
        return true;
    }

private:
    MaybeRow rowAt(std::set<List::Place>::const_iterator place) const {
        return place == list_->live().end() ? std::nullopt : MaybeRow(StoredRow{place->second});
    }

    MaybeRow firstWithKey(const std::function<bool(const Value&)>& fits) {
        const auto key = keyColumn();
        if (!key) throwUnordered();
        return locate({}, [&](const StoredRow& row) { return fits(get(row, *key)); });
    }

    Value unpadded(int column, const Value& value) const {
        const bool isPadded = fields()[column].type == FieldType::character && value.isText();
        return isPadded && value.text().endsWith(u' ') ? Value(trimRight(value.text())) : value;
    }

    Values inColumns(const Row& row) const {
        Values values;
        values.reserve(fields().size());
        for (int i = 0; i < std::ssize(fields()); ++i) values.push_back(emptyValue(i));
        // A name that is no field here is passed over, and a column the row lacks keeps its empty
        // value.
        for (const auto& [name, value] : row)
            if (const auto found = findColumn(name)) values[*found] = unpadded(*found, value);
        return values;
    }

    Row named(const Values& values) const {
        Row row;
        for (size_t i = 0; i < values.size(); ++i) row.add({fields()[i].name, values[i]});
        return row;
    }

    // Holds the whole row as it was, so the undos of one row must run newest first. After A became
    // B and then C, restoring B and then A ends at A; the other way round it would end at B.
    std::function<void()> restorer(int recno) const {
        return [list = list_, recno, values = (*list_)[recno]] { list->put(recno, values); };
    }

    RowSource source_;
    std::optional<int> sortedBy_;
    /// Shared with the undos, so that those from before a requery do no harm to the rows fetched by it.
    std::shared_ptr<List> list_ = std::make_shared<List>();
};

}  // namespace

std::unique_ptr<Cursor> fetchedCursor(RowSource source) {
    // Copied out first, because the next statement moves the source into the store.
    auto onRollback = source.onRollback;
    return std::make_unique<BufferedCursor>(std::make_unique<ListStore>(std::move(source)), std::move(onRollback));
}

std::unique_ptr<Cursor> memoryCursor(Fields fields, const Rows& rows) {
    auto store = std::make_unique<ListStore>(RowSource{.fields = std::move(fields)});
    store->load(rows);
    return std::make_unique<BufferedCursor>(std::move(store));
}

}  // namespace qm
