// The photo sales tiles' touch: find the goods and its packing unit, price it, weigh it, enter or add to its line,
// ask a ticket's head count, then totals, tax and customer output.

#include "ordering/tiles/photo_sale.h"

#include "ordering/order/accumulation.h"
#include "ordering/order/promotions.h"
#include "ordering/order/weighing.h"
#include "ordering/order/work_table.h"
#include "ordering/tiles/marks.h"
#include "ordering/tiles/tile_touches.h"

namespace qm::ordering {
namespace {

constexpr int commissionRates = 5;

const Pricing photoPricing{.rule = marks::photoPriceRule, .tiers = {.highest = 5}};
const TaxRule photoTax{.invoiceKind = triplicateInvoice, .byGoods = is(marks::photoTaxByGoods, u'1')};

/// The values of one touch, which the host's forms `lookpgood`, `bomadd` and `peopleadd` see and may change.
struct Working {
    QString goodno;
    Decimal price;
    Decimal cost;
    Decimal stax;
    Decimal quantity;
    Decimal highestLineNumber;
    int keyBefore = 0;
    int key = 0;
    std::array<Decimal, commissionRates> rates{};
    QString scaleText;
    Decimal headCount;

    void variables(auto bind) {
        bind(u"lcNgoodno", goodno);
        bind(u"lnPrice", price);
        bind(u"lnCost", cost);
        bind(u"lnStax", stax);
        bind(u"nRetqty", quantity);
        bind(u"nMax", highestLineNumber);
        bind(u"lnImaxno", keyBefore);
        bind(u"lnPkno", key);
        bind(u"lnGDrate1", rates[0]);
        bind(u"lnGDrate2", rates[1]);
        bind(u"lnGDrate3", rates[2]);
        bind(u"lnGDrate4", rates[3]);
        bind(u"lnGDrate5", rates[4]);
        bind(u"cOvalue", scaleText);
        bind(u"lnPeopkeqty", headCount);
    }
};

struct PhotoSale {
    const Host& host;
    const PhotoProfile& profile;
    const Source source;
    const Order order;
    Working working;

    bool has(const ByMode& setting) const { return host.has(source.onServer() ? setting.server : setting.local); }
};

/// The goods and its packing units, for the host's form `lookpgood` to choose from; gives the code chosen.
QString chooseUnit(PhotoSale& sale, const QString& goodno) {
    const Source source =
        (sale.profile.unitsFromLocalTable ? sale.source.local() : sale.source).failingWith(noChannel + u"002");
    const std::optional<Row> goods = goodsByCode(source, goodno);
    Rows units = source.rows(tables::goods, {{u"pgoodno", goodno}});
    if (goods) units.insert(units.begin(), *goods);
    std::ranges::stable_sort(units, {}, [](const Row& unit) { return unit.text(u"goodno"); });
    for (Row& unit : units) {
        unit.set(u"ounit", goods ? goods->text(u"unit") : QString());
        if (unit.number(u"pqty") == 0) unit.set(u"pqty", 1);
    }
    if (units.size() < 2) return goodno;

    Fields fields;
    const Fields all = source.fields(tables::goods);
    for (const QStringView name : {u"goodno", u"goodname", u"unit", u"pgoodno", u"pqty"})
        for (const Field& field : all)
            if (sameName(field.name, name)) fields.push_back(field);
    for (const Field& field : all)
        if (sameName(field.name, u"unit")) {
            Field unitOfGoods = field;
            unitOfGoods.name = u"ounit"_s;
            fields.push_back(unitOfGoods);
        }
    const WorkTable table(sale.host.context(), fields, units);
    return trim(sale.host.ask(u"lookpgood", sale.working, {2, 2, goodno}).text());
}

bool weighs(const PhotoSale& sale, const FieldReader& goods) {
    if (sale.profile.obeysNoWeighing && sale.host.property(u"pnoweight").logical()) return false;
    return sale.host.has(sale.profile.weighing) && goods.integer(u"weightmk") == 1;
}

/// One, or the weight; nothing after a message when the scale gives none.
std::optional<Decimal> quantityOf(PhotoSale& sale, const FieldReader& goods) {
    if (!weighs(sale, goods)) return Decimal(1);
    const Scale scale{.textForm = sale.has(sale.profile.textReading) ? always() : Switch()};
    const std::optional<Weight> weight = weigh(sale.host, goods.number(u"gw"), scale);
    if (!weight) {
        sale.host.say(zeroWeight);
        return std::nullopt;
    }
    sale.working.scaleText = weight->text;
    return weight->value;
}

Decimal unitFactorOf(const FieldReader& goods) {
    const Decimal factor = goods.number(u"pqty");
    return factor == 0 ? Decimal(1) : factor;
}

Decimal priceOf(const PhotoSale& sale, const FieldReader& goods, const Customer& customer) {
    const Decimal price = priceFor(sale.host, sale.source, photoPricing, goods, customer).value;
    if (!sale.profile.datedPromotion || sale.source.onServer()) return price;
    const bool running = goods.date(u"epdate").isValid() &&
                         isWithin(sale.host.context().today(), goods.date(u"bpdate"), goods.date(u"epdate"));
    return running && goods.number(u"promprice") != 0 ? goods.number(u"promprice") : price;
}

/// Gives the key of the line added to; nothing when the goods has no line to add to.
std::optional<int> accumulate(PhotoSale& sale, const FieldReader& goods) {
    if (!sale.host.context().markIs(marks::photoAccumulation, u'1')) return std::nullopt;
    const Accumulation accumulation{goods.text(u"goodno"), attachWord(sale.host.context())};
    const std::optional<int> key = findLineToAddTo(sale.order, accumulation);
    if (!key) return std::nullopt;
    const std::optional<Decimal> quantity = quantityOf(sale, goods);
    if (!quantity) return key;

    Cursor& line = sale.order.lines();
    // What a new line is given, a line added to keeps in step.
    Row kept;
    if (sale.profile.unitFactor) kept.set(u"wtradeqty", line.number(u"wtradeqty") + *quantity * unitFactorOf(goods));
    addQuantity(sale.order, accumulation, *quantity);
    if (sale.has(sale.profile.lineAmount)) kept.set(u"gamount", sale.order.amountOf(line));
    if (!kept.isEmpty()) line.set(kept);
    return key;
}

/// Gives the new key; nothing when the scale gave no weight.
std::optional<int> appendLine(PhotoSale& sale, const FieldReader& goods) {
    const std::optional<Decimal> quantity = quantityOf(sale, goods);
    if (!quantity) return std::nullopt;
    Working& working = sale.working;
    working.quantity = *quantity;

    const bool assembled = !sale.source.onServer() && goods.integer(u"bommark") == 1 &&
                           sale.host.context().markIs(marks::photoAssemblyForm, u'!');
    if (assembled) {
        // The host's form enters the lines of a custom assembly itself, under the key taken for it.
        working.key = sale.order.takeLineKey();
        sale.host.ask(u"bomadd", working);
        return working.key;
    }
    Row line{{u"line_no", working.highestLineNumber + 1},
             {u"goodno", working.goodno},
             {u"tradeqty", working.quantity},
             {u"saleprice", working.price},
             {u"saleprice2", working.price},
             {u"rem", working.scaleText},
             {u"cost", working.cost},
             {u"stax", working.stax}};
    if (sale.profile.unitFactor) {
        line.set(u"goodno2", goods.text(u"pgoodno"));
        line.set(u"wtradeqty", working.quantity * unitFactorOf(goods));
    }
    if (sale.has(sale.profile.lineAmount)) line.set(u"gamount", working.quantity * working.price);
    if (sale.has(sale.profile.commissions))
        for (int rate = 1; rate <= commissionRates; ++rate) line.set(numbered(u"rate", rate), working.rates[rate - 1]);
    return working.key = sale.order.append(line);
}

/// Asks a ticket's head count on every touch, also one whose weighing gave nothing. The count goes into the goods' line
/// with `key`, the one written or added to; 0 when there is none.
void askHeadCount(PhotoSale& sale, const FieldReader& goods, int key) {
    if (!sale.source.onServer() || !sale.host.context().markIs(marks::ticketSales, u'1')) return;
    if (sale.source.lookUp(tables::goods, {{u"goodno", goods.text(u"goodno")}}, u"peoplemk").integer() != 1) return;
    sale.working.headCount = 0;
    sale.host.ask(u"peopleadd", sale.working, {0, 0, 0});
    Cursor& line = sale.order.lines();
    if (sale.order.goTo(key) && line.get(u"goodno") == goods.get(u"goodno"))
        line.set(u"peopleqty", sale.working.headCount);
}

/// Gives the touched key: that of the line written or added to, else the last key issued.
int enter(PhotoSale& sale, const QString& itemCode) {
    Working& working = sale.working;
    const Customer customer = findCustomer(sale.source, customerCode(sale.host));
    const std::optional<Row> found = goodsByCodeOrBarcode(sale.source, itemCode);
    working.goodno = found ? found->text(u"goodno") : itemCode;
    if (sale.has(sale.profile.packingUnits)) working.goodno = chooseUnit(sale, working.goodno);

    const std::optional<Row> goods = goodsByCode(sale.source, working.goodno);
    if (!goods) {
        sale.host.say(noSuchGoods);
        return 0;
    }
    working.price = priceOf(sale, *goods, customer);
    working.cost = lineCostOf(sale.host, *goods, is(marks::photoStandardCost, u'1'));
    working.stax = goods->number(u"stax");
    if (sale.has(sale.profile.commissions))
        for (int rate = 1; rate <= commissionRates; ++rate)
            working.rates[rate - 1] = goods->number(numbered(u"gdrate", rate));

    std::optional<int> key = accumulate(sale, *goods);
    if (!key) key = appendLine(sale, *goods);
    askHeadCount(sale, *goods, key.value_or(0));
    return key ? *key : sale.order.header().integer(u"imaxno");
}

}  // namespace

void sellWithPhoto(const Host& host, const PhotoProfile& profile, const QString& itemCode) {
    PhotoSale sale{host, profile, host.source(), Order(host), {}};
    const Order& order = sale.order;
    if (isBlank(itemCode)) return order.selectHeader();
    sale.working.highestLineNumber = order.highestLineNumber();
    sale.working.keyBefore = order.header().integer(u"imaxno");

    const int key = enter(sale, itemCode);
    showCounts(order, totalQuantity(order));
    const Decimal total = settle(order, sale.source, photoTax, order.amount());
    showTouchedLine(order, sale.source, key, total, outputs::thobjp());
    if (host.has(profile.changeLine)) host.click(profile.closingShape);
}

}  // namespace qm::ordering
