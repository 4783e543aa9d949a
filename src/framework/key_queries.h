#pragma once

// Finding the first, last, previous and next key of a table, for screens whose master view holds one record.
// Each gives nothing when no row qualifies, and moves no cursor. A query that the server refuses throws ServerError.

#include "core/context.h"

namespace qm {

/// The keys that a query chooses from. The names and `where` come from a screen's design, never from the user.
struct KeySource {
    QString table;
    QString field;
    bool onServer = false;  ///< on the connection `_xConnectionid`
    QString where = {};     ///< empty, or a condition with its leading "where"

    /// Keeps to the company `_xStitleno` on the server while `_xCpymk` is 1, and to the data groups in `_xDtglist`
    /// in a local table while `_xDtgmark` is 1.
    bool ownRowsOnly = true;
};

std::optional<Value> lowestKey(Context& context, const KeySource& source);
std::optional<Value> highestKey(Context& context, const KeySource& source);
std::optional<Value> keyBefore(Context& context, const KeySource& source, const Value& key);
std::optional<Value> keyAfter(Context& context, const KeySource& source, const Value& key);

/// What `msgbox` says when such a query is refused, and when it finds no key.
inline const Text keyQueryRefused{u"W通道無法建立,請重新進入",
                                  u"WThe connection can not be established, please re-enter"};
inline const Text noKeyFound{u"W檔內無任何資料", u"WFile without any data"};

}  // namespace qm
