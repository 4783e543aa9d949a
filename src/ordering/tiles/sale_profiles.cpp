/*
 * Supplies the settings under which the shared `sell` runs: `thobj` passes `localSale()` for local
 * tables, and `thobjs` passes `serverSale()` for the database server. An entry built with `is` or
 * `isNot` pairs a mark with a value and is asked of a host later, as `sale.host.has(...)` does,
 * while a plain `true` is fixed. The stages of a sale read the profile through `Sale` and cannot
 * change it.
 */
#include "ordering/order/weighing.h"
#include "ordering/tiles/marks.h"
#include "ordering/tiles/sale.h"

namespace qm::ordering {

const SaleProfile& localSale() {
    // Built on the first call and shared by later ones. `Sale` keeps a reference to the profile,
    // so the profile has to outlive the touch.
    static const SaleProfile profile{
        .mode = Source::Mode::local,
        .compositeCodes = is(marks::compositeCodes, u'1'),
        .pricing = {.rule = marks::salesPriceRule, .tiers = {.highest = 9}, .customerPrices = true},
        .discountGoods = true,
        .accumulation = is(marks::salesAccumulation, u'1'),
        .weighing = scaleIsOn,
        .stockWarning = is(marks::salesStockWarning, u'1'),
        .quantityBreaks = is(marks::salesBreaks, u'1'),
        .followUp = true,
        .assemblies = is(marks::salesAssemblies, u'1') &&
                      Switch([](const Context& context) { return context.get(_xSoftverno) == u"001"; }),
        .componentsFollow = true,
        .promotions = is(marks::salesPromotions, u'1'),
        .addOns = is(marks::salesAddOns, u'1'),
        .presetFirst = isNot(marks::salesPresetFirst, u'0'),
        .floorPrice = true,
        .tax = {.byGoods = is(marks::salesTaxByGoods, u'!'), .ordersRate = is(marks::salesTaxByGoods, u'!')},
        .fallsBackToLastLine = true,
        .output = outputs::thobj(),
        .changeLine = is(marks::salesChangeLine, u'1'),
    };
    return profile;
}

const SaleProfile& serverSale() {
    // With `byTradeDate` set, `runningFor` looks promotions up by the order's `tradedate` instead
    // of today's date.
    static const SaleProfile profile{
        .mode = Source::Mode::server,
        .pricing = {.rule = marks::serverPriceRule, .customerPrices = true},
        .quantityBreaks = is(marks::serverBreaks, u'1'),
        .assemblies = always(),
        .keepsLineAmount = true,
        .promotions = is(marks::serverPromotions, u'1'),
        .addOns = is(marks::serverAddOns, u'1'),
        .presetFirst = isNot(marks::serverPresetFirst, u'0'),
        .byTradeDate = true,
        .tax = {.byGoods = is(marks::serverTaxByGoods, u'!')},
        .taxFailure = u"S 通道無法建立，請重新進入系統。",
        .output = outputs::thobjs(),
        .changeLine = is(marks::serverChangeLine, u'1'),
    };
    return profile;
}

}  // namespace qm::ordering
