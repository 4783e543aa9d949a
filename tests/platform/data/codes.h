#pragma once

#include "platform/values/row.h"

namespace qm {

/// The field `code` of all the rows, run together.
inline QString codesOf(const Rows& rows) {
    QString codes;
    for (const Row& row : rows) codes += row.text(u"code");
    return codes;
}

}  // namespace qm
