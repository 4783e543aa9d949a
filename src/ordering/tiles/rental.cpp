// `thobjr`: a rental line on the host's rental order, on local tables.

#include "ordering/tiles/marks.h"
#include "ordering/tiles/tile_touches.h"

namespace qm::ordering {
namespace {

/// Always 5 percent, and the taxable amount is the whole amount.
const TaxRule rentalTax{.stored = TaxRule::Stored::taxable};

/// A tier without a price column pays the standard price; one whose column holds 0 rents for nothing.
Decimal rentalPrice(const Host& host, const FieldReader& goods, const Customer& customer) {
    if (host.context().markIs(marks::rentalTierPrices, u'0')) return goods.number(u"listprice");
    return tierPrice(goods, customer.tier, {.highest = 5, .higherPaysStandard = true});
}

}  // namespace

void rentOut(const Host& host, const QString& itemCode) {
    const Order order(host, rentalOrder);
    if (isBlank(itemCode)) return order.selectHeader();
    const Source source(host.context(), Source::Mode::local);
    const Customer customer = findCustomer(source, customerCode(host));

    int key = 0;
    if (const std::optional<Row> goods = goodsByCodeOrBarcode(source, itemCode)) {
        const Decimal price = rentalPrice(host, *goods, customer);
        key = order.append({{u"line_no", order.highestLineNumber() + 1},
                            {u"goodno", goods->text(u"goodno")},
                            {u"rentqty", 1},
                            {u"tradeqty", 1},
                            {u"saleprice", price},
                            {u"unitp", goods->text(u"unitp")}});
    } else {
        host.say(unknownGoods);
    }

    showCounts(order, totalQuantity(order));
    const Decimal total = settle(order, source, rentalTax, order.amount());
    showTouchedLine(order, source, key, total, outputs::thobjr());
    if (host.context().markIs(marks::rentalChangeLine, u'1')) host.click(members::changeLine);
}

}  // namespace qm::ordering
