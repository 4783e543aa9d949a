#pragma once

#include <QJSValue>

#include <span>

#include "platform/data/workspace.h"

namespace qm {

class ScriptValues;

/// One thing that a program can do with a cursor.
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

/// `append(row)`, for a row that arrives as a Row.
void appendRow(Cursor& cursor, const Row& row);

/// Those written as `goods.skip()`, and those written as `goods.eof`.
std::span<const CursorOperation> cursorMethods();
std::span<const CursorOperation> cursorProperties();

}  // namespace qm
