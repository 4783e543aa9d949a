/*
 * Looks up goods and customers and works out the price that a customer pays. The customer's tier
 * and discount are read first, then the control's rule picks a price, and a result of 0 falls back
 * to the goods' `listprice`. Helpers therefore return an empty price to say that they have none.
 * Quantity breaks are worked out separately, on a row that the caller supplies.
 */
#include "ordering/order/goods.h"

#include "platform/values/big5.h"

namespace qm::ordering {
namespace {

constexpr int customerCodeWidth = 10;
constexpr int breakLevels = 10;

// `percent` is the part that is paid: 200 at 90 gives 180. A percent of 0 means that no discount
// is set and counts as 100, which leaves the price as it was and not preset.
Price discounted(Decimal price, Decimal percent, int decimals) {
    const Decimal paid = percent == 0 ? Decimal(100) : percent;
    return {percentOf(price, paid, decimals), paid != 100};
}

Row keyOf(const FieldReader& goods, const Customer& customer) {
    return {{u"goodno", goods.text(u"goodno")}, {u"ctmno", customer.code}};
}

// The end date itself still counts: a price with `edate` 10 June holds on the 10th and is gone on
// the 11th. A row without a valid `edate` does not expire.
Price listedPrice(const Source& source, const Row& key, QDate today) {
    const std::optional<Row> row = source.first(tables::customerPrices, key);
    if (!row || (row->date(u"edate").isValid() && row->date(u"edate") < today)) return {};
    return {row->number(u"saleprice"), true};
}

// The newest saved line by `tradedate` decides, so a customer who never bought the goods gets an
// empty price.
Price lastPrice(const Source& source, const Row& key) {
    const Rows latest =
        source.select(tables::savedLines, {.equal = key, .orderBy = {u"tradedate"_s}, .descending = true, .limit = 1});
    return latest.empty() ? Price() : Price{latest.front().number(u"saleprice"), true};
}

Price priceByRule(const Host& host, const Source& source, const Pricing& pricing, const FieldReader& goods,
                  const Customer& customer) {
    const auto ruleIs = [&](char16_t flag) { return host.context().markIs(pricing.rule, flag); };
    const auto ofTier = [&] { return tierPrice(goods, customer.tier, pricing.tiers); };
    // A tier price of 0 is not marked as preset, because the standard price will take its place.
    if (ruleIs(u'1')) return {ofTier(), customer.tier != 0 && ofTier() != 0};
    if (ruleIs(u'2')) return discounted(ofTier(), goods.number(u"discrate"), host.decimals().price);
    if (ruleIs(u'3')) return discounted(ofTier(), customer.discount, host.decimals().price);
    if (!pricing.customerPrices) return {};
    if (ruleIs(u'4')) return listedPrice(source, keyOf(goods, customer), host.context().today());
    if (ruleIs(u'5')) return lastPrice(source, keyOf(goods, customer));
    return {};
}

}  // namespace

std::optional<Row> goodsByCode(const Source& source, const QString& code) {
    if (isBlank(code)) return std::nullopt;
    return source.first(tables::goods, {{u"goodno", code}});
}

std::optional<Row> goodsByCodeOrBarcode(const Source& source, const QString& code) {
    // A blank would find the first goods that has no bar code.
    if (isBlank(code)) return std::nullopt;
    // The code is tried first, so it wins when the same text is also the bar code of other goods.
    if (auto goods = goodsByCode(source, code)) return goods;
    return source.first(tables::goods, {{u"gbarcode", code}});
}

QString goodsName(const Source& source, const QString& code) {
    if (isBlank(code)) return {};
    return trimRight(source.lookUp(tables::goods, {{u"goodno", code}}, u"goodname").text());
}

Decimal percentOf(Decimal value, Decimal percent, int decimals) {
    return (value * percent / 100).rounded(decimals);
}

QString customerCode(const Host& host) {
    return trim(host.box(members::customer).text());
}

// For local tables the code is cut to the column's width. The cut code stays in the result even
// when no customer is found, so later price lookups use the same key.
Customer findCustomer(const Source& source, const QString& code) {
    Customer customer{source.onServer() ? code : big5::left(code, customerCodeWidth)};
    if (const auto row = source.first(tables::customers, {{u"ctmno", customer.code}})) {
        customer.tier = optionalField(*row, u"outside").integer();
        customer.discount = optionalField(*row, u"discrate").number();
    }
    return customer;
}

// With `highest` at 5, tier 3 reads the third numbered column, tier 0 the plain `listprice`, and
// tier 7 gives 0 unless higher tiers pay the standard price.
Decimal tierPrice(const FieldReader& goods, int tier, const Tiers& tiers) {
    if (tier >= 1 && tier <= tiers.highest) return goods.number(numbered(u"listprice", tier));
    return tier == 0 || tiers.higherPaysStandard ? goods.number(u"listprice") : Decimal();
}

Price priceFor(const Host& host, const Source& source, const Pricing& pricing, const FieldReader& goods,
               const Customer& customer) {
    Price price = priceByRule(host, source, pricing, goods, customer);
    if (price.value == 0) price.value = goods.number(u"listprice");
    return price;
}

// The levels must rise. With limits 10 and 50 at prices 9 and 8, a quantity of 10 pays 9, 11 pays
// 8, and 60 also pays 8, the last price passed. A level whose limit is 0 is skipped and does not
// end the search.
Decimal breakPrice(const FieldReader& breaks, Decimal quantity, Decimal standard) {
    Decimal price = standard;
    for (int level = 1; level <= breakLevels; ++level) {
        const Decimal upTo = breaks.number(numbered(u"maxqty", level));
        if (upTo == 0) continue;
        price = breaks.number(numbered(u"mprice", level));
        if (quantity <= upTo) break;
    }
    return price;
}

}  // namespace qm::ordering
