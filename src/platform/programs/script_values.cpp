/*
 * Converts values between the host and the JavaScript engine, descending into lists and objects by
 * recursion. Plain data is converted by value, but forms and cursors cross as handles: `wrap` has
 * the prelude build an object around the native one, and `fromScript` gets the native one back
 * through `__object`. Wrapped cursors are remembered, so a cursor seen twice gives the same script
 * object.
 */
#include "platform/programs/script_values.h"

#include <QJSValueIterator>
#include <QVariant>

#include <cmath>

#include "platform/data/cursor.h"
#include "platform/programs/script_cursor.h"
#include "platform/values/error.h"

namespace qm {
namespace {

// Top-level values have depth 0 and each array or object adds one, so a structure containing
// itself ends in a ValueError at depth 17 instead of exhausting the stack.
constexpr int maxDepth = 16;  // an object may contain itself

Value fromNumber(double number) {
    const bool isSmallWhole = std::abs(number) < 1e15 && number == std::trunc(number);
    return isSmallWhole ? Decimal(static_cast<qint64>(number)) : Decimal::fromDouble(number);
}

// An invalid Date becomes the empty date. A time of exactly midnight gives a plain date, so a date
// sent out by `toScript` comes back as a date, and so does a date and time that falls on midnight.
Value fromMoment(const QDateTime& moment) {
    if (!moment.isValid()) return QDate();
    return moment.time() == QTime(0, 0) ? Value(moment.date()) : Value(moment);
}

Value fromArray(const QJSValue& array, int depth) {
    Values items(array.property(u"length"_s).toUInt());
    for (quint32 i = 0; i < items.size(); ++i) items[i] = ScriptValues::fromScript(array.property(i), depth + 1);
    return Value(std::move(items));
}

Value fromObject(const QJSValue& object, int depth) {
    // The handle must be looked for before the members are listed, or a wrapped form or cursor
    // would be taken apart into pairs.
    if (const QJSValue handle = object.property(u"__object"_s); !handle.isUndefined()) return handle.toQObject();
    if (object.hasProperty(u"byteLength"_s)) return object.toVariant().toByteArray();
    Values pairs;
    for (QJSValueIterator entry(object); entry.next();)
        pairs.emplace_back(Values{entry.name(), ScriptValues::fromScript(entry.value(), depth + 1)});
    return Value(std::move(pairs));
}

}  // namespace

// A QPointer such as the one in ScriptCursor turns null when its object is destroyed, which is how
// a closed table is noticed here.
QObject& openObject(QObject* object) {
    if (!object) throw Error({u"表單或資料表已經關閉", u"The form or table has been closed"});
    return *object;
}

QJSValue ScriptValues::wrap(QObject* object) const {
    if (!object) return QJSValue::NullValue;
    if (auto* cursor = dynamic_cast<Cursor*>(object)) return wrap(*cursor);
    // Without this, newQObject would let the garbage collector delete a parentless object that the
    // host still uses.
    QJSEngine::setObjectOwnership(object, QJSEngine::CppOwnership);
    return prelude_.property(u"member"_s).call({engine_.newQObject(object)});
}

QJSValue ScriptValues::wrap(Cursor& cursor) const {
    // Dropping the entries of destroyed cursors also releases their script objects, which the
    // engine can then collect once the program lets go of them.
    std::erase_if(cursors_, [](const auto& known) { return !known.first; });
    for (const auto& [known, wrapped] : cursors_)
        if (known == &cursor) return wrapped;
    QJSEngine::setObjectOwnership(&cursor, QJSEngine::CppOwnership);
    // The engine owns the native half: it goes with the last reference to the cursor's object.
    const QJSValue calls = engine_.newQObject(new ScriptCursor(cursor, *this, shield_));
    QJSValue wrapped = prelude_.property(u"cursor"_s).call({engine_.newQObject(&cursor), calls});
    cursors_.emplace_back(&cursor, wrapped);
    return wrapped;
}

bool ScriptValues::isPlainObject(const QJSValue& value) const {
    if (!value.isObject() || value.isQObject()) return false;
    // What a program writes as {name: value} is told by its prototype alone, which costs a quarter of looking for
    // the members that mark a cursor or bytes. A form's members come through a proxy of another prototype.
    if (value.prototype().strictlyEquals(objectPrototype_)) return true;
    // Reached by objects with another prototype, such as those from Object.create(null) or a class
    // of the program.
    return !value.isArray() && !value.isCallable() && !value.isDate() && value.property(u"__object"_s).isUndefined() &&
           !value.hasProperty(u"byteLength"_s);
}

QJSValue ScriptValues::toScript(const Value& value) const {
    switch (value.type()) {
        case Value::Type::logical: return value.logical();
        case Value::Type::number: return value.number().toDouble();
        case Value::Type::text: return value.text();
        case Value::Type::date:
        case Value::Type::dateTime:
            return value.isEmpty() ? QJSValue::NullValue : engine_.toScriptValue(value.dateTime());
        case Value::Type::bytes: {
            QByteArray bytes = value.bytes();
            bytes.reserve(1);  // an ArrayBuffer over no storage counts as detached, and throws when touched
            return engine_.toScriptValue(bytes);
        }
        case Value::Type::object: return wrap(value.object());
        case Value::Type::null: return QJSValue::NullValue;
        // Leaves the switch for the loop below, which converts the items one by one, nested lists
        // included.
        case Value::Type::list: break;
    }
    QJSValue array = engine_.newArray();
    quint32 index = 0;
    for (const Value& item : value.list()) array.setProperty(index++, toScript(item));
    return array;
}

QJSValue ScriptValues::toScript(const Row& row) const {
    QJSValue object = engine_.newObject();
    for (const auto& [name, value] : row) object.setProperty(name, toScript(value));
    return object;
}

// The order of the tests matters: dates and native objects must be recognised before the general
// object case, which would otherwise read them member by member.
Value ScriptValues::fromScript(const QJSValue& value, int depth) {
    if (value.isString()) return value.toString();
    if (value.isNumber()) return fromNumber(value.toNumber());
    if (value.isBool()) return value.toBool();
    if (value.isNull() || value.isUndefined()) return {};
    if (value.isDate()) return fromMoment(value.toDateTime());
    if (value.isQObject()) return value.toQObject();
    // A callable passes only when it carries `__object`; `fromObject` then returns its handle.
    if (depth > maxDepth || (value.isCallable() && value.property(u"__object"_s).isUndefined()))
        throw ValueError({u"這個值只能在程式內使用", u"This value can be used only inside the program"});
    return value.isArray() ? fromArray(value, depth) : fromObject(value, depth);
}

}  // namespace qm
