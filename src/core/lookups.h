#pragma once

// From a code to a name, or to any other field. None of these changes the selected work area.

#include "core/context.h"

namespace qm {

// ---- In local tables

/// The `result` field of the first record of the open table `alias` that holds all of `keys`; without one, the empty
/// value of its type. Key and result fields may be expressions. The table stays on that record, or at its end.
Value lookUpField(Context& context, const QString& alias, const Row& keys, const QString& result);

Value getfldname(Context& context, const Value& key, const QString& alias, const QString& keyField,
                 const QString& result);
Value get2fldname(Context& context, const Value& key1, const Value& key2, const QString& alias,
                  const QString& keyField1, const QString& keyField2, const QString& result);
Value get3fldname(Context& context, const Value& key1, const Value& key2, const Value& key3, const QString& alias,
                  const QString& keyField1, const QString& keyField2, const QString& keyField3, const QString& result);

/// `result` (fields joined by '+') of at most `mostRows` rows whose key field begins with `key`, each followed by ','
/// unless `mostRows` is 1. `type` "D" is for dates; "N" gives the number of the last of those rows instead.
Value getbfldname(Context& context, const QString& key, const QString& table, const QString& keyField,
                  const QString& result, const QString& type, int mostRows);

// ---- On the database server

/// The `result` field of the first row of `table` that holds all of `keys`; without one, or for null, the empty value
/// of its type, which for a text is one blank. `selectList` must hold `result`.
///
/// While the server does not answer it tries again, until the settings' limit or the Tab key, and then gives one blank.
Value lookUpOnServer(Context& context, const QString& table, const Row& keys, const QString& selectList,
                     const QString& result);

Value getsqlname(Context& context, const Value& key, const QString& table, const QString& keyField,
                 const QString& selectList, const QString& result);
Value get2sqlname(Context& context, const Value& key1, const Value& key2, const QString& table,
                  const QString& keyField1, const QString& keyField2, const QString& selectList, const QString& result);
Value get3sqlname(Context& context, const Value& key1, const Value& key2, const Value& key3, const QString& table,
                  const QString& keyField1, const QString& keyField2, const QString& keyField3,
                  const QString& selectList, const QString& result);

/// The trimmed text with its lines joined.
QString getmemotrim(const QString& text);

void addLookups(Context& context);

}  // namespace qm
