#pragma once

#include <QJSEngine>

#include "platform/values/row.h"

namespace qm {

/// Carries values into and out of a JavaScript engine.
///
/// The empty date is null there, a date is a Date at local midnight, and bytes are an ArrayBuffer.
class ScriptValues {
public:
    /// `prelude` is what prelude.js gives: it wraps cursors and members.
    ScriptValues(QJSEngine& engine, QJSValue prelude) : engine_(engine), prelude_(std::move(prelude)) {}

    QJSValue toScript(const Value& value) const;
    QJSValue toScript(const Row& row) const;

    /// A plain object gives a list of [name, value] pairs. Throws ValueError for NaN or a function.
    static Value fromScript(const QJSValue& value, int depth = 0);

private:
    QJSValue wrap(QObject* object) const;

    QJSEngine& engine_;
    QJSValue prelude_;
};

}  // namespace qm
