#pragma once

// The mark store as programs read it. C++ code names its positions and asks the Context.

#include <array>

#include "core/context.h"

namespace qm {

inline constexpr int markStringLength = 500;

/// The strings that always have their full length, in the order of their numbers.
inline constexpr std::array numberedMarkStrings{
    MarkString::main,  MarkString::second,  MarkString::third,  MarkString::fourth, MarkString::fifth,
    MarkString::sixth, MarkString::seventh, MarkString::eighth, MarkString::ninth,  MarkString::zero};
inline constexpr std::array letteredMarkStrings{MarkString::a, MarkString::b, MarkString::c, MarkString::d,
                                                MarkString::e, MarkString::f, MarkString::g, MarkString::h,
                                                MarkString::i, MarkString::j};

/// A run of `_xSysmark`; shorter, or empty, when the string ends before it.
QString getmark(const Context& context, int position, int length);

/// A run of `_xSysmark2`.
QString get2mark(const Context& context, int position, int length);

/// A run of the string whose name ends in `letter`; a blank one names `_xSysmark`. Throws for an unknown letter.
QString getNmark(const Context& context, const QString& letter, int position, int length);

/// Gives the strings their length, and zeros to those that are empty. Follows every restore of the settings.
void normaliseMarks(Context& context);

/// Makes the snapshots of `chksysMark` all zeros.
void clearMarkSnapshots(Context& context);

/// "INIT" takes a snapshot of the numbered strings; "COMP" gives the report of what has changed since.
QString chksysMark(Context& context, const QString& action);

/// Whether rights are in force and the function at that menu cell (counted from 1) is barred.
bool isgetright(const Context& context, int column, int row);

/// The value at a dotted path of the active form; false when there is no such form or the path leads nowhere.
Value isSenabled(const QString& path);

}  // namespace qm
