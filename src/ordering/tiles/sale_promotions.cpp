// The promotions of the touched goods.

#include "ordering/order/promotions.h"
#include "ordering/tiles/sale_stages.h"

namespace qm::ordering {
namespace {

/// `failureTag` tells the two tables apart in the message of a failed read.
std::optional<Row> runningFor(const Sale& sale, const Item& item, const Table& table, const Text& failureTag) {
    const QDate date = sale.profile.byTradeDate ? sale.order.header().date(u"tradedate") : sale.host.context().today();
    return runningPromotion(sale.host, sale.source.failingWith(noChannel + failureTag), table,
                            {{u"goodno", item.goodno()}}, date);
}

/// `price`, or the goods' lowest selling price when that is higher.
Decimal floored(const Sale& sale, const Item& item, Decimal price) {
    return sale.profile.floorPrice ? std::max(price, item.goods.number(u"limitprice")) : price;
}

// Works on the current line: with a `limitprice` of 60, a price of 50 becomes 60, while 70 stays
// and is not written again.
void raiseToFloor(const Sale& sale, const Item& item) {
    const Decimal price = sale.order.lines().number(u"saleprice2");
    if (const Decimal lowest = floored(sale, item, price); lowest != price) sale.reprice(lowest);
}

// A price that is not preset gives way to the promotion's, whatever the floor. A preset one gives
// way only to a lower offer that the floor allows. Preset 100 and offer 80: a floor of 70 gives 80
// as promoted; a floor of 90 gives 90 without the promoted kind. An offer of 120 leaves 100.
void applyPrice(const Sale& sale, const Item& item, const TouchedLine& line, const Row& promotion, bool preset) {
    // A line promoted by an earlier touch already holds the reduced price, so the promotion is
    // reckoned from the item's own price and not applied on top of itself.
    const Decimal first = line.keepsPromotedPrice ? item.price.value : sale.order.lines().number(u"saleprice2");
    const std::optional<Decimal> offered = promotionPrice(promotion, first, sale.order.decimals().price);
    if (!offered) return;
    if (!preset || (*offered < first && floored(sale, item, *offered) == *offered))
        sale.reprice(*offered, {{u"okind", kinds::promoted}});
    else
        sale.reprice(floored(sale, item, std::min(first, *offered)));
}

/// False when it refuses the sale.
bool applyTimedPromotion(const Sale& sale, const Item& item, const TouchedLine& line, bool preset) {
    const std::optional<Row> promotion = runningFor(sale, item, tables::goodsPromotions, u"prom1");
    if (!promotion) {
        if (preset) raiseToFloor(sale, item);
        return true;
    }
    // `refuses` is the one verdict that stops the sale; the price changes only on `applies`.
    const DayVerdict verdict = verdictOn(sale.host.context().today(), *promotion, {.refusal = true}, sale.source);
    if (verdict == DayVerdict::applies) applyPrice(sale, item, line, *promotion, preset);
    return verdict != DayVerdict::refuses;
}

AddOnOffer offerOf(const Sale& sale, const Item& item, const Row& promotion) {
    const QString goodno = promotion.text(u"goodno2");
    const auto ofAddOn = [&](QStringView field) {
        return sale.source.lookUp(tables::goods, {{u"goodno", goodno}}, field);
    };
    return {.earnedBy = item.goods.text(u"goodname"),
            .goodno = goodno,
            .name = ofAddOn(u"goodname").text(),
            .cost = ofAddOn(u"cost").number(),
            .listPrice = ofAddOn(u"listprice").number()};
}

// The new line takes its number from the last one, so the cursor must go to the bottom first:
// after `line_no` 3 comes 4. It carries the used mark from the start.
void appendAddOn(const Sale& sale, const AddOnOffer& offer, Decimal quantity, Decimal price) {
    Cursor& lines = sale.order.lines();
    lines.bottom();
    sale.append({{u"line_no", lines.number(u"line_no") + 1},
                 {u"goodno", offer.goodno},
                 {u"tradeqty", quantity},
                 {u"saleprice", price},
                 {u"saleprice2", price},
                 {u"cost", offer.cost},
                 {u"okind", kinds::promoted},
                 {u"gnote15", usedMark}});
    sale.output.appendRow();
}

void applyAddOn(const Sale& sale, const Item& item) {
    const std::optional<Row> promotion = runningFor(sale, item, tables::goodsAddOns, u"prom2");
    if (!promotion || verdictOn(sale.host.context().today(), *promotion, {}, sale.source) != DayVerdict::applies)
        return;

    // One condition serves both the counting and the marking, so the lines that earned the offer
    // are the ones marked as used.
    const Condition isOfGoods = [&](const FieldReader& line) { return line.get(u"goodno") == Value(item.goodno()); };
    const AddOnOffer offer = offerOf(sale, item, *promotion);
    const auto taken = offerAddOn(sale.host, offer, *promotion, qualifyingQuantity(sale.order, isOfGoods));
    // An offer that is not taken leaves the lines unmarked.
    if (!taken) return;
    markUsed(sale.order, isOfGoods);
    appendAddOn(sale, offer, *taken, offerPrice(*promotion, offer.listPrice, sale.order.decimals().price));
}

}  // namespace

// Expects the touched line to be entered already and makes it current, because the pricing steps
// below work on the order's current line.
bool promote(const Sale& sale, const Item& item, const TouchedLine& line) {
    // The host's follow-up may have removed the line.
    if (!sale.order.goTo(line.key)) return true;
    const bool preset = item.price.preset && sale.host.has(sale.profile.presetFirst);
    const bool addOns = sale.host.has(sale.profile.addOns);

    if (sale.host.has(sale.profile.promotions)) {
        if (!applyTimedPromotion(sale, item, line, preset)) return false;
    } else if (preset && !addOns) {
        raiseToFloor(sale, item);
    }
    // The touched line is rewritten while it is still current; `applyAddOn` may append another
    // line and move the cursor to the bottom.
    sale.output.rewriteRow();
    // A preset price earns no add-on.
    if (addOns && !preset) applyAddOn(sale, item);
    return true;
}

}  // namespace qm::ordering
