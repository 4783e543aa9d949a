// Entering a priced goods into the order.

#include "ordering/order/accumulation.h"
#include "ordering/order/weighing.h"
#include "ordering/tiles/sale_stages.h"
#include "platform/values/picture.h"

namespace qm::ordering {
namespace {

constexpr int quantityWidth = 13;

/// One unit, or what the scale says; nothing, after a message, when it says nothing.
std::optional<Weight> quantityOf(const Sale& sale, const Item& item) {
    // The scale is asked only when the profile's switch is on and the goods has `weightmk` 1;
    // everything else sells as one unit.
    if (!sale.host.has(sale.profile.weighing) || item.goods.integer(u"weightmk") != 1) return Weight{1};
    std::optional<Weight> weight = weigh(sale.host, item.goods.number(u"wgw"));
    if (!weight) sale.host.say(zeroWeight);
    return weight;
}

void warnOfStock(const Sale& sale, const Item& item, Decimal sold) {
    if (!sale.host.has(sale.profile.stockWarning)) return;
    // Only warns; the sale goes on. With 10 in stock and 3 sold, 7 are left: a safety stock of 8
    // brings the message, one of 7 does not.
    const Decimal left = item.goods.number(u"quantity") - sold;
    if (left >= item.goods.number(u"safeqty")) return;
    sale.host.say(Text(u"S注意!銷售後庫存量: %1 將小於安全庫存")
                      .arg(trimmedNumber(left, quantityWidth, sale.order.decimals().quantity)));
}

/// Gives the key of the line that the goods has already.
std::optional<int> accumulate(const Sale& sale, const Item& item) {
    if (!sale.host.has(sale.profile.accumulation)) return std::nullopt;
    Accumulation accumulation{item.goodno()};
    // A price read from the code is handed to the search as well, not just the goods number.
    if (item.pricedByCode) accumulation.price = item.price.value;
    const std::optional<int> key = findLineToAddTo(sale.order, accumulation);
    if (!key) return std::nullopt;

    // When the scale gives nothing, the quantity stays as it was, but the key is still returned.
    // Otherwise enterLine() would go on to append a second line and ask the scale again.
    if (const std::optional<Weight> quantity = quantityOf(sale, item))
        addQuantity(sale.order, accumulation, quantity->value);
    // Takes the line's whole quantity, earlier touches included, and reads it from the current
    // line.
    warnOfStock(sale, item, sale.order.lines().number(u"tradeqty"));
    sale.output.rewriteAllRows();
    return key;
}

std::optional<int> appendLine(const Sale& sale, const Item& item) {
    // Weighs before appending, so a failed weighing leaves no line behind.
    const std::optional<Weight> quantity = quantityOf(sale, item);
    if (!quantity) return std::nullopt;
    const int key = sale.append({{u"line_no", sale.order.highestLineNumber() + 1},
                                 {u"goodno", item.goodno()},
                                 {u"tradeqty", quantity->value},
                                 {u"saleprice", item.price.value},
                                 {u"saleprice2", item.price.value},
                                 {u"rem", trimRight(item.remark + u' ' + quantity->text)},
                                 {u"cost", sale.costOf(item.goods)},
                                 {u"stax", item.goods.number(u"stax")}});
    sale.output.appendRow();
    warnOfStock(sale, item, 1);
    return key;
}

/// Tells whether it priced the line.
bool applyBreaks(const Sale& sale, const Item& item, int key) {
    if (!sale.host.has(sale.profile.quantityBreaks)) return false;
    const std::optional<Row> breaks = sale.source.first(tables::quantityBreaks, {{u"goodno", item.goodno()}});
    if (!breaks || !sale.order.goTo(key)) return false;
    // The break is chosen by the line's full quantity after this touch, so adding to a line can
    // move it to another price. reprice() writes to the current line, hence the goTo() above.
    const Decimal quantity = sale.order.lines().number(u"tradeqty");
    sale.reprice(breakPrice(*breaks, quantity, item.goods.number(u"listprice")), {{u"discrate", 100}});
    return true;
}

void appendComponent(const Sale& sale, const Item& product, const Row& component) {
    // A component without a goods record is still entered, at cost 0.
    const std::optional<Row> goods = goodsByCode(sale.source, component.text(u"goodno"));
    const Decimal quantity = component.number(u"bomqty");
    Row line{{u"goodno", component.text(u"goodno")},
             {u"tradeqty", quantity},
             {u"saleprice", 0},
             {u"cost", goods ? sale.costOf(*goods) : 0},
             {u"okind", kinds::attached}};
    if (sale.profile.componentsFollow) {
        line.set(u"prodno", product.goodno());
        line.set(u"gnote15", formatNumber(quantity, quantityWidth, sale.order.decimals().quantity));
    }
    // The key exists only once the line is appended, so `line_no` is filled in afterwards, on the
    // line that is then current.
    const int key = sale.append(line);
    sale.order.lines().set(u"line_no", key);
    sale.output.appendRow({{u"goodname2", trim(product.goods.text(u"goodname"))}});
}

void appendComponents(const Sale& sale, const Item& item) {
    if (!sale.host.has(sale.profile.assemblies) || item.goods.integer(u"cobmk") != 1) return;
    const Row product{{u"prodno", item.goodno()}};
    // The mark on the goods is not enough: without an entry in the assemblies' table no components
    // are added.
    if (!sale.source.first(tables::assemblies, product)) return;
    for (const Row& component : sale.source.rows(tables::components, product, {u"line_no"_s}))
        appendComponent(sale, item, component);
}

}  // namespace

// Adds to an existing line or appends a new one, then applies quantity breaks, the follow-up click
// and the components. Gives nothing when no line was found to add to and the scale had no weight
// for a new one.
std::optional<TouchedLine> enterLine(const Sale& sale, const Item& item) {
    const std::optional<int> existing = accumulate(sale, item);
    // Read now, while the line added to is still current; the steps below move the cursor or
    // change the line.
    const bool wasPromoted = existing && kindOf(sale.order.lines()) == kinds::promoted;
    const std::optional<int> key = existing ? existing : appendLine(sale, item);
    if (!key) return std::nullopt;

    const bool repriced = applyBreaks(sale, item, *key);
    if (sale.profile.followUp && item.goods.integer(u"pgmark") == 1) {
        // The line is made current again before the host's follow-up member is clicked.
        sale.order.goToOrLast(*key);
        sale.host.click(members::followUp);
    }
    // Components come only with a new line; a touch that adds to an existing line does not append
    // them again.
    if (!existing) appendComponents(sale, item);
    // The flag holds only for a line that was already promoted and that no quantity break has just
    // repriced.
    return TouchedLine{*key, wasPromoted && !repriced};
}

}  // namespace qm::ordering
