// From a tile's code to a goods and its price.

#include "core/globals.h"
#include "ordering/order/promotions.h"
#include "ordering/tiles/marks.h"
#include "ordering/tiles/sale_stages.h"
#include "platform/values/big5.h"

namespace qm::ordering {
namespace {

// Ends the touch by throwing TouchEnded when today lies within the goods' stop period. No entry,
// or one whose `gmark` is not 0, lets the sale go on.
void refuseIfStopped(const Sale& sale, const QString& goodno) {
    const std::optional<Row> stop = sale.source.first(tables::stoppedGoods, {{u"goodno", goodno}});
    if (!stop || stop->integer(u"gmark") != 0) return;
    const Context& context = sale.host.context();
    const QDate first = stop->date(u"besdate");
    const QDate last = stop->date(u"eesdate");
    if (!isWithin(context.get(_xToday), first, last)) return;
    sale.order.selectHeader();
    throw TouchEnded(Text(u"S 此商品目前於%1~%2停賣狀態,請選擇其它商品")
                         .arg(formatDate(first, context.dateFormat()), formatDate(last, context.dateFormat())));
}

QString partOf(const QString& code, const marks::CodePart& part, const Context& context) {
    const int start = context.markNumber(part.start);
    // The setting counts from 1 and big5::mid from 0: start 3 with length 5 reads 5 from offset 2.
    // A start below 1 gives a blank part, and a negative length counts as 0.
    return start < 1 ? QString() : big5::mid(code, start - 1, std::max(context.markNumber(part.length), 0));
}

std::optional<Item> resolve(const Sale& sale, const QString& code) {
    Item item;
    if (sale.host.has(sale.profile.compositeCodes)) {
        const auto part = [&](const marks::CodePart& where) { return partOf(code, where, sale.host.context()); };
        item.remark = part(marks::compositeRemark);
        // When the goods part matches nothing, the whole code is tried below as an ordinary code
        // or barcode.
        if (const auto goods = goodsByCodeOrBarcode(sale.source, part(marks::compositeGoods)))
            return Item{*goods, {Decimal::leading(part(marks::compositePrice))}, true, item.remark};
    }
    const std::optional<Row> goods = goodsByCodeOrBarcode(sale.source, code);
    if (!goods) return std::nullopt;
    item.goods = *goods;
    return item;
}

// The first case that applies wins: the price within the code, then discount goods, then the
// profile's pricing rule. A code price of 0 means the list price.
Price priceOf(const Sale& sale, const Item& item, const Customer& customer) {
    const Decimal standard = item.goods.number(u"listprice");
    if (item.pricedByCode) return {item.price.value == 0 ? standard : item.price.value};
    if (sale.profile.discountGoods && standard < 0 && item.goods.text(u"kindno").startsWith(u"折扣")) return {standard};
    return priceFor(sale.host, sale.source, sale.profile.pricing, item.goods, customer);
}

}  // namespace

std::optional<Item> findItem(const Sale& sale, const QString& itemCode) {
    refuseIfStopped(sale, itemCode);
    Customer customer = findCustomer(sale.source, customerCode(sale.host));
    // Must come before priceOf(), which prices by the customer's tier.
    if (sale.host.context().markIs(marks::dealerPrices, u'0')) customer.tier = 0;

    std::optional<Item> item = resolve(sale, itemCode);
    if (!item) return std::nullopt;
    // Stops are looked up by `goodno`, so a barcode or composite code can pass the first check;
    // the goods it leads to is checked here.
    if (item->goodno() != itemCode) refuseIfStopped(sale, item->goodno());
    item->price = priceOf(sale, *item, customer);
    return item;
}

void showPhoto(const Host& host, const FieldReader& goods) {
    const Value* wanted = host.context().variables().find(showsPhoto);
    // A missing variable, or any value but 1, leaves the host's picture untouched.
    if (!wanted || *wanted != Value(1)) return;
    const QString path = trim(goods.text(u"photopath"));
    const bool exists = !path.isEmpty() && host.context().paths().find(path);
    // The stand-by picture replaces the previous goods' photo when the path is blank or not found.
    writeProperty(host.member(members::photo), u"picture", exists ? path : u"emplogo.bmp"_s);
}

}  // namespace qm::ordering
