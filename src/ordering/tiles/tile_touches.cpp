/*
 * Holds the steps that touches of different tiles share: showing the touched line to the cashier
 * and the customer, and finding the word and the cost for a line.
 */
#include "ordering/tiles/tile_touches.h"

namespace qm::ordering {

void showTouchedLine(const Order& order, const Source& source, int key, Decimal total, const OutputProfile& output,
                     bool inBoxes, const Row& more) {
    order.goToOrLast(key);
    order.host().refreshGrid();
    if (inBoxes) showCurrentLine(order, goodsName(source, order.lines().text(u"goodno")));
    CustomerOutput(order, source, output).show(total, more);
    // The calls above are handed the same order and its cursor, so the line is made current once
    // more for the caller.
    order.goToOrLast(key);
}

QString attachWord(const Context& context) {
    return context.tr({kinds::attached, u"Attach"});
}

Decimal lineCostOf(const Host& host, const FieldReader& goods, const Switch& standard) {
    return costOf(goods, host.has(standard));
}

}  // namespace qm::ordering
