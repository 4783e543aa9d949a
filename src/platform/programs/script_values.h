#pragma once

#include <QJSEngine>
#include <QPointer>

#include <vector>

#include "platform/values/row.h"

namespace qm {

class Cursor;
class Shield;

/// The form or table that a program holds. Throws Error when it has been closed.
QObject& openObject(QObject* object);

/// Carries values into and out of a JavaScript engine.
///
/// The empty date is null there, a date is a Date at local midnight, and bytes are an ArrayBuffer.
class ScriptValues {
public:
    /// `prelude` is what prelude.js gives: it wraps cursors and members. `shield` guards the calls of cursors.
    ScriptValues(QJSEngine& engine, QJSValue prelude, const Shield& shield)
        : engine_(engine),
          prelude_(std::move(prelude)),
          objectPrototype_(engine.globalObject().property(u"Object"_s).property(u"prototype"_s)),
          shield_(shield) {}

    QJSValue toScript(const Value& value) const;
    QJSValue toScript(const Row& row) const;

    /// A plain object gives a list of [name, value] pairs. Throws ValueError for NaN or a function.
    static Value fromScript(const QJSValue& value, int depth = 0);

    /// An object whose members are a row: not a cursor, a form, bytes, an array or a function.
    bool isPlainObject(const QJSValue& value) const;

private:
    QJSValue wrap(QObject* object) const;

    /// The same cursor is the same object every time, whose native methods are looked up only once.
    QJSValue wrap(Cursor& cursor) const;

    QJSEngine& engine_;
    QJSValue prelude_;
    QJSValue objectPrototype_;  ///< what {name: value} is made from
    const Shield& shield_;
    mutable std::vector<std::pair<QPointer<Cursor>, QJSValue>> cursors_;  // the open ones that a program has seen
};

}  // namespace qm
