/*
 * Turns an order's lines into the figures shown in the host's boxes. The path runs through
 * `settle`: the order amount is written first, then a taxable base is formed from that amount or
 * from the flags of each line's goods, the header takes the base, and `taxOn` works the tax out of
 * it. The total is the amount plus that tax.
 */
#include "ordering/order/totals.h"

#include "ordering/order/goods.h"
#include "platform/values/big5.h"

namespace qm::ordering {
namespace {

constexpr Decimal standardRate = 5;
constexpr int nameBoxWidth = 12;

struct TaxBase {
    Decimal taxable;
    Decimal zeroRated;
};

// Goods that are not found count as having all flags 0, so their line is fully taxable. The `stax`
// deduction needs a flag of 1, which only goods that were found can give, so `goods` is never
// empty there.
TaxBase baseByGoods(const Order& order, const Source& source) {
    TaxBase base;
    order.forEachLine([&](const Cursor& line) {
        const std::optional<Row> goods = goodsByCode(source, line.text(u"goodno"));
        const auto flag = [&](QStringView field) { return goods ? goods->integer(field) : 0; };
        if (flag(u"notaxmk") == 0) base.taxable += order.amountOf(line);
        if (flag(u"staxmk") == 1 && flag(u"shmark") == 0)
            base.taxable -= (order.quantityOf(line) * goods->number(u"stax")).rounded(order.decimals().amount);
        if (flag(u"zmark") == 1) base.zeroRated += order.amountOf(line);
    });
    return base;
}

// Checks the invoice kind first: under another kind the tax box is read back as it stands, even
// when a receipt is missing. Otherwise, with 1000 taxable, 200 of it zero-rated and a rate of 5,
// the tax is 5 percent of 800, which is 40.
Decimal taxOn(const TaxBase& base, const Order& order, const TaxRule& rule) {
    const Host& host = order.host();
    if (trim(host.box(members::invoiceKind).toString()) != host.context().tr(rule.invoiceKind))
        return Decimal::leading(host.box(members::tax).toString());
    if (rule.needsTaxReceipt && order.header().integer(u"recptype") != 1) return 0;
    const Decimal rate = host.has(rule.ordersRate) ? order.header().number(u"taxrate") : standardRate;
    return percentOf(base.taxable - base.zeroRated, rate, order.decimals().amount);
}

}  // namespace

void showCounts(const Order& order, Decimal quantity) {
    order.host().setBox(members::lineCount, order.lines().count());
    order.host().setBox(members::quantity, quantity.rounded(order.decimals().quantity));
}

Decimal totalQuantity(const Order& order, const Condition& counts) {
    return order.sum([&](const FieldReader& line) { return order.quantityOf(line); }, counts);
}

Decimal settle(const Order& order, const Source& source, const TaxRule& rule, Decimal amount) {
    const Host& host = order.host();
    host.setBox(members::amount, amount);

    // Without the goods' flags the whole amount is taxable and no goods are read.
    const TaxBase base = host.has(rule.byGoods) ? baseByGoods(order, source) : TaxBase{amount};
    if (rule.stored != TaxRule::Stored::none) order.header().set(u"taxamount", base.taxable);
    if (rule.stored == TaxRule::Stored::both) order.header().set(u"taxamount0", base.zeroRated);

    // Must come before the tax box is written, since the tax may be taken from that box.
    const Decimal tax = taxOn(base, order, rule);
    if (rule.writesTaxBox) host.setBox(members::tax, tax);
    host.setBox(members::total, amount + tax);
    return amount + tax;
}

void showCurrentLine(const Order& order, const QString& name) {
    const Host& host = order.host();
    host.setBox(members::lineName, big5::left(name, nameBoxWidth));
    host.setBox(members::lineNumber, order.lines().number(u"line_no"));
    host.setBox(members::lineQuantity, order.quantityOf(order.lines()));
}

}  // namespace qm::ordering
