/*
 * Finds a key at either end of a table or next to a given key, on the server or in a local table.
 * The four public functions only set up a Search, and findKey hands it to the side that the source
 * names. Both sides combine the screen's own condition, the bound set by the given key and the
 * restriction to own rows. The given key need not exist in the table.
 */
#include "framework/key_queries.h"

#include "core/globals.h"
#include "core/marks.h"
#include "platform/server/connection.h"
#include "platform/server/connections.h"

namespace qm {
namespace {

/// The first key in one direction, from the end or from beyond a given key.
struct Search {
    bool descending;
    std::optional<Value> beyond;
};

QString conditionIn(const QString& where) {
    const QString clause = where.trimmed();
    const QString keyword = u"where"_s;
    // "WHERE qty > 0" becomes "qty > 0", so that the condition can be joined to others.
    return clause.startsWith(keyword, Qt::CaseInsensitive) ? clause.mid(keyword.size()).trimmed() : clause;
}

QString serverWhere(const Context& context, const KeySource& source, const Search& search, Values& parameters) {
    QStringList conditions;
    // The parentheses keep an "or" inside the screen's condition from reaching past the "and" that
    // joins the rest.
    if (const QString own = conditionIn(source.where); !own.isEmpty()) conditions << u"(%1)"_s.arg(own);
    if (search.beyond) {
        conditions << source.field + (search.descending ? u" < ?"_s : u" > ?"_s);
        // Values are bound by position, so each must be added in the same order as its question
        // mark.
        parameters.push_back(search.beyond->isText() ? trimRight(search.beyond->text()) : *search.beyond);
    }
    if (source.ownRowsOnly && context.get(_xCpymk) == 1) {
        conditions << u"titleno = ?"_s;
        parameters.emplace_back(context.get(_xStitleno));
    }
    return conditions.isEmpty() ? QString() : u" where "_s + conditions.join(u" and ");
}

std::optional<Value> serverKey(Context& context, const KeySource& source, const Search& search) {
    Connection& connection = context.connections()[context.get(_xConnectionid)];
    Values parameters;
    const QString rows = source.table + serverWhere(context, source, search, parameters);
    // A neighbour is read as the first row of an ordered select, unless the dialect mark is '2';
    // ends use max or min. From A1, A3 and A5, the key after A3 is A5 either way. The arg call
    // fills its markers in one pass, so a "%1" inside the condition is left alone.
    const QString select =
        search.beyond && !context.markIs(marks::serverDialect, '2')
            ? connection.dialect().firstRows(u"select %1 as exp from %2 order by %1 %3"_s.arg(
                  source.field, rows, search.descending ? u"desc"_s : u"asc"_s))
            : u"select %1(%2) as exp from %3"_s.arg(search.descending ? u"max"_s : u"min"_s, source.field, rows);
    const std::optional<Row> answer = connection.first(select, parameters);
    // max and min answer one row holding null when no row qualifies, whereas the ordered select
    // answers no row.
    if (!answer || answer->get(u"exp").isNull()) return std::nullopt;
    return answer->get(u"exp");
}

Condition localWhere(Context& context, const KeySource& source, const Search& search) {
    std::optional<Expression> own;
    // Parsed once here instead of for each row.
    if (const QString condition = conditionIn(source.where); !condition.isEmpty()) own.emplace(condition);
    std::optional<QString> groups;
    if (source.ownRowsOnly && context.get(_xDtgmark) == 1) groups = context.get(_xDtglist);

    // Copies all it needs except the context, which must outlive the condition.
    return [=, &context](const FieldReader& row) {
        const Value key = row.get(source.field);
        if (key.isNull()) return false;
        // The given key itself is left out: going down from 20 among 10, 20 and 30 leaves only 10.
        if (search.beyond && (search.descending ? key >= *search.beyond : key <= *search.beyond)) return false;
        if (groups && !groups->contains(trim(row.text(u"dtgno")))) return false;
        return !own || context.workspace().evaluate(*own, &row).logical();
    };
}

std::optional<Value> localKey(Context& context, const KeySource& source, const Search& search) {
    Query query;
    query.from = source.table;
    query.where = localWhere(context, source, search);
    query.columns = query.orderBy = QStringList{source.field};
    query.descending = search.descending;
    const std::optional<Row> answer = context.workspace().first(query);
    return answer ? std::optional(answer->get(source.field)) : std::nullopt;
}

std::optional<Value> findKey(Context& context, const KeySource& source, const Search& search) {
    return source.onServer ? serverKey(context, source, search) : localKey(context, source, search);
}

}  // namespace

std::optional<Value> lowestKey(Context& context, const KeySource& source) {
    return findKey(context, source, {.descending = false, .beyond = std::nullopt});
}

std::optional<Value> highestKey(Context& context, const KeySource& source) {
    return findKey(context, source, {.descending = true, .beyond = std::nullopt});
}

// The nearest key below is the highest of the smaller ones, hence the descending search.
std::optional<Value> keyBefore(Context& context, const KeySource& source, const Value& key) {
    return findKey(context, source, {.descending = true, .beyond = key});
}

std::optional<Value> keyAfter(Context& context, const KeySource& source, const Value& key) {
    return findKey(context, source, {.descending = false, .beyond = key});
}

}  // namespace qm
