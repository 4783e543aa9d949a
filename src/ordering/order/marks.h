#pragma once

// The settings that several kinds of ordering controls read. Those of one kind are named in its own folder.
// No settings screen offers them; a few share their position with a label setting of another meaning.

#include "core/marks.h"
#include "core/settings_marks.h"

namespace qm::ordering::marks {

using qm::marks::english;

/// Which of the goods' costs a line carries; each control says which flag means the standard cost.
inline constexpr Mark lineCost = qm::marks::touchLayout;

// The scale
using qm::marks::scaleConnected;
using qm::marks::scalePort;
using qm::marks::scaleRetries;
inline constexpr Mark scaleSource{MarkString::zero, 173};     ///< '0': the serial port
inline constexpr Mark scaleGivesText{MarkString::zero, 184};  ///< '1': with the catties and taels

// Customer output: what an escape-sequence display shows, '0' the line and anything else the total
inline constexpr Mark escapeShows{MarkString::zero, 171};
inline constexpr Mark currencyEscapeShows{MarkString::main, 345};
inline constexpr Mark memberEscapeShows{MarkString::fourth, 322};

// Customer output of the sales tile and of the restaurant's goods button
inline constexpr Mark customerOutput{MarkString::third, 91};      ///< '1' the pole display, '2' the second screen
inline constexpr Mark salesSecondScreen{MarkString::sixth, 208};  ///< '0' off
inline constexpr Mark salesScreenRows{MarkString::sixth, 308};    ///< '1'
inline constexpr Mark salesPoleMode{MarkString::sixth, 380};
inline constexpr Mark salesPoleType{MarkString::sixth, 381};
inline constexpr Mark salesPoleWidth{MarkString::sixth, 382, 2};
inline constexpr Mark restaurantPoleMode{MarkString::seventh, 367};
inline constexpr Mark restaurantScreenRows{MarkString::eighth, 390};  ///< '1'
inline constexpr Mark restaurantPoleType{MarkString::eighth, 396};
inline constexpr Mark restaurantPoleWidth{MarkString::eighth, 397, 2};

// Customer output of the other controls. Each ...Pole and ...SecondScreen is on at '1'; a ...ScreenKind must be '0'.
inline constexpr Mark serverPole{MarkString::fourth, 80};
inline constexpr Mark serverPoleMode{MarkString::sixth, 376};
inline constexpr Mark serverPoleType{MarkString::sixth, 377};
inline constexpr Mark serverPoleWidth{MarkString::sixth, 378, 2};
inline constexpr Mark processPole{MarkString::sixth, 64};
inline constexpr Mark processPoleType{MarkString::sixth, 67};
inline constexpr Mark rentalPole{MarkString::sixth, 80};
inline constexpr Mark rentalPoleType{MarkString::sixth, 83};
inline constexpr Mark currencyPole{MarkString::main, 341};
inline constexpr Mark currencyPoleType{MarkString::main, 344};
inline constexpr Mark counterPole{MarkString::main, 300};  ///< the photo tiles and the quick series
inline constexpr Mark counterPoleType{MarkString::main, 387};
inline constexpr Mark photoSecondScreen{MarkString::sixth, 84};
inline constexpr Mark photoScreenKind{MarkString::sixth, 85};
inline constexpr Mark quickSecondScreen{MarkString::main, 199};
inline constexpr Mark quickScreenKind{MarkString::main, 200};
inline constexpr Mark memberPole{MarkString::fourth, 67};  ///< the points tile and the timed-goods tile
inline constexpr Mark memberPoleType{MarkString::fourth, 70};
inline constexpr Mark timedSecondScreen{MarkString::fifth, 178};
inline constexpr Mark timedScreenKind{MarkString::fifth, 179};

}  // namespace qm::ordering::marks
