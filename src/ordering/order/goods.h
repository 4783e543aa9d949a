#pragma once

// Finding the goods that a control stands for, and its price for the order's customer.

#include "ordering/order/host.h"

namespace qm::ordering {

inline const Text noSuchGoods{u"S 無此貨品,請重新輸入", u"S The absence of such goods, please re-enter"};

std::optional<Row> goodsByCode(const Source& source, const QString& code);

/// The goods with that code or, when there is none, with that bar code.
std::optional<Row> goodsByCodeOrBarcode(const Source& source, const QString& code);

/// Empty when there is no such goods.
QString goodsName(const Source& source, const QString& code);

inline Decimal costOf(const FieldReader& goods, bool standardCost) {
    return goods.number(standardCost ? u"scost" : u"cost");
}

/// `percent` of `value`, rounded.
Decimal percentOf(Decimal value, Decimal percent, int decimals);

/// The terms on which a customer buys. One who is not found has none.
struct Customer {
    QString code;
    int tier = 0;      ///< the dealer tier, which chooses one of the goods' price columns; 0 for none
    Decimal discount;  ///< the percent that is paid; 0 for none
};

/// The code entered on the host's screen.
QString customerCode(const Host& host);
Customer findCustomer(const Source& source, const QString& code);

/// The dealer tiers that a control has price columns for.
struct Tiers {
    int highest = 5;
    bool higherPaysStandard = false;  ///< else a higher tier has a price of 0
};

Decimal tierPrice(const FieldReader& goods, int tier, const Tiers& tiers);

/// How a control prices goods. The flag at `rule` chooses: '1' the tier's price, '2' that less the goods' discount,
/// '3' less the customer's, '4' the customer's price list, '5' the customer's last price, else the standard price.
struct Pricing {
    Mark rule;
    Tiers tiers;
    bool customerPrices = false;  ///< whether '4' and '5' are known
};

struct Price {
    Decimal value;
    bool preset = false;  ///< it is the customer's own, so a promotion may only lower it
};

/// A rule that gives 0 gives way to the standard price.
Price priceFor(const Host& host, const Source& source, const Pricing& pricing, const FieldReader& goods,
               const Customer& customer);

/// The price for `quantity` by the ten levels of `breaks`: that of the first level that reaches it, else of the last
/// one that it passes, else `standard`.
Decimal breakPrice(const FieldReader& breaks, Decimal quantity, Decimal standard);

}  // namespace qm::ordering
