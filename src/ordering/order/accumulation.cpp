/*
 * Finds the line of an order that a repeated touch may raise, and raises it together with its
 * attached lines. The search leaves its find current in the order's cursor and the addition works
 * on whatever line is current, so nothing may move the cursor between the two.
 */
#include "ordering/order/accumulation.h"

namespace qm::ordering {
namespace {

// Refuses a promoted line that is already used, and also an unused one when a price is asked for.
bool takesMore(const FieldReader& line, const Accumulation& accumulation) {
    if (line.get(u"goodno") != Value(accumulation.goodno)) return false;
    const bool promoted = kindOf(line) == kinds::promoted;
    if (isAttached(line, accumulation.attachWord) || kindOf(line) == kinds::cancelled || (promoted && isUsed(line)))
        return false;
    // A promoted line no longer tells the price that it was entered at.
    return !accumulation.price || (!promoted && line.number(u"saleprice") == *accumulation.price);
}

}  // namespace

bool isAttached(const FieldReader& line, const QString& attachWord) {
    return kindOf(line) == attachWord || kindOf(line) == kinds::attached;
}

std::optional<int> findLineToAddTo(const Order& order, const Accumulation& accumulation) {
    Cursor& lines = order.lines();
    if (!lines.locate([&](const FieldReader& line) { return takesMore(line, accumulation); })) return std::nullopt;
    return lines.integer(u"pkno");
}

void addQuantity(const Order& order, const Accumulation& accumulation, Decimal quantity) {
    const Decimal total = order.lines().number(u"tradeqty") + quantity;
    // The attached quantities are worked out afresh from the new total, not raised by the
    // difference: with `gnote15` at 2 and the line going from 1 to 3, the attached line becomes 6.
    order.lines().set(u"tradeqty", total);
    order.forEachLine([&](Cursor& line) {
        if (isAttached(line, accumulation.attachWord) && line.get(u"prodno") == Value(accumulation.goodno))
            line.set(u"tradeqty", (Decimal::leading(line.text(u"gnote15")) * total).rounded(order.decimals().quantity));
    });
}

}  // namespace qm::ordering
