/*
 * Writes what the customer is to see into two tables. The writes hand their change to write, which
 * runs it in one transaction on a workspace opened for that call alone, so no table stays open
 * between calls. Their rows first pass storable, which fits them to the table at hand. claimStart
 * manages its own workspace and lets errors through.
 */
#include "ordering/order/second_screen.h"

namespace qm::ordering {
namespace {

const QString recordTable = u"Scr2_data.DBF"_s;
const QString rowTable = u"scr2_datai.dbf"_s;
constexpr QStringView recordLayout =
    u"datadate D, scr_line1 C(100), scr_line2 C(100), scr_line3 C(100), itemcount I, "
    u"tamount N(14,4), cashpay N(14,4), retcash N(14,4), autoexit I";

// Without `autoexit`, so that show leaves the running state as it is; claimStart adds the field
// itself.
Row recordOf(const QString& name, const QString& figures, Decimal itemCount, Decimal total) {
    return {{u"scr_line1", name}, {u"scr_line2", figures}, {u"scr_line3", u""}, {u"itemcount", itemCount},
            {u"tamount", total},  {u"cashpay", 0},         {u"retcash", 0}};
}

/// The values of `row` as the table can take them.
Row storable(const Row& row, const Cursor& table) {
    // Fields that the table lacks are dropped, a null becomes the empty value of the field's type,
    // and texts lose what a display cannot show.
    Row values;
    for (const auto& [field, value] : row) {
        if (!table.has(field)) continue;
        const Value known = value.isNull() ? Value::emptyOf(table.field(field).valueType()) : value;
        values.add({field, known.isText() ? showable(known.text()) : known});
    }
    return values;
}

/// Gives the keys of the rows that it found.
std::set<int> rewriteIn(Cursor& table, const Rows& rows) {
    // The map points into `rows`, which must outlive it. Of two rows with the same `pkno` the
    // first counts.
    std::map<int, const Row*> byKey;
    for (const Row& row : rows) byKey.emplace(row.integer(u"pkno"), &row);
    std::set<int> found;
    table.forEach([&] {
        const auto row = byKey.find(table.integer(u"pkno"));
        // Only the first table row with a key is rewritten; a second one with that key is left
        // alone.
        if (row != byKey.end() && found.insert(row->first).second) table.set(storable(*row->second, table));
    });
    return found;
}

}  // namespace

// Only a FileError is logged and swallowed; any other exception reaches the caller. The commit
// comes last, so a change that throws is never committed.
void SecondScreen::write(const QString& name, const std::function<void(Cursor&)>& change) const {
    if (!context_.paths().exists(name)) return;
    try {
        Workspace workspace(context_.environment());
        Cursor& table = workspace.open(context_.paths().resolve(name));
        Transaction transaction(workspace);
        change(table);
        transaction.commit();
    } catch (const FileError& error) {
        qWarning("%s", error.what());
    }
}

// Two pieces at 50 give a second line like `2 X 50=100`.
void SecondScreen::show(const Echo& echo, Decimal itemCount, const Row& more) const {
    const QString figures = u"%1 X %2=%3"_s.arg(trimmedNumber(echo.quantity, 13, echo.decimals.quantity),
                                                trimmedNumber(echo.price, 14, echo.decimals.price),
                                                trimmedNumber(echo.amount, 14, echo.decimals.amount));
    Row record = recordOf(trim(echo.name), figures, itemCount, echo.total.rounded(echo.decimals.amount));
    // Set after the standard fields, so `more` can also replace one of them.
    for (const auto& [field, value] : more) record.set(field, value);
    write(recordTable, [&](Cursor& table) { table.forEach([&] { table.set(storable(record, table)); }); });
}

void SecondScreen::append(const Rows& rows) const {
    write(rowTable, [&](Cursor& table) {
        for (const Row& row : rows) table.append(storable(row, table));
    });
}

void SecondScreen::rewrite(const Rows& rows) const {
    write(rowTable, [&](Cursor& table) { rewriteIn(table, rows); });
}

void SecondScreen::drop(const std::set<int>& keys) const {
    // Without keys the table is not even opened.
    if (keys.empty()) return;
    write(rowTable, [&](Cursor& table) {
        if (!table.has(u"delmark")) return;
        table.forEach([&] {
            if (keys.contains(table.integer(u"pkno")) && table.integer(u"delmark") != 1) table.set(u"delmark", 1);
        });
    });
}

void SecondScreen::mirror(const Rows& rows) const {
    write(rowTable, [&](Cursor& table) {
        // First the rows that exist, then the missing ones. `keys` ends up holding all keys of the
        // order, so the last pass can tell a line that has left; it also clears the mark of one
        // that is back. With no rows at all, every row is marked.
        std::set<int> keys = rewriteIn(table, rows);
        for (const Row& row : rows)
            if (keys.insert(row.integer(u"pkno")).second) table.append(storable(row, table));
        table.forEach([&] {
            const int gone = keys.contains(table.integer(u"pkno")) ? 0 : 1;
            if (table.integer(u"delmark") != gone) table.set(u"delmark", gone);
        });
    });
}

// A new table starts with `autoexit` at -1, so it passes the test below just like a record whose
// program is not running.
bool SecondScreen::claimStart() const {
    Workspace workspace(context_.environment());
    const QString path = context_.paths().resolve(recordTable);
    if (!context_.paths().exists(recordTable))
        workspace.create(path, parseFields(recordLayout)).append({{u"autoexit", -1}});
    workspace.closeAll();

    Cursor& table = workspace.open(path);
    // The test and the reset share one transaction, so that two callers cannot both find the
    // program stopped and start it.
    Transaction transaction(workspace);
    table.top();
    if (table.integer(u"autoexit") >= 0) return false;
    Row started = recordOf({}, {}, 0, 0);
    started.set(u"autoexit", 1);
    table.forEach([&] { table.set(started); });
    transaction.commit();
    return true;
}

}  // namespace qm::ordering
