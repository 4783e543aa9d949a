#include "ordering/order/marks.h"
#include "ordering/tiles/sale_stages.h"
#include "ordering/tiles/tile_touches.h"

namespace qm::ordering {
namespace {

void updateLineAmount(const Sale& sale) {
    if (sale.profile.keepsLineAmount) sale.order.lines().set(u"gamount", sale.order.amountOf(sale.order.lines()));
}

/// Gives the key of the touched line, or 0.
int enterAndPromote(const Sale& sale, const Item& item) {
    const auto before = sale.host.has(sale.profile.promotions) ? std::optional(Snapshot(sale.order)) : std::nullopt;
    const std::optional<TouchedLine> line = enterLine(sale, item);
    if (!line) return 0;
    if (!promote(sale, item, *line)) {
        sale.host.say(u"S 此商品為限時促銷");
        before->restore();
        sale.output.rewriteAllRows();
    }
    return line->key;
}

Decimal orderAmount(const Sale& sale) {
    const Order& order = sale.order;
    if (!sale.profile.keepsLineAmount) return order.amount();
    return order.sum([&](const FieldReader& line) { return line.number(u"gamount").rounded(order.decimals().amount); });
}

void finish(const Sale& sale, int touchedKey) {
    const Order& order = sale.order;
    showCounts(order, totalQuantity(order));
    const Decimal total =
        settle(order, sale.source.failingWith(sale.profile.taxFailure), sale.profile.tax, orderAmount(sale));

    order.goToOrLast(touchedKey);
    sale.host.refreshGrid();
    if (!sale.profile.fallsBackToLastLine) order.goTo(touchedKey);
    showCurrentLine(order, goodsName(sale.source, order.lines().text(u"goodno")));
    sale.output.show(total);
    order.goToOrLast(touchedKey);
    if (sale.host.has(sale.profile.changeLine)) sale.host.click(members::changeLine);
}

}  // namespace

Decimal Sale::costOf(const FieldReader& goods) const {
    return ordering::costOf(goods, host.context().markIs(marks::lineCost, u'0'));
}

int Sale::append(const Row& values) const {
    const int key = order.append(values);
    updateLineAmount(*this);
    return key;
}

void Sale::reprice(Decimal price, Row more) const {
    more.set(u"saleprice", price);
    more.set(u"saleprice2", price);
    order.lines().set(more);
    updateLineAmount(*this);
}

void sell(const Host& host, const SaleProfile& profile, const QString& itemCode) {
    if (isBlank(itemCode)) return;
    const Sale sale(host, profile);
    int touchedKey = 0;
    if (const std::optional<Item> item = findItem(sale, itemCode)) {
        showPhoto(host, item->goods);
        touchedKey = enterAndPromote(sale, *item);
    } else {
        host.say(unknownGoods);
    }
    finish(sale, touchedKey);
}

}  // namespace qm::ordering
