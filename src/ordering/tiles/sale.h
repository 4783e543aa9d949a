#pragma once

// A touch on a sales tile: find the goods, price it, weigh it, enter the line, promotions, totals, customer output.

#include "ordering/order/customer_output.h"
#include "ordering/order/goods.h"
#include "ordering/order/totals.h"

namespace qm::ordering {

/// When it is 1, a touch shows the goods' photo on the host.
inline constexpr QStringView showsPhoto = u"nPshowipicx";

/// Which stages a sales tile takes, and the settings that switch them.
struct SaleProfile {
    Source::Mode mode;

    // The goods and its price
    Switch compositeCodes;
    Pricing pricing;
    bool discountGoods = false;  ///< a negative price in a category "折扣..." stands whatever the rule

    // The line
    Switch accumulation;
    Switch weighing;
    Switch stockWarning;
    Switch quantityBreaks;
    bool followUp = false;
    Switch assemblies;
    bool componentsFollow = false;  ///< they name their product and their quantity per unit
    bool keepsLineAmount = false;   ///< `gamount`, from which the order amount is then added up

    // Promotions
    Switch promotions;
    Switch addOns;
    Switch presetFirst;  ///< a promotion may only lower a customer's own price
    bool floorPrice = false;
    bool byTradeDate = false;  ///< else by the computer's date

    // The end
    TaxRule tax;
    Text taxFailure = noChannel;
    bool fallsBackToLastLine = false;  ///< without a touched line; else an empty one is shown
    const OutputProfile& output;
    Switch changeLine;
};

const SaleProfile& localSale();
const SaleProfile& serverSale();

/// The whole touch. A blank `itemCode` does nothing.
void sell(const Host& host, const SaleProfile& profile, const QString& itemCode);

}  // namespace qm::ordering
