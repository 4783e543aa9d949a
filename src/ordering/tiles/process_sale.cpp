// `thobjpr`: ordinary goods, or a process item made to order in the steps that the host's form lets the user choose.

#include "ordering/order/accumulation.h"
#include "ordering/order/work_table.h"
#include "ordering/tiles/marks.h"
#include "ordering/tiles/tile_touches.h"

namespace qm::ordering {
namespace {

const Pricing processPricing{.rule = marks::processPriceRule, .tiers = {.highest = 5, .higherPaysStandard = true}};
const TaxRule processTax{
    .invoiceKind = triplicateInvoice, .byGoods = is(marks::processTaxByGoods, u'1'), .ordersRate = always()};

/// What the process-option form `prbom1` or `prbom1k` sees, and its answer.
struct ProcessPick {
    // sellProcess() fills `path` and `alias` before it asks the form; the other members start at
    // their defaults.
    QString path;  ///< of the table of steps, in which the form sets `chomk` 1 for each chosen one
    QString alias;
    int cancelled = 0;  ///< 0 for cancelled, else confirmed
    Decimal quantity = 1;
    Decimal price;
    Decimal chosenQuantity;
    Decimal unitPrice;                            ///< of the main line
    QString firstLevel, secondLevel, thirdLevel;  ///< the chosen keys of each level: "2,5,"

    void variables(auto bind) {
        bind(u"cTfileprbitem", path);
        bind(u"cTaliasprbitem", alias);
        bind(u"lnCancelmk", cancelled);
        bind(u"lnTradeqty", quantity);
        bind(u"lnSaleprice", price);
        bind(u"lnPrtradeqty", chosenQuantity);
        bind(u"lnPramount", unitPrice);
        bind(u"lcPklist1", firstLevel);
        bind(u"lcPklist2", secondLevel);
        bind(u"lcPklist3", thirdLevel);
    }
};

struct Goods {
    Row row;
    Decimal price;
    Decimal cost;
};

// Gives the key of the line that took the unit: one already in the order when accumulation is on
// and a match is found, else a new one. A group key is taken only for a new line.
int sellOrdinary(const Order& order, const Goods& goods) {
    const Host& host = order.host();
    const Accumulation accumulation{goods.row.text(u"goodno"), attachWord(host.context())};
    if (host.context().markIs(marks::processAccumulation, u'1')) {
        if (const std::optional<int> key = findLineToAddTo(order, accumulation)) {
            addQuantity(order, accumulation, 1);
            return *key;
        }
    }
    const Decimal lineNumber = order.highestLineNumber() + 1;
    const int group = order.takeGroupKey();
    return order.append({{u"line_no", lineNumber},
                         {u"goodno", accumulation.goodno},
                         {u"tradeqty", 1},
                         {u"saleprice", goods.price},
                         {u"saleprice2", goods.price},
                         {u"bpkno", group},
                         {u"rem", QString()},
                         {u"cost", goods.cost},
                         {u"stax", goods.row.number(u"stax")}});
}

/// The item's first level of steps, with their names, for the form to choose from.
Rows stepsOf(const Source& local, const QString& goodno) {
    // The names live in another table, so each is looked up by `mkno`. A step without an entry
    // there gets a blank name and stays in the list.
    Rows steps = local.rows(tables::processBills, {{u"goodno", goodno}});
    for (Row& step : steps) {
        const Value name = local.lookUp(tables::processSteps, {{u"mkno", step.get(u"mkno")}}, u"mkname");
        step.set(u"mkname", name.isNull() ? QString() : name.text());
        step.set(u"mkspec", QString());
    }
    return steps;
}

/// The bill's fields, the name of a step as wide as the steps' table holds it, and the form's own columns.
Fields pickFields(const Source& local) {
    Fields fields = local.fields(tables::processBills);
    // A name already present is skipped, so the first definition of a field wins and the order of
    // the calls below matters.
    const auto addNew = [&](const Field& more) {
        if (std::ranges::none_of(fields, [&](const Field& field) { return sameName(field.name, more.name); }))
            fields.push_back(more);
    };
    for (const Field& field : local.fields(tables::processSteps))
        if (sameName(field.name, u"mkname")) addNew(field);
    // `mkname C(40)` counts only when neither the bills nor the steps' table has brought that
    // field.
    for (const Field& more : parseFields(u"mkname C(40), chomk N(1,0), saleprice N(14,4), mkspec2 C(250), "
                                         u"pklist2 C(250), pklist3 C(250)"))
        addNew(more);
    return fields;
}

/// Nothing when the user cancelled.
std::optional<int> sellProcess(const Order& order, const Goods& goods) {
    const Host& host = order.host();
    const Source local = host.source().local();
    const QString goodno = goods.row.text(u"goodno");
    // Read before anything is appended, since the numbers of the main line and of its steps all
    // count on from it.
    const Decimal lineNumber = order.highestLineNumber();

    Rows chosen;
    ProcessPick pick;
    {
        // The work table lives only within this block, so the chosen rows are copied into `chosen`
        // before it ends.
        const WorkTable steps(host.context(), pickFields(local), stepsOf(local, goodno));
        pick.path = steps.path();
        pick.alias = steps.alias();
        // Only the mark '0' picks `prbom1`; otherwise the form is `prbom1k`.
        const bool keyed = !host.context().markIs(marks::processFormForKeys, u'0');
        host.ask(keyed ? u"prbom1k" : u"prbom1", pick);
        // Leaves before a group key is taken or a line appended, so cancelling adds nothing to the
        // order.
        if (pick.cancelled == 0) return std::nullopt;
        for (const Row& step : steps.cursor().rows())
            if (step.integer(u"chomk") == 1) chosen.push_back(step);
    }
    for (const Row& step : chosen) pick.firstLevel += QString::number(step.integer(u"pkno")) + u',';

    // One group key for the main line and all its steps; it is what ties them together.
    const int group = order.takeGroupKey();
    const Row lists{{u"pklist1", pick.firstLevel}, {u"pklist2", pick.secondLevel}, {u"pklist3", pick.thirdLevel}};
    // Quantity and unit price come from the form's answer. The main line also gets all three key
    // lists, while the step lines carry only the first.
    Row main{{u"line_no", lineNumber + 1},
             {u"goodno", goodno},
             {u"tradeqty", pick.chosenQuantity},
             {u"saleprice", pick.unitPrice},
             {u"saleprice2", pick.unitPrice},
             {u"rem", QString()},
             {u"cost", goods.cost},
             {u"stax", goods.row.number(u"stax")},
             {u"bpkno", group}};
    for (const Row::Cell& list : lists) main.add(list);
    const int key = order.append(main);
    // Steps repeat the main line's quantity at price 0, so the price stands on the main line
    // alone. With 3 as the highest number before, the main line gets 4 and two steps get 5 and 6.
    for (std::size_t step = 0; step < chosen.size(); ++step)
        order.append({{u"line_no", lineNumber + 2 + static_cast<int>(step)},
                      {u"goodname2", u"-"_s + trim(chosen[step].text(u"mkname"))},
                      {u"tradeqty", pick.chosenQuantity},
                      {u"saleprice", 0},
                      {u"saleprice2", 0},
                      {u"rem", trim(chosen[step].text(u"mkspec"))},
                      {u"pklist1", pick.firstLevel},
                      {u"okind", kinds::attached},
                      {u"bpkno", group}});

    // Renumbers the whole order from 1 in the order the lines are visited, which closes gaps in
    // `line_no`. The key returned below came from append() and is not a line number, so it still
    // names the main line.
    int number = 0;
    order.forEachLine([&](Cursor& line) { line.set(u"line_no", ++number); });
    return key;
}

}  // namespace

// Sells one touched item: finds the goods, enters it as ordinary or process goods, then brings
// counts, tax and display up to date. A blank code or a cancelled form only selects the header and
// skips those last steps.
void sellProcessItem(const Host& host, const QString& itemCode) {
    const Order order(host);
    if (isBlank(itemCode)) return order.selectHeader();
    const Source source = host.source();
    const Customer customer = findCustomer(source, customerCode(host));

    // Stays 0 when no goods is found; the totals and the display below still run with it.
    int key = 0;
    bool ordinary = true;
    if (const std::optional<Row> row = goodsByCodeOrBarcode(source, itemCode)) {
        const Goods goods{*row, priceFor(host, source, processPricing, *row, customer).value,
                          lineCostOf(host, *row, is(marks::lineCost, u'1'))};
        // `prmark` 0 marks ordinary goods; any other value goes through the form.
        ordinary = row->integer(u"prmark") == 0;
        if (ordinary) {
            key = sellOrdinary(order, goods);
        } else if (const std::optional<int> main = sellProcess(order, goods)) {
            key = *main;
        } else {
            return order.selectHeader();
        }
    } else {
        host.say(noSuchGoods);
    }

    const QString word = attachWord(host.context());
    // Lines that isAttached() matches are left out of the count. Since steps repeat the main
    // quantity, a main line of 2 with three steps would otherwise count as 8.
    showCounts(order, totalQuantity(order, [&](const FieldReader& line) { return !isAttached(line, word); }));
    const Decimal total = settle(order, source, processTax, order.amount());
    showTouchedLine(order, source, key, total, outputs::thobjpr());
    // A process item never triggers this click, whatever the mark says.
    if (ordinary && host.context().markIs(marks::processChangeLine, u'1')) host.click(members::changeLine);
}

}  // namespace qm::ordering
