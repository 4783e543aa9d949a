#pragma once

#include <QJSValue>

#include <span>

#include "platform/data/workspace.h"

namespace qm {

class ScriptValues;

/// One of the rarer things that a program can do with a cursor.
struct CursorOperation {
    struct Call {
        Cursor& cursor;
        Workspace& workspace;
        const ScriptValues& values;
        std::span<const Value> arguments;

        /// Null when it was left out.
        Value operator[](size_t index) const { return index < arguments.size() ? arguments[index] : Value(); }
    };

    QStringView name;
    QJSValue (*run)(const Call& call);
};

/// Those written as `goods.top()`, and those written as `goods.alias`, but for the calls that a loop makes, which
/// ScriptCursor answers.
std::span<const CursorOperation> cursorMethods();
std::span<const CursorOperation> cursorProperties();

}  // namespace qm
