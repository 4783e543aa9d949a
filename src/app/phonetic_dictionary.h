#pragma once

#include "platform/desktop/operating_system.h"
#include "platform/values/row.h"

namespace qm {

/// The Zhuyin input method of the m17n database. It is read at set-up and is no part of this project.
inline QString zhuyinInputMethod() {
    return desktop::systemDataFile(u"m17n/zh-zhuyin.mim"_s);
}

/// The rows of `WORDSET` for an input method's text: one for each reading of each character that Big5 has, with the
/// symbols of the reading in `s1` to `s4`. The first tone has no symbol.
Rows phoneticEntries(const QString& inputMethod);

}  // namespace qm
