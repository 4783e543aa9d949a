/*
 * Answers a query from any row store. Each candidate row passes the `where` test and is then
 * handed to Answer, which drops repeats, enforces the limit and says when to stop. Rows are
 * streamed when the store can deliver them in the wanted order; otherwise their keys are collected
 * and sorted, and the rows are read a second time.
 */
#include "platform/data/query.h"

#include <algorithm>
#include <set>

namespace qm {
namespace {

/// Gathers the rows of an answer, which come in their final order.
class Answer {
public:
    Answer(const Query& query, Fields columns) : query_(query), columns_(std::move(columns)) {}

    Values cellsOf(const FieldReader& row) const {
        Values cells;
        for (const Field& column : columns_) cells.push_back(row.get(column.name));
        return cells;
    }

    /// Gives false once the answer is complete.
    bool add(Values cells) {
        // Repeats are judged by the selected columns alone. They do not count towards the limit,
        // and true keeps the search going.
        if (query_.distinct && !seen_.insert(cells).second) return true;
        Row& row = rows_.emplace_back();
        for (size_t i = 0; i < cells.size(); ++i) row.add({columns_[i].name, std::move(cells[i])});
        // The row that reaches the limit is still kept: with a limit of 2, the second row is
        // stored and then gives false. Zero or less means no limit.
        return query_.limit <= 0 || std::ssize(rows_) < query_.limit;
    }

    Rows take() { return std::move(rows_); }

private:
    const Query& query_;
    Fields columns_;
    std::set<Values> seen_;
    Rows rows_;
};

bool passes(const Query& query, const FieldReader& row) {
    return !query.where || query.where(row);
}

/// Only the keys are kept while sorting, so that a limit or `distinct` spares the memory of the other rows.
void addSorted(RowStore& store, const Query& query, Answer& answer) {
    std::vector<std::pair<Values, int>> sorted;
    store.search(query.equal, [&](const StoredRow& stored) {
        const RowReader row(store, stored);
        if (!passes(query, row)) return true;
        Values& key = sorted.emplace_back(Values(), stored.recno).first;
        for (const QString& field : query.orderBy) key.push_back(row.get(field));
        return true;
    });
    std::ranges::stable_sort(sorted, {}, &std::pair<Values, int>::first);
    // Reversing also turns round rows of equal key: keys A, B, B on rows 1, 2, 3 come out as 3, 2,
    // 1. With no sort field all keys are equal, so this simply gives the search order backwards.
    if (query.descending) std::ranges::reverse(sorted);
    for (const auto& [key, recno] : sorted)
        if (const MaybeRow row = store.read(recno); row && !answer.add(answer.cellsOf(RowReader(store, *row)))) break;
}

}  // namespace

Fields columnsOf(const RowStore& store, const QStringList& names) {
    if (names.isEmpty()) return store.fields();
    Fields columns;
    for (const QString& name : names) columns.push_back(store.fields()[store.column(name)]);
    return columns;
}

Rows answer(RowStore& store, const Query& query) {
    Answer answer(query, columnsOf(store, query.columns));
    const auto add = [&](const StoredRow& stored) {
        const RowReader row(store, stored);
        return !passes(query, row) || answer.add(answer.cellsOf(row));
    };
    // A single sort field is first offered to the store. If `searchInOrder` gives false it must
    // not have added a row, since `addSorted` starts again with the same answer. The size test
    // comes first and keeps `first` from being called on an empty list.
    if (query.orderBy.isEmpty() && !query.descending)
        store.search(query.equal, add);
    else if (query.orderBy.size() != 1 ||
             !store.searchInOrder(query.equal, store.column(query.orderBy.first()), query.descending, add))
        addSorted(store, query, answer);
    return answer.take();
}

}  // namespace qm
