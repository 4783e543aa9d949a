#include "core/lookups.h"

#include <algorithm>

#include "core/marks.h"
#include "core/server_procedures.h"
#include "platform/values/big5.h"

namespace qm {
namespace {

/// What a look-up gives for nothing; `otherwise` stands for a text and for any unusual type.
Value emptyResult(Value::Type type, const QString& otherwise) {
    const bool keepsType = type == Value::Type::number || type == Value::Type::date || type == Value::Type::logical;
    return keepsType ? Value::emptyOf(type) : otherwise;
}

Value withoutPadding(const Value& value) {
    return value.isText() ? trimRight(value.text()) : value;
}

bool locateKeys(const Workspace& workspace, Cursor& table, const Row& keys) {
    if (std::ranges::all_of(keys, [&](const Row::Cell& key) { return table.has(key.name); })) return table.locate(keys);
    std::vector<std::pair<Expression, Value>> tests;
    for (const auto& [source, value] : keys) tests.emplace_back(Expression(source), value);
    return table.locate([&](const FieldReader& record) {
        return std::ranges::all_of(
            tests, [&](const auto& test) { return workspace.evaluate(test.first, &record) == test.second; });
    });
}

/// Why a try on the server gave nothing, numbered as the status window shows it.
enum class Trouble { noSuchField = 1, noResultSet, refused };

std::variant<Value, Trouble> askServer(Context& context, const QString& select, const Values& keys,
                                       const QString& result) {
    ServerAnswer answer;
    if (!attemptOnServer([&] { answer = serverOf(context).run(select, keys); })) return Trouble::refused;
    if (answer.fields.empty()) return Trouble::noResultSet;
    const auto column = indexOf(answer.fields, result);
    if (!column) return Trouble::noSuchField;
    const Value found = answer.rows.empty() ? Value() : answer.rows.front().get(result);
    return found.isNull() ? emptyResult(answer.fields[*column].valueType(), u" "_s) : found;
}

}  // namespace

Value lookUpField(Context& context, const QString& alias, const Row& keys, const QString& result) {
    Workspace& workspace = context.workspace();
    Cursor& table = workspace[alias];
    const bool found = locateKeys(workspace, table, keys);
    if (table.has(result)) return found ? table.get(result) : emptyResult(table.field(result).valueType(), {});
    const Value computed = workspace.evaluate(Expression(result), &table);
    return found ? withoutPadding(computed) : emptyResult(computed.type(), {});
}

Value getfldname(Context& context, const Value& key, const QString& alias, const QString& keyField,
                 const QString& result) {
    return lookUpField(context, alias, {{keyField, key}}, result);
}

Value get2fldname(Context& context, const Value& key1, const Value& key2, const QString& alias,
                  const QString& keyField1, const QString& keyField2, const QString& result) {
    return lookUpField(context, alias, {{keyField1, key1}, {keyField2, key2}}, result);
}

Value get3fldname(Context& context, const Value& key1, const Value& key2, const Value& key3, const QString& alias,
                  const QString& keyField1, const QString& keyField2, const QString& keyField3, const QString& result) {
    return lookUpField(context, alias, {{keyField1, key1}, {keyField2, key2}, {keyField3, key3}}, result);
}

Value getbfldname(Context& context, const QString& key, const QString& table, const QString& keyField,
                  const QString& result, const QString& type, int mostRows) {
    if (isBlank(key) || mostRows < 1) return QString();
    const auto beginsWithKey = [&](const FieldReader& row) {
        return big5::padRight(row.text(keyField), big5::width(key)) == key;
    };
    Workspace& workspace = context.workspace();
    const auto rows = workspace.cursor({.from = table, .where = beginsWithKey, .limit = mostRows});
    const Expression expression(result);

    Value gathered = QString();
    rows->forEach([&] {
        const Value value = withoutPadding(workspace.evaluate(expression, rows.get()));
        if (type == u"N") {
            gathered = value.number();
            return;
        }
        const QString text = type == u"D" ? formatDate(value.date(), context.dateFormat()) : value.text();
        gathered = gathered.text() + text + (mostRows > 1 ? u","_s : QString());
    });
    return gathered;
}

Value lookUpOnServer(Context& context, const QString& table, const Row& keys, const QString& selectList,
                     const QString& result) {
    if (keys.isEmpty() || keys.begin()->value.isNull()) return u" ";
    Values parameters;
    const QString select = u"select %1 from %2 where %3"_s.arg(selectList, table, conditionFor(keys, parameters));

    const int limit = context.markNumber(marks::lookupTries);
    for (qint64 tries = 0; limit <= 0 || tries < limit; ++tries) {
        const auto outcome = askServer(context, select, parameters, result);
        if (const Value* value = std::get_if<Value>(&outcome)) return *value;
        const Text status(u"遠端存取中.........#%1", u"Remote Access.........#%1");
        context.messages().showStatus(context.tr(status.arg(static_cast<int>(std::get<Trouble>(outcome)))));
        if (context.messages().takeKey() == Qt::Key_Tab) break;
    }
    return u" ";
}

Value getsqlname(Context& context, const Value& key, const QString& table, const QString& keyField,
                 const QString& selectList, const QString& result) {
    return lookUpOnServer(context, table, {{keyField, key}}, selectList, result);
}

Value get2sqlname(Context& context, const Value& key1, const Value& key2, const QString& table,
                  const QString& keyField1, const QString& keyField2, const QString& selectList,
                  const QString& result) {
    const auto asKey = [](const Value& key) { return key.isNumber() ? key.number().rounded(4) : key; };
    return lookUpOnServer(context, table, {{keyField1, asKey(key1)}, {keyField2, asKey(key2)}}, selectList, result);
}

Value get3sqlname(Context& context, const Value& key1, const Value& key2, const Value& key3, const QString& table,
                  const QString& keyField1, const QString& keyField2, const QString& keyField3,
                  const QString& selectList, const QString& result) {
    return lookUpOnServer(context, table, {{keyField1, key1}, {keyField2, key2}, {keyField3, key3}}, selectList,
                          result);
}

QString getmemotrim(const QString& text) {
    return trim(text).remove(u'\r').remove(u'\n');
}

void addLookups(Context& context) {
    context.addProcedure(u"getfldname", getfldname);
    context.addProcedure(u"get2fldname", get2fldname);
    context.addProcedure(u"get3fldname", get3fldname);
    context.addProcedure(u"getbfldname", getbfldname);
    context.addProcedure(u"getsqlname", getsqlname);
    context.addProcedure(u"get2sqlname", get2sqlname);
    context.addProcedure(u"get3sqlname", get3sqlname);
    context.addProcedure(u"getmemotrim", getmemotrim);
}

}  // namespace qm
