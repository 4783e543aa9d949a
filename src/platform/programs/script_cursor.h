#pragma once

#include <QJSValue>
#include <QObject>
#include <QPointer>
#include <QVariant>

#include "platform/data/cursor.h"

namespace qm {

class ScriptValues;
class Shield;

/// The native half of a program's table, view or list: the calls that a loop over it makes.
///
/// Each cursor that a program sees has one, whose methods the program calls with nothing in between: no handle to
/// convert, no list of arguments, no operation to find. The rarer operations go through ProgramEngine::onCursor.
/// Failures are thrown into the program.
class ScriptCursor : public QObject {
    Q_OBJECT

public:
    ScriptCursor(Cursor& cursor, const ScriptValues& values, const Shield& shield);

    Q_INVOKABLE bool seek(const QJSValue& key);
    /// Text, a number or a logical as itself, which the engine takes more cheaply than a QJSValue made of it;
    /// anything else in a QJSValue.
    Q_INVOKABLE QVariant get(const QString& field);
    /// `set("unit", "kg")` or `set({unit: "kg"})`.
    Q_INVOKABLE void set(const QJSValue& field, const QJSValue& value = {});
    /// One row when `rows` is left out.
    Q_INVOKABLE void skip(const QJSValue& rows = {});
    Q_INVOKABLE void append(const QJSValue& row = {});
    Q_INVOKABLE bool eof();
    Q_INVOKABLE int recno();

private:
    /// Throws Error when it has been closed.
    Cursor& cursor() const;

    QPointer<Cursor> cursor_;
    const ScriptValues& values_;
    const Shield& shield_;
};

}  // namespace qm
