// `thobjmp` and `thobjmt`: goods that carry member points, and goods sold by the minute. Both take the goods code as
// it stands, refuse goods out of use, and always add a new line.

#include "ordering/tiles/marks.h"
#include "ordering/tiles/tile_touches.h"
#include "platform/values/picture.h"

namespace qm::ordering {
namespace {

const Text outOfUse{u"S 此品項目前停用狀態,請選擇其它品項"};
const Text boughtToday{u"S 此商品今日已購入過!"};

/// The header's rate, and the header keeps no taxable amounts.
const TaxRule memberTax{.ordersRate = always(), .stored = TaxRule::Stored::none};

const Pricing timedPricing{.rule = marks::timedPriceRule, .tiers = {.highest = 5, .higherPaysStandard = true}};

constexpr int minutesInAnHour = 60;

/// Nothing when there is no such goods; ends the touch when it is out of use.
std::optional<Row> goodsInUse(const Order& order, const Source& source, const QString& goodno) {
    std::optional<Row> goods = goodsByCode(source, goodno);
    if (goods && goods->integer(u"stopmark") == 1) {
        order.selectHeader();
        throw TouchEnded(outOfUse);
    }
    return goods;
}

Decimal pointsOf(const FieldReader& goods) {
    const Decimal points = goods.number(u"pointqty");
    switch (goods.integer(u"pointtype")) {
        case 1: return 0;
        case 3: return -points;
        default: return points;
    }
}

/// The once-a-day goods warn when the customer has bought them on the trade date; the sale goes on.
void warnOfRepeat(const Host& host, const Source& source, const FieldReader& goods) {
    if (source.onServer() || goods.integer(u"repeat") != 1) return;
    const Row earlier{{u"ctmno", host.box(members::customer)},
                      {u"tradedate", host.box(u"getkey1.text1")},
                      {u"goodno", goods.text(u"goodno")}};
    if (source.first(tables::savedLines, earlier)) host.say(boughtToday);
}

/// The customer's details for the second screen, from the local table for the order's customer.
Row customerDetails(const Order& order) {
    const Host& host = order.host();
    const Source local(host.context(), Source::Mode::local);
    const std::optional<Row> customer = local.first(tables::customers, {{u"ctmno", order.header().text(u"ctmno")}});
    const auto of = [&](QStringView field) { return customer ? optionalField(*customer, field) : Value(); };
    return {{u"ctmno", host.box(members::customer).text()},
            {u"vipno", of(u"vipno").text()},
            {u"mobtel", of(u"mobtel").text()},
            {u"enddate", of(u"enddate").date()},
            {u"ctmname", of(u"ctmname").text()},
            {u"attention", of(u"attention").text()},
            {u"prepay", of(u"prepay").number().rounded(order.decimals().amount)},
            {u"photopath", of(u"photo01").text()}};
}

/// Appends a line of one unit of the goods at `price`, with `more` beside it, and gives its key.
int appendUnit(const Order& order, const FieldReader& goods, Decimal price, const Row& more) {
    Row line{{u"line_no", order.highestLineNumber() + 1},
             {u"goodno", goods.text(u"goodno")},
             {u"tradeqty", 1},
             {u"saleprice", price},
             {u"saleprice2", price},
             {u"cost", lineCostOf(order.host(), goods, is(marks::memberStandardCost, u'1'))}};
    for (const Row::Cell& cell : more) line.add(cell);
    return order.append(line);
}

/// The sum of each line's quantity times `field`, each product rounded as a quantity.
Decimal perUnitTotal(const Order& order, QStringView field) {
    const int decimals = order.decimals().quantity;
    return order.sum(
        [&](const FieldReader& line) { return (order.quantityOf(line) * line.number(field)).rounded(decimals); });
}

}  // namespace

void sellForPoints(const Host& host, const QString& itemCode) {
    if (isBlank(itemCode)) return;
    const Order order(host);
    const Source source = host.source();
    int key = 0;
    if (const std::optional<Row> goods = goodsInUse(order, source, itemCode)) {
        key = appendUnit(order, *goods, goods->number(u"listprice"),
                         {{u"pointqty", pointsOf(*goods)}, {u"goodno2", goods->text(u"pgoodno")}});
        warnOfRepeat(host, source, *goods);
    } else {
        host.say(unknownGoods);
    }

    showCounts(order, perUnitTotal(order, u"pointqty"));
    const Decimal total = settle(order, source, memberTax, order.amount());
    showTouchedLine(order, source, key, total, outputs::thobjmp());
}

void sellTime(const Host& host, const QString& itemCode) {
    if (isBlank(itemCode)) return;
    const Order order(host);
    const Source source = host.source();
    int key = 0;
    if (std::optional<Row> goods = goodsInUse(order, source, itemCode)) {
        const Customer customer = findCustomer(source, customerCode(host));
        const Decimal price = priceFor(host, source, timedPricing, *goods, customer).value;
        key = appendUnit(order, *goods, price, {{u"tunitqty", goods->number(u"tunitqty")}});
    } else {
        host.say(unknownGoods);
    }

    const Decimal minutes = perUnitTotal(order, u"tunitqty");
    showCounts(order, minutes);
    const Decimal hours = (minutes / minutesInAnHour).rounded(2);
    host.setBox(u"stextbox11", u"("_s + trim(formatNumber(hours, 14, 2)) + u")"_s);
    const Decimal total = settle(order, source, memberTax, order.amount());
    const OutputProfile& output = outputs::thobjmt();
    showTouchedLine(order, source, key, total, output, true,
                    host.has(output.screen.on) ? customerDetails(order) : Row());
}

}  // namespace qm::ordering
