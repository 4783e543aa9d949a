// The touch on a goods button: the item, its options, its lines, promotions, totals and the customer's display.

#include "ordering/buttons/restaurant_buttons.h"
#include "ordering/buttons/selection_memos.h"
#include "ordering/order/customer_output.h"
#include "ordering/order/goods.h"
#include "ordering/order/marks.h"
#include "ordering/order/promotions.h"
#include "ordering/order/totals.h"
#include "ordering/order/work_table.h"
#include "platform/values/big5.h"

namespace qm::ordering {
namespace {

// Passed to failingWith in menuTerms, for the lookups of the menu's goods and kinds there.
const Text noMenuChannel{u"S 通道無法建立,請重新進入系統"};
const Text stopped{u"S 此商品已停售"};
const Text onlyAtSaleTimes{u"S 此商品為限時銷售"};
const Text onlyAtPromotionTimes{u"S 此商品為限時促銷"};
// A line whose trimmed name equals this is left out of the portion count in showItem.
const QString serviceCharge = u"服務費"_s;

constexpr Mark standardCostFlag = marks::lineCost;  ///< '0': the goods' standard cost
constexpr Mark noDiscountFlags{MarkString::third, 381};
constexpr Mark memberDiscount{MarkString::eighth, 317};
constexpr Mark timedSale{MarkString::eighth, 362};
constexpr Mark timedPromotion{MarkString::eighth, 363};
constexpr Mark quantityPromotion{MarkString::eighth, 364};
constexpr Mark amountPromotion{MarkString::eighth, 365};
constexpr Mark combinationPromotion{MarkString::eighth, 366};
constexpr Mark headerTaxRate{MarkString::fourth, 235};

/// The goods item of one touch, and what the touch has done so far.
struct Touch {
    // A reference, so a Touch must not outlive the host that orderGoods was called with.
    const Host& host;
    Source source;
    Order order;
    // Built from the order and the source, so it has to stay declared after both: members are
    // constructed in the order of declaration, whatever the initializer list says.
    CustomerOutput output;

    QString menu;  ///< in 10
    int kind = 0;
    int entry = 0;
    QString name;
    // Filled by the dialogs in chooseOptions. The add prices in it are needed again by each
    // promotion that reprices the main line, so it is kept for the whole touch.
    SelectionMemos memos;

    // Zero until appendMainLine takes the key. Gift and partner lines don't share it; addOfferLine
    // gives each a key of its own.
    int group = 0;  ///< the line-group key of the item and its attached lines
    // The key that append gave for the item's own line. Later steps move the cursor, so they come
    // back to the line through goToMain.
    int mainKey = 0;
    // Shared counter for the touch's lines. With 4 as the highest number in the order, the item
    // gets 5, a gift 6 and two set-meal items 7 and 8.
    Decimal lastLineNumber;
    // Set by runTimedSale when the item has sale times but now is outside them. It stops the later
    // promotions and makes orderGoods take the line back.
    bool saleRefused = false;
    bool promotionRefused = false;

    Touch(const Host& touched, const gmenubtn& button)
        : host(touched),
          source(touched.source()),
          order(touched),
          output(order, source, outputs::gmenubtn()),
          menu(menuCode(button.ptsmenuno)),
          kind(button.ptskno),
          entry(button.ptsgno),
          name(trim(button.pgoodname)) {}

    Row itemKey() const { return {{u"tsmno", menu}, {u"gpkno", entry}}; }
    // Matches by menu and entry, not by group key, so lines from earlier touches of the same item
    // match too. The values are captured by copy, which leaves the condition independent of this
    // object.
    Condition isOfItem() const {
        return [menu = menu, entry = entry](const FieldReader& line) {
            return line.get(u"tsmno") == Value(menu) && line.integer(u"tsgno") == entry;
        };
    }
    QDate today() const { return host.context().today(); }
    bool refused() const { return saleRefused || promotionRefused; }

    /// Makes the main line the current one.
    void goToMain() const { order.goTo(mainKey); }
};

// ---- Prices

/// The promotion price rule on the main line: `saleprice2` from the row, and `saleprice` from it and the add prices.
void applyPromotionPrice(const Touch& touch, const FieldReader& terms) {
    // The cursor may stand on another line by now, and the prices below are read from and written
    // to the current one.
    touch.goToMain();
    Cursor& line = touch.order.lines();
    // Starts from the line's present `saleprice2`, so promotions build on each other: if a timed
    // sale took 100 to 80, the timed promotion after it starts from 80.
    const std::optional<Decimal> price =
        promotionPrice(terms, line.number(u"saleprice2"), touch.order.decimals().price);
    // Without a price from the rule the line keeps its prices and its `okind`.
    if (!price) return;
    line.set(u"saleprice2", *price);
    // Add prices are put on top of the promotion price and are not reduced with it: 80 with a
    // flavour add price of 10 gives 90. A member discount given before is replaced, because it was
    // in `saleprice` only.
    line.set(u"saleprice", *price + touch.memos.lnOaddprice + touch.memos.lnPaddprice);
    line.set(u"okind", kinds::promoted);
}

/// The row whose price a line of that size takes: the first of its size, or the first of all without a size.
Row priceRowFor(const Touch& touch, const Rows& rows) {
    // Sizes are compared by their trimmed names. The rows must not be empty, since front() is
    // taken when no size was chosen; both callers check that first.
    const QString size = trim(touch.memos.lcSmemon);
    if (size.isEmpty()) return rows.front();
    for (const Row& row : rows)
        if (trim(row.text(u"gsize")) == size) return row;
    // The chosen size has no row of its own. The terms are then a zero price and a zero discount,
    // rather than those of another size.
    return {{u"promprice", 0}, {u"promdis", 0}};
}

// Works on the current line without going to the main one, so it must run right after
// appendMainLine and before anything moves the cursor. It changes `saleprice`, add prices
// included, and leaves `saleprice2` as the undiscounted base for the promotions.
void giveMemberDiscount(const Touch& touch, const Customer& customer) {
    Cursor& line = touch.order.lines();
    if (!touch.host.context().markIs(memberDiscount, u'1') || line.integer(u"notdis") != 0) return;
    if (customer.discount == 0) return;
    line.set(u"saleprice", percentOf(line.number(u"saleprice"), customer.discount, touch.order.decimals().price));
}

// ---- The promotions that change the item's price

void runTimedSale(Touch& touch) {
    // An item without rows here is not bound to sale times and is sold as usual. Once it has rows,
    // being outside the window of the first one refuses the sale.
    const Rows rows = touch.source.rows(tables::timedSales, touch.itemKey());
    if (rows.empty()) return;
    if (isInWindow(rows.front(), touch.today(), touch.host.context().now().time()))
        applyPromotionPrice(touch, priceRowFor(touch, rows));
    else
        touch.saleRefused = true;
    // The price may have changed after orderGoods gave the line to the customer's output, so its
    // row is written again. A refused item is skipped, as orderGoods drops its row.
    if (!touch.saleRefused) touch.goToMain(), touch.output.rewriteRow();
}

void runTimedPromotion(Touch& touch) {
    const QTime now = touch.host.context().now().time();
    // Rows outside their window are filtered out here, so an item whose promotion is not running
    // now is sold at its usual price. Only the day verdict on a row that is running can refuse it,
    // unlike in runTimedSale.
    const Rows rows = touch.source.select(
        tables::menuPromotions, {.equal = touch.itemKey(),
                                 .where = [&](const FieldReader& row) { return isInWindow(row, touch.today(), now); }});
    if (!rows.empty()) {
        const DayVerdict verdict = verdictOn(
            touch.today(), rows.front(), {.notOnHolidays = true, .onHolidays = true, .refusal = true}, touch.source);
        // The first row decides about the day; the price comes from the row of the chosen size.
        if (verdict == DayVerdict::applies) applyPromotionPrice(touch, priceRowFor(touch, rows));
        touch.promotionRefused = verdict == DayVerdict::refuses;
    }
    touch.goToMain();
    touch.output.rewriteRow();
}

void runAmountPromotion(Touch& touch) {
    Row key = touch.itemKey();
    key.set(u"dstype", 2);
    const std::optional<Row> promotion =
        runningPromotion(touch.host, touch.source, tables::amountPromotions, key, touch.today());
    if (promotion &&
        verdictOn(touch.today(), *promotion, {.notOnHolidays = true}, touch.source) == DayVerdict::applies) {
        // Sums what the rest of the order is worth. The touched item is excluded by its group key,
        // but a gift that runQuantityPromotion has just added has another key and counts.
        const Decimal others = touch.order.amount([&](const FieldReader& line) {
            return kindOf(line) != kinds::cancelled && line.integer(u"bpkno") != touch.group;
        });
        const Decimal needed = promotion->number(u"setamo");
        // The other lines alone must reach the threshold. With `setamo` 500, others of 480 don't
        // earn the price even if this item costs 100, while others of exactly 500 do. A zero
        // threshold or an order with nothing else in it gives nothing.
        if (needed != 0 && others != 0 && others >= needed) applyPromotionPrice(touch, *promotion);
    }
    touch.goToMain();
    touch.output.rewriteRow();
}

// ---- The promotions that add lines

/// An item of the menu by its menu code and row: the first goods row of `tsmmg` with them.
struct MenuItem {
    QString goodno;
    QString name;
    Decimal listPrice;
    int kind = 0;
    QString kindName;
    Decimal cost;
};

MenuItem menuItem(const Touch& touch, const Value& menu, const Value& entry) {
    const std::optional<Row> row = touch.source.first(tables::menuGoods, {{u"tsmno", menu}, {u"pkno", entry}});
    // An entry that is not on the menu gives an empty item, not a failure.
    if (!row) return {};
    MenuItem item{.goodno = row->text(u"goodno"),
                  .name = row->text(u"goodname2"),
                  .listPrice = row->number(u"listprice"),
                  .kind = row->integer(u"kpkno"),
                  .kindName = optionalField(*row, u"mkdname").toString()};
    // The cost is not taken from the menu row but looked up in the goods table, by the code padded
    // to 20 as orderGoods pads the item's own code.
    item.cost = touch.source.lookUp(tables::goods, {{u"goodno", big5::padRight(item.goodno, 20)}}, u"cost").number();
    return item;
}

/// A gift or partner line, under keys of its own, after the lines of the touch so far.
void addOfferLine(Touch& touch, const MenuItem& item, const Value& menu, const Value& entry, Decimal quantity,
                  Decimal price, bool used) {
    // A key of its own keeps the line out of the touch's group, so locating the group in
    // focusLines finds the item's line and not this one.
    const int group = touch.order.takeGroupKey();
    // Marks the lines of the touched item that earned the offer, not the line about to be added;
    // that one gets the mark below only when `used` is true.
    markUsed(touch.order, touch.isOfItem());
    touch.lastLineNumber += 1;
    Row line{{u"line_no", touch.lastLineNumber},
             {u"goodno", item.goodno},
             {u"goodname2", item.name},
             {u"tradeqty", quantity},
             {u"saleprice", price},
             {u"saleprice2", price},
             {u"cost", item.cost},
             {u"bpkno", group},
             {u"tsmno", menu},
             {u"tskno", item.kind},
             {u"tsgno", entry},
             {u"okind", kinds::promoted}};
    if (used) line.set(u"gnote15", usedMark);
    touch.order.append(line);
    // The order line stays marked as promoted; the blanks for `okind` and `gnote2` are given to
    // the customer's output only.
    touch.output.appendRow({{u"okind", u""_s}, {u"gnote2", u""_s}});
}

bool allowedToday(const Touch& touch, const FieldReader& promotion) {
    return verdictOn(touch.today(), promotion, {.notOnHolidays = true}, touch.source) == DayVerdict::applies;
}

void runQuantityPromotion(Touch& touch) {
    const std::optional<Row> promotion =
        runningPromotion(touch.host, touch.source, tables::menuGifts, touch.itemKey(), touch.today());
    if (!promotion || !allowedToday(touch, *promotion)) return;
    const Value giftMenu = promotion->get(u"tsmno2");
    const Value giftEntry = promotion->get(u"gpkno2");
    const MenuItem gift = menuItem(touch, giftMenu, giftEntry);
    // Looked up for its name alone, which tells the offer which item earned it.
    const MenuItem own = menuItem(touch, touch.menu, touch.entry);
    const AddOnOffer offer{
        .earnedBy = own.name, .goodno = gift.goodno, .name = gift.name, .cost = gift.cost, .listPrice = gift.listPrice};
    // Counts over all the item's lines in the order, so portions from earlier touches can help to
    // earn the gift.
    const Decimal qualifying = qualifyingQuantity(touch.order, touch.isOfItem());
    if (qualifying == 0) return;
    const std::optional<Decimal> taken = offerAddOn(touch.host, offer, *promotion, qualifying);
    // No quantity came back from the offer, so no line is added and the item's lines are not
    // marked as used.
    if (!taken) return;
    const Decimal price = offerPrice(*promotion, gift.listPrice, touch.order.decimals().price);
    addOfferLine(touch, gift, giftMenu, giftEntry, *taken, price, true);
}

void runCombinationPromotion(Touch& touch) {
    const std::optional<Row> promotion =
        runningPromotion(touch.host, touch.source, tables::combinations, touch.itemKey(), touch.today());
    if (!promotion || !allowedToday(touch, *promotion)) return;
    const Decimal qualifying = qualifyingQuantity(touch.order, touch.isOfItem());
    if (qualifying <= 0 || !earnsOffer(*promotion, qualifying)) return;

    // The promotion found for the item only names the combination; its partners are all the rows
    // with the same `promno`, in line order.
    Rows partners = touch.source.rows(tables::combinations, {{u"promno", promotion->get(u"promno")}}, {u"line_no"_s});
    for (Row& partner : partners) {
        const MenuItem item = menuItem(touch, partner.get(u"tsmno2"), partner.get(u"gpkno2"));
        partner.set(u"goodname2", item.name);
        partner.set(u"mkdname", item.kindName);
        partner.set(u"saleprice", item.listPrice);
        partner.set(u"selqty", partner.get(u"tradeqty2"));
        partner.set(u"chkmark", 0);
        // A partner without a fixed promotion price gets one from its list price and `promdis`.
        // This must come after the item is looked up, and the result is the price its line will
        // have.
        if (partner.number(u"promprice") == 0)
            partner.set(u"promprice",
                        percentOf(item.listPrice, partner.number(u"promdis"), touch.order.decimals().price));
    }
    // The table needs columns for the values set on the partners above. Only those missing from
    // the combination's own fields are added, so that no name occurs twice.
    Fields fields = touch.source.fields(tables::combinations);
    for (const Field& extra : parseFields(u"goodname2 C(60), mkdname C(40), saleprice N(14,4), chkmark I, "
                                          u"selqty N(14,4)"))
        if (std::ranges::none_of(fields, [&](const Field& field) { return sameName(field.name, extra.name); }))
            fields.push_back(extra);
    const WorkTable list(touch.host.context(), fields, partners);
    // The form gets the table's path and alias and works on the same rows. Choices come back
    // through `chkmark` and `selqty`, so the table has to live until they are read.
    touch.host.context().openForm(u"gettsmenui2", {list.path(), list.alias()});

    // The chosen rows are copied out before any order line is added, which keeps the walk through
    // the table apart from the changes to the order.
    Rows chosen;
    Cursor& cursor = list.cursor();
    cursor.forEach([&] {
        if (cursor.integer(u"chkmark") == 1) chosen.push_back(cursor.row());
    });
    for (const Row& row : chosen) {
        // Looked up again for the code, kind and cost; name, quantity and price come from the
        // table as the form left it.
        MenuItem item = menuItem(touch, row.get(u"tsmno2"), row.get(u"gpkno2"));
        item.name = row.text(u"goodname2");
        addOfferLine(touch, item, row.get(u"tsmno2"), row.get(u"gpkno2"), row.number(u"selqty"),
                     row.number(u"promprice"), false);
    }
}

// ---- The lines

/// One attached line for each set-meal item of the memo, in the order of its groups and items.
Rows attachedLines(const Touch& touch) {
    Rows lines;
    // Walks the tables rather than the memo, so the lines follow the order of the groups and items
    // and not the order of the touches.
    const Rows groups = touch.source.rows(tables::goodsSetMealGroups,
                                          {{u"tsmno", touch.menu}, {u"kpkno", touch.kind}, {u"gpkno", touch.entry}});
    for (const Row& group : groups) {
        for (const Row& item :
             touch.source.rows(tables::setMealItems, {{u"gtstno", group.get(u"gtstno")}}, {u"line_no"_s})) {
            const QString key = memo::itemKey(item.text(u"gtstno"), item.integer(u"pkno"));
            if (!memo::holds(touch.memos.lcPmemo, key)) continue;
            // An item held in the memo counts at least once: a quantity of 0 becomes 1, and 3
            // stays 3.
            const int quantity = std::max(memo::quantityOf(touch.memos.lcPmemo, key), 1);
            // The leading '-' is what showItem goes by to leave these lines out of the portions.
            // No price is set, because the set meal's add price is already in the main line's
            // `saleprice`.
            lines.push_back({{u"goodname2", u'-' + trim(item.text(u"pkgoodname"))},
                             {u"goodno", item.text(u"goodno")},  // blank for an item without a code
                             {u"tradeqty", quantity},
                             {u"tradeqty2", quantity},
                             {u"pmemo", key},
                             {u"okind", kinds::attached}});
        }
    }
    return lines;
}

// Size and flavours joined by a slash, as in "L/no ice". Without a size the slash stays in front:
// "/no ice".
QString remarkOf(const SelectionMemos& memos) {
    QString remark = trim(memos.lcSmemon);
    if (!isBlank(memos.lcOmemon)) remark += u'/' + trim(memos.lcOmemon);
    return remark;
}

void showItem(const Touch& touch) {
    const Host& host = touch.host;
    host.setBox(members::lineName, touch.name);
    host.setBox(members::lineQuantity, 1);
    host.setBox(members::lineCount, touch.order.lines().count());
    // Each line's quantity is rounded to a whole number before it is added, so two lines of 0.4
    // count as 0 and not as 1. Discounts, cancelled lines, the service charge and attached lines
    // are no portions.
    const Decimal portions =
        touch.order.sum([&](const FieldReader& line) { return touch.order.quantityOf(line).rounded(0); },
                        [](const FieldReader& line) {
                            const QString name = line.text(u"goodname2");
                            return kindOf(line) != kinds::discount && kindOf(line) != kinds::cancelled &&
                                   trim(name) != serviceCharge && !name.startsWith(u'-');
                        });
    host.setBox(members::restaurantQuantity, portions.rounded(0));
}

// Writes the discount total to its box and returns what settle makes of the order's amount. It
// must run after the last change to the lines, or the boxes would show an older state.
Decimal settleOrder(const Touch& touch) {
    const Order& order = touch.order;
    const Decimal amount = order.amount();
    touch.host.setBox(members::discounts,
                      order.amount([](const FieldReader& line) { return kindOf(line) == kinds::discount; }));
    return settle(order, touch.source,
                  {.ordersRate = is(headerTaxRate, u'!'), .stored = TaxRule::Stored::none, .writesTaxBox = false},
                  amount);
}

void focusLines(const Touch& touch, bool opensKeyboard) {
    const Host& host = touch.host;
    Cursor& lines = touch.order.lines();
    touch.order.selectLines();
    const bool mobile = hostNumber(host, u"_xMobilemark") != 0;
    // Locating moves the cursor, so it is tried only when the item wants the keyboard. The cursor
    // then stays on the item's line instead of going to the bottom. After a refusal the line is
    // gone and the code below takes over.
    if (opensKeyboard && lines.locate([&](const FieldReader& line) { return line.integer(u"bpkno") == touch.group; })) {
        if (!mobile) host.click(u"shape7");
        return;
    }
    lines.bottom();
    host.refreshGrid();
    host.focusGridColumn(1);
}

/// What the menu's row says of the item, and where its flavours come from.
struct MenuTerms {
    // Empty when the menu has no such item. Every flag then reads as 0, so the item has no options
    // and can still be ordered.
    std::optional<Row> row;
    int flavours = 0;
    QString flavourSource = u"0"_s;  ///< "1": the kind's

    int flag(QStringView field) const { return row ? row->integer(field) : 0; }
    bool setMeal() const { return flag(u"pakmark") == 1; }
    bool hasOptions() const { return flag(u"sizeqty") != 0 || flavours != 0 || setMeal(); }
};

MenuTerms menuTerms(const Touch& touch) {
    const Source menus = touch.source.failingWith(noMenuChannel);
    MenuTerms terms{
        menus.first(tables::menuGoods, {{u"tsmno", touch.menu}, {u"kpkno", touch.kind}, {u"pkno", touch.entry}})};
    // Ends the touch while the order is still untouched: no key has been taken and no line
    // written.
    if (terms.flag(u"stopmark") == 1) throw TouchEnded(stopped);
    terms.flavours = terms.flag(u"tstqty");
    // The kind's flavours are a fallback. An item with `tstqty` 0 in a kind with 3 gets 3 flavours
    // and source "1"; an item with 2 of its own keeps 2 and source "0", and the kind is not read.
    if (terms.flavours == 0)
        if (const auto kindRow = menus.first(tables::menuKinds, {{u"tsmno", touch.menu}, {u"pkno", touch.kind}})) {
            terms.flavours = kindRow->integer(u"tstqty");
            terms.flavourSource = u"1"_s;
        }
    return terms;
}

/// Opens the dialogs that the item asks for, which may change its list price. Gives the set meal's attached lines,
/// or nothing when the item is not to be ordered.
std::optional<Rows> chooseOptions(Touch& touch, const MenuTerms& terms, Decimal& listPrice) {
    const Host& host = touch.host;
    SelectionMemos& memos = touch.memos;
    memos.lcTsmno = touch.menu;
    memos.lnKpkno = touch.kind;
    memos.lnGpkno = touch.entry;
    memos.lcTskmark = terms.flavourSource;
    const bool mobile = hostNumber(host, u"_xMobilemark") == 1;
    const Value left = mobile ? 0 : 113;
    const Value top = mobile ? 0 : 447;

    // A set meal is never asked for size and flavour here, even if its row has them.
    if ((terms.flag(u"sizeqty") > 0 || terms.flavours > 0) && !terms.setMeal()) {
        host.ask(mobile ? u"mtsbomadd1" : u"tsbomadd1", memos,
                 {left, top, touch.kind, touch.entry, touch.menu, 1, terms.flavourSource});
        // Closed without confirming: choices already written to the memos are thrown away and only
        // the item's identity is kept. Otherwise their add prices would reach the main line.
        if (!memos.lRet)
            memos = {.lcTsmno = memos.lcTsmno, .lnKpkno = memos.lnKpkno, .lnGpkno = memos.lnGpkno};
        else if (memos.lnSizeprice != 0)
            listPrice = memos.lnSizeprice;
    }
    Rows attached;
    const bool asksSetMeal = terms.setMeal() && terms.flag(u"pakqty") > 0;
    if (asksSetMeal) {
        // Cleared before the dialog because appendMainLine adds it to the price in any case.
        memos.lnPaddprice = 0;
        host.ask(mobile ? u"mtsbomadd2" : u"tsbomadd2", memos, {left, top, touch.kind, touch.entry, touch.menu, 1});
        // A set meal whose dialog was closed without confirming is not ordered, whatever was chosen in it.
        if (memos.lRet && !isBlank(memos.lcPmemo)) attached = attachedLines(touch);
    }
    // Nothing returned means no order; an empty list means an order without attached lines. An
    // item without options always passes, and so does a set meal confirmed with nothing chosen.
    if (!memos.lRet && (asksSetMeal || (terms.hasOptions() && memos.isEmpty()))) return std::nullopt;
    return attached;
}

/// The goods code and the prices of the item's own line.
struct ItemPrices {
    QString code;  ///< in 20
    Decimal list;
    Decimal cost;
};

/// Takes the keys of the item and its attached lines, and writes the item's line.
void appendMainLine(Touch& touch, const MenuTerms& terms, const ItemPrices& prices) {
    const SelectionMemos& memos = touch.memos;
    // The item's `notdis` counts only while the setting is on. With it off the line gets 0, which
    // also lets giveMemberDiscount through.
    const int noDiscount = touch.host.context().markIs(noDiscountFlags, u'1') ? terms.flag(u"notdis") : 0;
    touch.group = touch.order.takeGroupKey();
    touch.lastLineNumber = touch.order.highestLineNumber() + 1;
    // `saleprice2` is the bare price and `saleprice` the one with add prices: a list price of 100
    // with 10 for flavours and 5 for the set meal gives 100 and 115. Promotions rely on this split
    // to reprice the line.
    touch.mainKey = touch.order.append({{u"goodname2", touch.name},
                                        {u"goodno", prices.code},
                                        {u"tradeqty", 1},
                                        {u"saleprice2", prices.list},
                                        {u"saleprice", prices.list + memos.lnOaddprice + memos.lnPaddprice},
                                        {u"cost", prices.cost},
                                        {u"bpkno", touch.group},
                                        {u"line_no", touch.lastLineNumber},
                                        {u"smemo", memos.lcSmemo},
                                        {u"sizerem", memos.lcSmemon},
                                        {u"omemo", memos.lcOmemo},
                                        {u"orem", memos.lcOmemon},
                                        {u"oaddpri", memos.lnOaddprice},
                                        {u"pmemo", memos.lcPmemo},
                                        {u"pgrem", memos.lcPmemon},
                                        {u"paddpri", memos.lnPaddprice},
                                        {u"rem", remarkOf(memos)},
                                        {u"tsmno", touch.menu},
                                        {u"tskno", touch.kind},
                                        {u"tsgno", touch.entry},
                                        {u"notdis", noDiscount},
                                        {u"nosmark", terms.flag(u"nosmark")},
                                        {u"okind", u""_s}});
}

/// The promotions that the settings switch on, each only while none before it refused the item.
void runPromotions(Touch& touch) {
    const Context& context = touch.host.context();
    if (context.markIs(timedSale, u'1')) runTimedSale(touch);
    if (!touch.saleRefused && context.markIs(timedPromotion, u'1')) runTimedPromotion(touch);
    if (!touch.refused() && context.markIs(quantityPromotion, u'1')) runQuantityPromotion(touch);
    if (!touch.refused() && context.markIs(amountPromotion, u'1')) runAmountPromotion(touch);
    if (!touch.refused() && context.markIs(combinationPromotion, u'1')) runCombinationPromotion(touch);
}

/// The set meal's lines, after the item's line and what its promotions added.
void appendAttached(Touch& touch, const Rows& attached) {
    // Taken by copy, as the touch's own fields are filled in on the row.
    for (Row line : attached) {
        line.set(u"line_no", touch.lastLineNumber += 1);
        // The same group key as the main line ties the set meal together.
        line.set(u"bpkno", touch.group);
        line.set(u"tsmno", touch.menu);
        line.set(u"tskno", touch.kind);
        line.set(u"tsgno", touch.entry);
        touch.order.append(line);
        touch.output.appendRow();
    }
}

}  // namespace

// Lines that have a key keep it. `keyed` may be empty; if given, it is called after each new key,
// with the cursor's line being the one just keyed.
void keyLinesWithoutKeys(const Order& order, const std::function<void()>& keyed) {
    order.forEachLine([&](Cursor& line) {
        if (line.integer(u"pkno") != 0) return;
        line.set(u"pkno", order.takeLineKey());
        if (keyed) keyed();
    });
}

// Runs one touch from start to end. Menu terms and dialogs come first, as they can still call the
// order off without a trace; then the main line, member discount and promotions; then the set
// meal's lines, or the removal of a refused item. Totals, focus and the customer's display come
// last in both cases.
void orderGoods(const Host& host, const gmenubtn& button) {
    Touch touch(host, button);
    if (touch.name.isEmpty()) return;
    const QString code = big5::padRight(trim(button.pgoodno), 20);
    const QString customer = big5::padRight(customerCode(host), 10);
    const MenuTerms terms = menuTerms(touch);

    const std::optional<Row> goods = goodsByCode(touch.source, code);
    Decimal listPrice = goods ? goods->number(u"listprice") : Decimal();
    Decimal cost = goods ? costOf(*goods, host.context().markIs(standardCostFlag, u'0')) : Decimal();
    // The list price is settled in steps, the later one winning: goods 80, button 90 and a chosen
    // size at 100 give 100. A button price of 0 leaves the goods' price.
    if (button.pprice > 0) listPrice = button.pprice;

    const std::optional<Rows> attached = chooseOptions(touch, terms, listPrice);
    if (!attached) {
        touch.order.selectLines();
        host.focusGridColumn(1);
        return;
    }
    // The menu row's cost wins over the goods' cost whenever the item is on the menu, even if it
    // is 0.
    if (terms.row) cost = terms.row->number(u"cost");
    appendMainLine(touch, terms, {code, listPrice, cost});
    // Before the customer's row is added and before the promotions, whose price replaces the
    // discounted one.
    giveMemberDiscount(touch, findCustomer(touch.source, customer));
    touch.output.appendRow();

    runPromotions(touch);
    if (touch.refused()) {
        host.say(touch.saleRefused ? onlyAtSaleTimes : onlyAtPromotionTimes);
        // The line is found by its key, and nothing is removed if it can't be found; otherwise the
        // current line, which could be another item's, would be deleted.
        if (touch.order.goTo(touch.mainKey)) touch.order.lines().remove();
        touch.output.dropRows({touch.mainKey});
        touch.order.lines().bottom();
    } else {
        appendAttached(touch, *attached);
        keyLinesWithoutKeys(touch.order);
        showItem(touch);
    }

    // Also needed after a refusal, since the order had the item's line in it for a while.
    const Decimal total = settleOrder(touch);
    focusLines(touch, terms.flag(u"kbmark") == 1);
    touch.output.show(total);
    host.focusGridColumn(2);
    host.activateNextGridRow();
}

}  // namespace qm::ordering
