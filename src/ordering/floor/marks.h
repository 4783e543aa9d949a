#pragma once

// The settings of the floor plan's table buttons. No settings screen offers them.

#include "ordering/order/marks.h"

namespace qm::ordering::marks {

inline constexpr Mark stationIsComputer{MarkString::zero, 96};       ///< '!': a station is named by its computer
inline constexpr Mark noOccupancyCheck{MarkString::zero, 186};       ///< '!': the area-row button lets two stations in
inline constexpr Mark unpaidSurcharge{MarkString::seventh, 258, 5};  ///< percent added to the amount shown; 0 none
inline constexpr Mark takerForm{MarkString::seventh, 323};           ///< '0': `class2`, else `class3`
inline constexpr Mark amountAfterDiners{MarkString::seventh, 340};   ///< '1'
inline constexpr Mark splitTablesInFull{MarkString::seventh, 350};   ///< '0': split tables show number and time alone
inline constexpr Mark firstWarning{MarkString::eighth, 358, 2};      ///< percent of the dining time; 0 means 80
inline constexpr Mark secondWarning{MarkString::eighth, 360, 2};     ///< percent of the dining time; 0 means none
inline constexpr Mark takerAsked{MarkString::eighth, 369};           ///< '0': asked by a form, else the user's own

}  // namespace qm::ordering::marks
