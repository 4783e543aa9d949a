/*
 * Maps the names that a program writes after a cursor to the functions that carry them out.
 * ProgramEngine hands out the names in table order and later runs an entry by its index, with the
 * properties numbered on from the last method. A Call brings the cursor, its workspace, the
 * converter and the arguments; an entry without a result returns undefined.
 */
#include "platform/programs/cursor_operations.h"

#include <array>

#include "platform/programs/conversion.h"
#include "platform/programs/script_values.h"

namespace qm {
namespace {

using Call = CursorOperation::Call;

// A QJSValue cannot be built straight from a list, so the names go through toScript.
QJSValue fieldNames(const Call& call) {
    Values names;
    for (const Field& field : call.cursor.fields()) names.emplace_back(field.name);
    return call.values.toScript(Value(names));
}

template <auto action>
QJSValue plain(const Call& call) {
    (call.cursor.*action)();
    return {};
}

template <auto question>
QJSValue answer(const Call& call) {
    // Works for results that QJSValue takes directly, such as bool, int and QString.
    return (call.cursor.*question)();
}

// The comma form runs the action and then yields undefined. An argument left out reaches it as a
// null Value.
const auto methods = std::to_array<CursorOperation>({
    {u"top", plain<&Cursor::top>},
    {u"bottom", plain<&Cursor::bottom>},
    {u"go", [](const Call& c) { return c.cursor.go(c[0].integer()), QJSValue(); }},
    {u"setOrder", [](const Call& c) { return c.cursor.setOrder(c[0].text()), QJSValue(); }},
    {u"seekFrom", [](const Call& c) { return QJSValue(c.cursor.seekFrom(c[0])); }},
    {u"locate", [](const Call& c) { return QJSValue(c.cursor.locate(rowOfPairs(c[0]))); }},
    {u"has", [](const Call& c) { return QJSValue(c.cursor.has(c[0].text())); }},
    {u"row", [](const Call& c) { return c.values.toScript(c.cursor.row()); }},
    {u"count", answer<&Cursor::count>},
    {u"remove", plain<&Cursor::remove>},
    {u"update", [](const Call& c) { return c.cursor.update(), QJSValue(); }},
    {u"revert", [](const Call& c) { return c.cursor.revert(), QJSValue(); }},
    {u"requery", plain<&Cursor::requery>},
    {u"pack", plain<&Cursor::pack>},
    {u"reindex", plain<&Cursor::reindex>},
    {u"zap", plain<&Cursor::zap>},
    {u"select", [](const Call& c) { return c.workspace.select(&c.cursor), QJSValue(); }},
    {u"close", [](const Call& c) { return c.workspace.close(c.cursor.alias()), QJSValue(); }},
});

// With 18 methods before them, alias has the index 18 and bof 20.
const auto properties = std::to_array<CursorOperation>({
    {u"alias", answer<&Cursor::alias>},
    {u"order", answer<&Cursor::order>},
    {u"bof", answer<&Cursor::bof>},
    {u"fields", fieldNames},
});

}  // namespace

std::span<const CursorOperation> cursorMethods() {
    return methods;
}

std::span<const CursorOperation> cursorProperties() {
    return properties;
}

}  // namespace qm
