#pragma once

// The order's figures in the host's boxes. They are worked out anew from all lines after every touch.

#include "ordering/order/order.h"

namespace qm::ordering {

/// The invoice kind that carries tax, for the controls that know its English name.
inline const Text triplicateInvoice{u"三聯", u"Plus_tax"};

/// How a control works out the tax.
struct TaxRule {
    /// Which of `taxamount` and `taxamount0` the header gets.
    enum class Stored { none, taxable, both };

    Text invoiceKind = u"三聯";  ///< under any other the tax stays as its box holds it
    Switch byGoods;              ///< the goods' tax flags make the taxable amount, not the order amount alone
    Switch ordersRate;           ///< the header's `taxrate`, not 5 percent
    Stored stored = Stored::both;
    bool needsTaxReceipt = false;  ///< no tax unless the header's `recptype` is 1
    bool writesTaxBox = true;
};

/// Writes the number of lines, and `quantity` rounded.
void showCounts(const Order& order, Decimal quantity);

/// The quantity of the lines that fit, not yet rounded.
Decimal totalQuantity(const Order& order, const Condition& counts = {});

/// Writes the order amount, then the header's taxable amounts, the tax and the total, and gives that total.
/// When the goods' flags cannot be read, only the amount has been written.
Decimal settle(const Order& order, const Source& source, const TaxRule& rule, Decimal amount);

/// Writes the current line's number and quantity, and the beginning of `name`.
void showCurrentLine(const Order& order, const QString& name);

}  // namespace qm::ordering
