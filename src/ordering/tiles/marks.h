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

// The sales tile with currencies and tax types. Its taxable amount goes by the goods' flags at '!'.
inline constexpr Mark currencies{MarkString::second, 340};
inline constexpr Mark currencyConversion{MarkString::second, 344};
inline constexpr Mark currencyTaxByGoods{MarkString::second, 339};

// The tile for process items
inline constexpr Mark processPriceRule{MarkString::sixth, 352};
inline constexpr Mark processAccumulation{MarkString::sixth, 333};
inline constexpr Mark processTaxByGoods{MarkString::sixth, 351};
inline constexpr Mark processChangeLine{MarkString::sixth, 377};
inline constexpr Mark processFormForKeys{MarkString::seventh, 26};  ///< '0': `prbom1`, else `prbom1k`

// The rental tile
inline constexpr Mark rentalTierPrices{MarkString::main, 336};  ///< '0': the standard price for everyone
inline constexpr Mark rentalChangeLine{MarkString::sixth, 264};

// The weigh-and-label tile's scale
inline constexpr Mark labelScaleOn{MarkString::second, 1};
inline constexpr Mark labelScalePort{MarkString::second, 2, 2};
inline constexpr Mark labelScaleTries{MarkString::zero, 5, 2};

// The member-points and timed-goods tiles
inline constexpr Mark memberStandardCost{MarkString::second, 267};
inline constexpr Mark memberTitleSize{MarkString::third, 91, 2};  ///< of the label above the tiles; 0 for 12
inline constexpr Mark timedPriceRule{MarkString::fourth, 385};

// The selection basket
inline constexpr Mark rightsControl{MarkString::main, 40};  ///< '0': none

// The photo sales tiles
inline constexpr Mark photoPriceRule{MarkString::sixth, 32};
inline constexpr Mark photoStandardCost{MarkString::sixth, 40};
inline constexpr Mark photoAccumulation{MarkString::sixth, 34};
inline constexpr Mark photoTaxByGoods{MarkString::sixth, 41};
inline constexpr Mark photoChangeLine{MarkString::sixth, 33};
inline constexpr Mark photoAlsoChangeLine{MarkString::zero, 181};  ///< `thobjps` only
inline constexpr Mark photoUnitsLocally{MarkString::seventh, 66};
inline constexpr Mark photoUnitsOnServer{MarkString::sixth, 348};
inline constexpr Mark photoCommissions{MarkString::fifth, 293};  ///< with the next: by goods
inline constexpr Mark photoCommissionsByGoods{MarkString::fifth, 400};
inline constexpr Mark serverCommissions{MarkString::fifth, 324};  ///< `thobjps` on the server, with the next
inline constexpr Mark serverCommissionsByGoods{MarkString::fifth, 325};
inline constexpr Mark photoWeighedElsewhere{MarkString::zero, 183};  ///< '0': the tile weighs
inline constexpr Mark photoAssemblyForm{MarkString::main, 399};      ///< '!': `bomadd` enters assembly goods
inline constexpr Mark ticketSales{MarkString::fifth, 123};

}  // namespace qm::ordering::marks
