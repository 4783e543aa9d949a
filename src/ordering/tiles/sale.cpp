#include "ordering/order/marks.h"
#include "ordering/tiles/sale_stages.h"
#include "ordering/tiles/tile_touches.h"

namespace qm::ordering {
namespace {

void updateLineAmount(const Sale& sale) {
    if (sale.profile.keepsLineAmount) sale.order.lines().set(u"gamount", sale.order.amountOf(sale.order.lines()));
}

const Text onlyAtPromotionTimes{u"S 此商品為限時促銷"};
const Text amountTooLarge{u"S 訂單金額過大,無法記錄,此商品未加入",
                          u"S The order's amount would be too large to record; the item is not added"};

Decimal orderAmount(const Sale& sale) {
    const Order& order = sale.order;
    if (!sale.profile.keepsLineAmount) return order.amount();
    return order.sum([&](const FieldReader& line) { return line.number(u"gamount").rounded(order.decimals().amount); });
}

/// Whether the header's amount field can take the order's amount, which the taxable amounts never exceed.
bool headerHoldsAmount(const Sale& sale) {
    const Cursor& header = sale.order.header();
    if (!header.has(u"taxamount")) return true;
    try {
        header.field(u"taxamount").fit(orderAmount(sale));
        return true;
    } catch (const ValueError&) {
        return false;
    }
}

/// Puts the lines back as they were, and takes those that left the order off the customer's screen. Gives the key
/// of the line to show: the touched one when it stays, else the last.
int takeBack(const Sale& sale, const Snapshot& before, int touched = 0) {
    const std::set<int> removed = before.restore();
    sale.output.rewriteAllRows();
    sale.output.dropRows(removed);
    if (sale.order.goTo(touched)) return touched;
    sale.order.lines().bottom();
    return sale.order.lines().eof() ? 0 : sale.order.lines().integer(u"pkno");
}

/// Gives the key of the touched line, or 0. A refused item leaves the order as it was.
int enterAndPromote(const Sale& sale, const Item& item) {
    const Snapshot before(sale.order);
    std::optional<TouchedLine> line;
    bool promoted = true;
    try {
        line = enterLine(sale, item);
        promoted = !line || promote(sale, item, *line);
    } catch (const ValueError&) {
        takeBack(sale, before);  // a figure that its field cannot take
        throw;
    }
    if (!line) return 0;
    if (!promoted) {
        sale.host.say(onlyAtPromotionTimes);
        return takeBack(sale, before, line->key);
    }
    if (!headerHoldsAmount(sale)) {
        sale.host.say(amountTooLarge);
        return takeBack(sale, before, line->key);
    }
    return line->key;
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
