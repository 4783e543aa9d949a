// `thobjtax`: a sale that may be priced in a foreign currency as well, and taxed only on a tax receipt.

#include "core/formats.h"
#include "ordering/tiles/marks.h"
#include "ordering/tiles/tile_touches.h"

namespace qm::ordering {
namespace {

/// The decimals of foreign prices and amounts, which the host declares.
inline constexpr Variable<QString> cOpridec{u"cOpridec"};
inline constexpr Variable<QString> cOamodec{u"cOamodec"};

constexpr int foreignAmountWidth = 14;

// `stored` keeps its default, so the header gets both `taxamount` and `taxamount0`. The rate is
// always the header's `taxrate`.
const TaxRule currencyTax{.invoiceKind = u"應稅",
                          .byGoods = is(marks::currencyTaxByGoods, u'!'),
                          .ordersRate = always(),
                          .needsTaxReceipt = true};

// Text that is not a whole number gives 0 decimals.
int digitOf(const Context& context, const Variable<QString>& decimals) {
    return context.get(decimals).toInt();
}

QString currencyOf(const Order& order) {
    const QString code = trim(order.header().text(u"curtype"));
    return code.isEmpty() ? u"NTD"_s : code;
}

// A rate of 0, as when none was entered, counts as 1, so that `appendLine` can divide by it.
Decimal rateOf(const Order& order) {
    const Decimal rate = order.header().number(u"exrate");
    return rate == 0 ? Decimal(1) : rate;
}

// Adds a line of quantity 1 at the list price, numbered one above the highest in use, and returns
// what `append` gives for it. With conversion on, a price of 100 at a rate of 30 and 2 decimals
// gives an `oprice` of 3.33; with it off, the price is taken over unchanged.
int appendLine(const Order& order, const FieldReader& goods) {
    const Host& host = order.host();
    const Decimal price = goods.number(u"listprice");
    Row line{{u"line_no", order.highestLineNumber() + 1},
             {u"goodno", goods.text(u"goodno")},
             {u"tradeqty", 1},
             {u"saleprice", price},
             {u"amount", price},
             {u"stax", goods.number(u"stax")}};
    if (host.context().markIs(marks::currencies, u'1')) {
        const bool converts = host.context().markIs(marks::currencyConversion, u'1');
        const Decimal foreign = converts ? (price / rateOf(order)).rounded(digitOf(host.context(), cOpridec)) : price;
        line.set(u"oprice", foreign);
        line.set(u"oamount", foreign);
    }
    return order.append(line);
}

// Each line is rounded before it is added, so the sum agrees with the lines as rounded. Two lines
// of 3 at 1.112 with 2 decimals give 3.34 each and 6.68 together, where rounding only the sum
// would give 6.67.
void showForeignAmount(const Order& order) {
    const Host& host = order.host();
    if (!host.context().markIs(marks::currencies, u'1')) return;
    const int decimals = digitOf(host.context(), cOamodec);
    const Decimal foreign = order.sum(
        [&](const FieldReader& line) { return (line.number(u"tradeqty") * line.number(u"oprice")).rounded(decimals); });
    host.setBox(u"getkey8.text1", foreign);
    host.setBox(u"stextbox2", currencyOf(order) + u"$ "_s + trim(getcomma(foreign, foreignAmountWidth, decimals)));
}

}  // namespace

// A blank code only selects the header and leaves the figures alone. An unknown code adds no line
// and shows a message, but the totals are still worked out anew and `key` stays 0.
void sellInCurrency(const Host& host, const QString& itemCode) {
    const Order order(host);
    if (isBlank(itemCode)) return order.selectHeader();
    const Source source = host.source();
    int key = 0;
    if (const std::optional<Row> goods = goodsByCodeOrBarcode(source, itemCode))
        key = appendLine(order, *goods);
    else
        host.say(unknownGoods);

    const Decimal amount = order.amount();
    host.setBox(members::amount, amount);
    showForeignAmount(order);
    // Runs after the line is appended, so the tax covers it, and before `showTouchedLine`, which
    // is handed the total.
    const Decimal total = settle(order, source, currencyTax, amount);
    showTouchedLine(order, source, key, total, outputs::thobjtax(), false);
}

}  // namespace qm::ordering
