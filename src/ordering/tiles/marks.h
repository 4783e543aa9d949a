#pragma once

// The settings of the tiles. Unless it says otherwise, a switch is on at '1'.

#include "ordering/order/marks.h"

namespace qm::ordering::marks {

// Both sales tiles
inline constexpr Mark dealerPrices{MarkString::main, 274};  ///< '0': every customer is of tier 0

// The sales tile on local tables
inline constexpr Mark salesPriceRule{MarkString::third, 133};
inline constexpr Mark salesAccumulation{MarkString::ninth, 393};
inline constexpr Mark salesBreaks{MarkString::ninth, 392};
inline constexpr Mark salesStockWarning{MarkString::ninth, 397};
inline constexpr Mark salesAssemblies{MarkString::seventh, 84};
inline constexpr Mark salesPromotions{MarkString::ninth, 299};
inline constexpr Mark salesAddOns{MarkString::ninth, 300};
inline constexpr Mark salesPresetFirst{MarkString::a, 241};     ///< '0': promotions treat no price as preset
inline constexpr Mark salesTaxByGoods{MarkString::fifth, 394};  ///< '!'
inline constexpr Mark salesChangeLine{MarkString::seventh, 255};

/// Where one part of a composite bar code begins, counted from 1, and how long it is.
struct CodePart {
    Mark start;
    Mark length;
};
inline constexpr Mark compositeCodes{MarkString::fifth, 206};
inline constexpr CodePart compositeGoods{{MarkString::fifth, 207, 2}, {MarkString::fifth, 209, 2}};
inline constexpr CodePart compositePrice{{MarkString::fifth, 211, 2}, {MarkString::fifth, 213, 2}};
inline constexpr CodePart compositeRemark{{MarkString::fifth, 215, 2}, {MarkString::fifth, 217, 2}};

// The sales tile on the server
inline constexpr Mark serverPriceRule{MarkString::fourth, 79};
inline constexpr Mark serverBreaks{MarkString::ninth, 338};
inline constexpr Mark serverPromotions{MarkString::a, 111};
inline constexpr Mark serverAddOns{MarkString::a, 112};
inline constexpr Mark serverPresetFirst{MarkString::a, 113};     ///< '0': promotions treat no price as preset
inline constexpr Mark serverTaxByGoods{MarkString::third, 386};  ///< '!'
inline constexpr Mark serverChangeLine{MarkString::fourth, 81};

}  // namespace qm::ordering::marks
