/*
 * Creates a temporary table from given fields and rows, keeps it reachable by path and alias while
 * the object lives, and removes it at the end. Fields are narrowed first, and rows are then fitted
 * to the fields.
 */
#include "ordering/order/work_table.h"

#include "core/globals.h"
#include "core/msgbox.h"
#include "core/table_access.h"

namespace qm::ordering {
namespace {

/// A server's column may be wider than a table's field can be.
Field storable(Field field) {
    constexpr int widestText = 254;
    constexpr int widestNumber = 20;
    if (field.type == FieldType::varchar) field.type = FieldType::character;
    if (field.type == FieldType::character) field.width = std::min(field.width, widestText);
    if (field.type == FieldType::numeric) field.width = std::min(field.width, widestNumber);
    field.nullable = false;
    return field;
}

// Nulls are skipped because `storable` makes every field non-nullable; the field keeps what an
// appended row holds by itself.
Row storableValues(const Row& row, const Cursor& table) {
    Row values;
    for (const Row::Cell& cell : row)
        if (table.has(cell.name) && !cell.value.isNull()) values.add(cell);
    return values;
}

}  // namespace

// `alias_` is read from `_xAlias` after `tempfile` has run for `path_`. Members are initialised in
// the order the class declares them, so keep `path_` before `alias_` there.
WorkTable::WorkTable(Context& context, Fields fields, const Rows& rows)
    : context_(context),
      path_(tempfile(context, u"F"_s)),
      alias_(context.get(_xAlias)),
      selection_(context.workspace()) {
    std::ranges::transform(fields, fields.begin(), storable);
    try {
        Cursor& table = context.workspace().create(path_, fields);
        Transaction transaction(context.workspace());
        for (const Row& row : rows) table.append(storableValues(row, table));
        transaction.commit();
        table.top();
        context.workspace().select(&table);
    } catch (const Error&) {
        // The destructor does not run for an object whose constructor throws, so the half-made
        // table is erased here.
        erase();
        throw;
    }
}

WorkTable::~WorkTable() {
    erase();
}

Cursor& WorkTable::cursor() const {
    Cursor* open = context_.workspace().find(alias_);
    return open ? *open : context_.workspace().open(path_);
}

void WorkTable::erase() noexcept {
    guarded(context_, [this] {
        context_.workspace().close(alias_);
        erasetemp(context_, path_);
    });
}

}  // namespace qm::ordering
