/*
 * Supplies what row stores have in common: finding columns by name, and plain versions of locating
 * and searching. These walk the store with the virtual `after` and compare through the virtual
 * `get`, so a store that overrides those two gets matching results without an index of its own.
 * Fitting and comparing values before a write are here too.
 */
#include "platform/data/row_store.h"

#include <algorithm>

namespace qm {
namespace {

std::u16string_view charactersOf(QStringView text) {
    return {text.utf16(), static_cast<size_t>(text.size())};
}

}  // namespace

RowStore::RowStore(Fields fields) : fields_(std::move(fields)) {
    for (size_t i = 0; i < fields_.size(); ++i) columns_.emplace(charactersOf(fields_[i].name), static_cast<int>(i));
}

// Tries the recent answers, then the exact spelling, then `indexOf`. A recent entry with a null
// name stands for the field's own spelling, which saves a copy; another spelling is stored as it
// was asked for. The slots are reused in turn, and a negative column marks an unused one.
std::optional<int> RowStore::findColumn(QStringView name) const {
    // A loop over rows asks for the same few names again and again.
    for (const Found& recent : recent_)
        if (recent.column >= 0 && (recent.name.isNull() ? fields_[recent.column].name : recent.name) == name)
            return recent.column;
    if (const auto asWritten = columns_.find(charactersOf(name)); asWritten != columns_.end()) {
        recent_[nextRecent_++ % recent_.size()] = {asWritten->second, {}};
        return asWritten->second;
    }
    const std::optional<int> found = indexOf(fields_, name);
    if (found) recent_[nextRecent_++ % recent_.size()] = {*found, name.toString()};
    return found;
}

int RowStore::column(QStringView name) const {
    if (const auto found = findColumn(name)) return *found;
    throw Error(Text(u"找不到欄位 %1", u"There is no field %1").arg(name));
}

Row RowStore::valuesOf(const StoredRow& row) {
    Row values;
    for (int i = 0; i < std::ssize(fields_); ++i) values.add({fields_[i].name, get(row, i)});
    return values;
}

bool RowStore::holds(const StoredRow& row, const Row& equal) {
    // With no values to compare this holds for every row, which lets `locate` work by its test
    // alone.
    return std::ranges::all_of(equal, [&](const Row::Cell& cell) { return get(row, column(cell.name)) == cell.value; });
}

void RowStore::walk(const Visit& visit) {
    MaybeRow row = after({});
    while (row && visit(*row)) row = after(row);
}

MaybeRow RowStore::locate(const Row& equal, const Test& test) {
    MaybeRow found;
    walk([&](const StoredRow& row) {
        if (holds(row, equal) && (!test || test(row))) found = row;
        // False ends the walk at the first match.
        return !found;
    });
    return found;
}

void RowStore::search(const Row& equal, const Visit& visit) {
    // A row that does not match gives true, so only `visit` can end the search.
    walk([&](const StoredRow& row) { return !holds(row, equal) || visit(row); });
}

Row RowStore::fitted(const Row& values) const {
    Row kept;
    // Stored under the field's own spelling, whatever spelling the caller used.
    for (const auto& [name, value] : values) kept.set(fields_[column(name)].name, fit(column(name), value));
    return kept;
}

Row RowStore::differing(const StoredRow& row, const Row& values) {
    Row changed;
    for (const Row::Cell& cell : values)
        if (!identical(cell.value, get(row, column(cell.name)))) changed.add(cell);
    return changed;
}

void RowStore::throwUnordered() {
    throw Error({u"沒有可供搜尋的索引順序", u"There is no order to seek in"});
}

void RowStore::throwUnknownTag(const QString& tag) {
    throw Error(Text(u"找不到索引 %1", u"There is no tag %1").arg(tag));
}

bool identical(const Value& left, const Value& right) {
    // Texts are compared character for character here, whereas `holds` leaves them to the `==` of
    // Value. So a change of spelling that `==` might accept still counts as a change in
    // `differing`.
    return left.isText() && right.isText() ? left.text() == right.text() : left == right;
}

}  // namespace qm
