#include "platform/programs/script_cursor.h"

#include <QJSValueIterator>

#include "platform/programs/conversion.h"
#include "platform/programs/script_values.h"
#include "platform/programs/shield.h"

namespace qm {
namespace {

/// How deep a row's values are in what a program passes: in the row, in the list of arguments.
constexpr int rowFieldDepth = 2;

/// Most objects that a program makes into a row have no more members than this, so the row seldom grows.
constexpr size_t usualMembers = 16;

/// Null is how a program writes the empty date. A field that the cursor lacks throws Error.
Value cellOf(const Cursor& cursor, QStringView name, Value value) {
    if (!value.isNull() && cursor.has(name)) return value;  // the quick look-up: only null needs the field itself
    const Field& field = cursor.field(name);
    const bool meansEmpty = value.isNull() && !field.nullable && field.valueType() == Value::Type::date;
    return meansEmpty ? Value(QDate()) : value;
}

/// A program's {name: value}, read member by member, or a list of [name, value] pairs.
Row rowOf(const Cursor& cursor, const ScriptValues& values, const QJSValue& given) {
    Row row;
    if (values.isPlainObject(given)) {
        row.reserve(std::min(cursor.fields().size(), usualMembers));
        for (QJSValueIterator entry(given); entry.next();) {
            QString name = entry.name();
            Value value = cellOf(cursor, name, ScriptValues::fromScript(entry.value(), rowFieldDepth));
            row.set(std::move(name), std::move(value));
        }
    } else {
        for (const auto& [name, value] : rowOfPairs(ScriptValues::fromScript(given)))
            row.set(name, cellOf(cursor, name, value));
    }
    return row;
}

}  // namespace

ScriptCursor::ScriptCursor(Cursor& cursor, const ScriptValues& values, const Shield& shield)
    : cursor_(&cursor), values_(values), shield_(shield) {}

Cursor& ScriptCursor::cursor() const {
    return static_cast<Cursor&>(openObject(cursor_));
}

bool ScriptCursor::seek(const QJSValue& key) {
    return shield_([&] { return cursor().seek(ScriptValues::fromScript(key)); });
}

QVariant ScriptCursor::get(const QString& field) {
    return shield_([&]() -> QVariant {
        const Value value = cursor().get(field);
        switch (value.type()) {
            case Value::Type::text: return value.text();
            case Value::Type::number: return value.number().toDouble();
            case Value::Type::logical: return value.logical();
            default: return QVariant::fromValue(values_.toScript(value));
        }
    });
}

void ScriptCursor::set(const QJSValue& field, const QJSValue& value) {
    shield_([&] {
        Cursor& table = cursor();
        if (!field.isString()) return table.set(rowOf(table, values_, field));
        const QString name = field.toString();
        table.set(Row{{name, cellOf(table, name, ScriptValues::fromScript(value))}});
    });
}

void ScriptCursor::skip(const QJSValue& rows) {
    shield_([&] {
        const Value count = ScriptValues::fromScript(rows);
        cursor().skip(count.isNull() ? 1 : count.integer());
    });
}

void ScriptCursor::append(const QJSValue& row) {
    shield_([&] {
        Cursor& table = cursor();
        table.append(rowOf(table, values_, row));
    });
}

bool ScriptCursor::eof() {
    return shield_([&] { return cursor().eof(); });
}

int ScriptCursor::recno() {
    return shield_([&] { return cursor().recno(); });
}

}  // namespace qm
