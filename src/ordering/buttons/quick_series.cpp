/*
 * Turns touches on quick menus, items and tastes into order lines on a host form, with the totals
 * settled again after a line changes. A touched menu leaves its code in the host property
 * ptsmenuno, and the item row lists its goods from there. A touched item passes through the
 * questions for quantity, flavours and weight before its line, a partner from a combination and
 * the parts of a set are appended. A toggled taste rewrites the current line and rebuilds its
 * price from saleprice2, so that field must stay free of extras. Buttons carry the fields that
 * their row's filler put on them, and the touch handlers read those fields.
 */
#include "ordering/buttons/quick_series.h"

#include <QVBoxLayout>

#include "core/globals.h"
#include "core/table_access.h"
#include "framework/screen_base.h"
#include "ordering/buttons/restaurant_buttons.h"
#include "ordering/buttons/taste_buttons.h"
#include "ordering/order/customer_output.h"
#include "ordering/order/goods.h"
#include "ordering/order/marks.h"
#include "ordering/order/totals.h"
#include "ordering/order/weighing.h"
#include "platform/values/big5.h"

namespace qm::ordering {
namespace {

constexpr Mark asksQuantity{MarkString::second, 392};
constexpr Mark memberPrice{MarkString::second, 353};  ///< '1' the customer's discount, '2' the member price
constexpr Mark discountInName{MarkString::second, 394};
// Flavour sets are asked for when this mark is '1' and flavourSetsOff is '0'; askFlavours tests
// both.
constexpr Mark flavourSets{MarkString::fifth, 373};
constexpr Mark flavourSetsOff{MarkString::fifth, 376};
constexpr Mark combinations{MarkString::ninth, 305};
// A '0' here drops all stored colours and fonts, whatever the next two marks say; those two switch
// off the back colour, or the ink together with the font.
constexpr Mark storedLooksOn{MarkString::eighth, 136};
constexpr Mark storedBackColours{MarkString::eighth, 137};
constexpr Mark storedInks{MarkString::eighth, 138};

/// The product whose server keeps its lists in their places rather than in code order.
const QString placedListsProgram = u"KPRONEV070"_s;

const QString comboDiscountName = u"搭配促銷單品折讓"_s;

/// The words that tell the kinds of lines apart; in English the host's own.
struct LineWords {
    QString attached = kinds::attached;
    QString discount = kinds::discount;
    QString service = u"服務費"_s;

    /// A discount line is one also when English names the kind otherwise, for it stores "折" all the same.
    bool isDiscount(const FieldReader& line) const {
        return kindOf(line) == discount || kindOf(line) == kinds::discount;
    }
};

// Outside English the defaults of LineWords stand. The English words fill the struct by position,
// so the order of its fields must match the order of the texts here.
LineWords wordsOf(const Host& host) {
    if (!host.context().markIs(marks::english, u'!')) return {};
    return {trim(hostText(host, u"_xAttachname")), trim(hostText(host, u"_xDiscountname")),
            trim(hostText(host, u"_xService"))};
}

// Compares the program name without its first two characters, so any two-character prefix before
// KPRONEV070 matches.
bool placedLists(const Host& host) {
    return trim(host.context().get(_xProgram).mid(2)) == placedListsProgram;
}

/// What the host's dialogs of the quick series answer in.
struct PromotionChoice {
    // Ten blanks mean that no promotion was taken; offerCombination adds nothing while the value
    // is still blank.
    QString lcPromono = QString(10, u' ');
    QString cTfile_promo;  ///< the cursor of the candidates
    void variables(auto bind) {
        bind(u"lcPromono", lcPromono);
        bind(u"cTfile_promo", cTfile_promo);
    }
};

struct QuantityAnswer {
    // A zero after the dialog counts as no answer, and askQuantity then abandons the touch.
    Decimal lnTradeqty;
    void variables(auto bind) { bind(u"lnTradeqty", lnTradeqty); }
};

struct FlavourAnswer {
    // Tells whether the other three values count; askFlavours throws them away when it is false.
    bool lTastemark = false;
    QString lcTemp_memo;
    QString lcTemp_memon;
    Decimal lnTemp_oaddprice;
    void variables(auto bind) {
        bind(u"lTastemark", lTastemark);
        bind(u"lcTemp_memo", lcTemp_memo);
        bind(u"lcTemp_memon", lcTemp_memon);
        bind(u"lnTemp_oaddprice", lnTemp_oaddprice);
    }
};

// ---- The order

struct QuickTouch {
    // The fields are initialised in this order, and the initialisers of output refer to the order
    // and source of the same object. Moving output above either of them would hand it members that
    // do not exist yet.
    const Host& host;
    Source source;
    Order order;
    CustomerOutput output;
    LineWords words;
};

/// The quantity and the amounts in the host's boxes, and the tax; gives the total with tax.
Decimal settleQuick(const QuickTouch& touch, bool wholePortions) {
    const Order& order = touch.order;
    const LineWords& words = touch.words;
    const Decimal quantity = order.sum(
        [&](const FieldReader& line) {
            return order.quantityOf(line).rounded(wholePortions ? 0 : order.decimals().quantity);
        },
        [&](const FieldReader& line) {
            // Discounts and the service charge are not goods and never count. Parts of a set are
            // left out in both modes, by the '-' that componentLines puts before their names or by
            // their kind, so a set with three parts at quantity 1 counts as 1.
            const QString name = line.text(u"goodname2");
            if (words.isDiscount(line) || trim(name) == words.service) return false;
            return wholePortions ? !name.startsWith(u'-') : kindOf(line) != words.attached;
        });
    touch.host.setBox(members::restaurantQuantity, quantity.rounded(order.decimals().quantity));
    touch.host.setBox(members::discounts,
                      order.amount([&](const FieldReader& line) { return words.isDiscount(line); }));
    return settle(order, touch.source,
                  {.invoiceKind = triplicateInvoice,
                   .ordersRate = always(),
                   .stored = TaxRule::Stored::none,
                   .writesTaxBox = false},
                  order.amount());
}

void positionGrid(const Host& host, const Order& order) {
    host.refreshGrid();
    host.focusGridColumn(1);
    order.selectLines();
    host.focusGridColumn(2);
    host.activateNextGridRow();
}

/// Offers the combinations of the item; adds the partner, and its discount, that the user takes.
void offerCombination(QuickTouch& touch, const QString& menu, int entry, Decimal quantity) {
    const Host& host = touch.host;
    const Cursor& header = touch.order.header();
    const QDate date = header.date(u"tradedate");
    const QString time = trim(header.text(u"tradetime"));
    const QString sendType = trim(header.text(u"sendtype"));
    // Names the promotion column that must hold 1 for this way of sending. An unknown or blank way
    // gives an empty name, and the filter then skips that test.
    const QString holds = sendType == u"內用"   ? u"forhere"_s
                          : sendType == u"外帶" ? u"togo"_s
                          : sendType == u"外送" ? u"delivery"_s
                                                : QString();
    Rows candidates = touch.source.local().select(
        tables::quickPromotions, {.equal = {{u"tsmno", menu}, {u"pkno", entry}, {u"promtype", 2}},
                                  .where =
                                      [&](const FieldReader& row) {
                                          // Both ends of the dates and times are inclusive. Times
                                          // are compared as text, which orders them rightly as
                                          // long as both sides are written in the same zero-padded
                                          // form, as "09:30" before "11:00".
                                          return row.date(u"pbdate") <= date && row.date(u"pedate") >= date &&
                                                 trim(row.text(u"pbtime")) <= time &&
                                                 trim(row.text(u"petime")) >= time &&
                                                 (holds.isEmpty() || row.integer(holds) == 1);
                                      },
                                  .orderBy = {u"pedate"_s, u"pbtime"_s, u"promtype"_s}});
    if (candidates.empty()) return;

    PromotionChoice choice;
    const QString alias = tempfile(host.context());
    // The dialog gets the candidates as a cursor under a temporary alias, while the rows
    // themselves stay here for finding the choice afterwards. The cursor is closed right after the
    // dialog, ahead of the early returns below, so that declining does not leave it open.
    host.workspace().adopt(alias, memoryCursor(touch.source.local().fields(tables::quickPromotions), candidates));
    choice.cTfile_promo = alias;
    host.ask(u"getpromo", choice);
    host.workspace().close(alias);
    if (isBlank(choice.lcPromono)) return;
    const auto chosen = std::ranges::find_if(
        candidates, [&](const Row& row) { return trim(row.text(u"promono")) == trim(choice.lcPromono); });
    if (chosen == candidates.end()) return;

    const Value partnerMenu = chosen->get(u"mtsmno");
    const Value partnerEntry = chosen->get(u"mpkno");
    const std::optional<Row> partner =
        touch.source.local().first(tables::quickItems, {{u"tsmno", partnerMenu}, {u"pkno", partnerEntry}});
    const auto of = [&](QStringView field) { return partner ? partner->get(field) : Value(); };
    const bool preferential = chosen->integer(u"promt2") == 1;
    // A preferential promotion sets the partner's price outright and needs no further line.
    // Otherwise the partner keeps its normal sale price and the reduction becomes a line of its
    // own: a partner at 50 with mdis 10 gives one line at 50 and one at -10.
    const Decimal price = preferential ? chosen->number(u"mprice") : of(u"saleprice").number();
    const int group = touch.order.takeGroupKey();
    // Read before the partner is appended, because the discount line below is placed relative to
    // this same number.
    const Decimal lineNumber = touch.order.highestLineNumber() + 1;
    touch.order.append(
        {{u"goodname2", of(u"goodname").text()},
         {u"tradeqty", quantity},
         {u"saleprice", price},
         {u"saleprice2", price},
         {u"cost", of(u"cost").number()},
         {u"bpkno", group},
         {u"line_no", lineNumber},
         {u"tsmno", partnerMenu},
         {u"tsgno", partnerEntry},
         {u"mkdname", touch.source.local().lookUp(tables::menus, {{u"tsmno", partnerMenu}}, u"tsmname").toString()},
         {u"goodno", of(u"goodno").text()}});
    if (preferential) return;

    const Decimal discount = chosen->number(u"mdis");
    QString name = comboDiscountName;
    if (host.context().markIs(discountInName, u'1'))
        name += u'(' + discount.toString(touch.order.decimals().price) + u"元)"_s;
    touch.order.append({{u"goodname2", name},
                        {u"saleprice", -discount},
                        {u"saleprice2", -discount},
                        {u"tradeqty", quantity},
                        {u"line_no", lineNumber + 0.1_d},
                        {u"bpkno", group},
                        {u"okind", kinds::discount},
                        {u"datakind", 1},
                        {u"discname", u"單品折讓"_s},
                        {u"mkdname", u"單折"_s}});
}

// ---- The rows

/// The quick series' rule for the colours and fonts stored with a list row.
struct QuickLook {
    int ink = 0;
    int back = 0;
    QString font;
};

// The prefix selects the columns: "tsg" reads tsgcolor, tsgbcolor and tsgfont. A row without the
// font column yields no look at all, even if it has colours. Zero and an empty font mean "nothing
// stored", which applyQuickLook replaces with defaults or leaves alone.
QuickLook quickLook(const Host& host, const FieldReader& row, QStringView prefix) {
    const QString ink = prefix.toString() + u"color"_s;
    const QString font = prefix.toString() + u"font"_s;
    if (!row.has(font)) return {};
    QuickLook look{optionalField(row, ink).integer(), optionalField(row, prefix.toString() + u"bcolor"_s).integer(),
                   optionalField(row, font).toString()};
    const Context& context = host.context();
    if (context.markIs(storedLooksOn, u'0') || context.markIs(storedInks, u'0')) look.ink = 0, look.font.clear();
    if (context.markIs(storedLooksOn, u'0') || context.markIs(storedBackColours, u'0')) look.back = 0;
    return look;
}

void applyQuickLook(const Host& host, RowButton& button, const QuickLook& look, QStringView defaultBack,
                    std::initializer_list<DisplayBox*> boxes) {
    // An ink of 0 leaves the present inks untouched instead of resetting them. The clear methods
    // of the buttons therefore set their boxes back to 0, or a reused button would keep the colour
    // of the row it showed before.
    if (look.ink != 0) {
        setInk(button.gname(), look.ink);
        for (DisplayBox* box : boxes) box->setInk(look.ink);
    }
    applyFontText(button.gname(), isBlank(look.font) ? hostText(host, u"lcFont_Default_String") : look.font);
    // Unlike the ink, the back colour is set on every fill, from the host's default when the row
    // stores none.
    button.setFace(look.back != 0 ? look.back : hostNumber(host, defaultBack));
}

void fillQuickItem(const Host& host, QWidget& widget, const FieldReader& row) {
    // The cast is to a reference, so a widget of another class in this row throws std::bad_cast
    // instead of being skipped.
    auto& button = dynamic_cast<tgmenubtn&>(widget);
    button.gname().setText(trim(row.text(u"goodname")));
    // Kept untrimmed here; orderQuickItem trims it and takes an empty name as a button without an
    // item.
    button.pgoodname = row.text(u"goodname");
    button.ptsmenuno = row.text(u"tsmno");
    button.ptsgno = row.integer(u"pkno");
    button.pprice = row.number(u"saleprice");
    applyQuickLook(host, button, quickLook(host, row, u"tsg"), u"lnTgbtn_default_color",
                   {&button.gnote(), &button.gprice()});
    // Comes last because refresh turns pprice into the shown text.
    button.refresh();
}

Rows quickItemList(const Host& host, int limit) {
    const Source source = host.source();
    // Local lists follow their stored places, with the name deciding between equal places. On the
    // server that holds for the one program named above; for the others the name alone decides.
    const bool placed = !source.onServer() || placedLists(host);
    return source.select(tables::quickItems,
                         {.equal = {{u"tsmno", menuCode(host.property(u"ptsmenuno"))}},
                          .orderBy = placed ? QStringList{u"tiindex"_s, u"goodname"_s} : QStringList{u"goodname"_s},
                          .limit = limit});
}

}  // namespace

namespace rows {

// The row is built once and lives until the program ends, so pointbtnt::row can hand out its
// address. The host is not stored in it but passed to each call.
const PagedRow& quickMenus() {
    static const PagedRow row{
        .place = RowPlace::kinds(),
        .mode = 1,
        .list =
            [](const Host& host, int limit) {
                const Source source = host.source();
                const bool placed = !source.onServer() || placedLists(host);
                return source.select(
                    tables::menus, {.equal = {{u"showmk", 1}},
                                    .orderBy = placed ? QStringList{u"tindex"_s, u"tsmno"_s} : QStringList{u"tsmno"_s},
                                    .limit = limit});
            },
        .filler =
            [](const Host& host) {
                // Captures the host by reference, so the filler must not outlive the host it was
                // made for.
                return [&host](QWidget& widget, const FieldReader& row) {
                    auto& button = dynamic_cast<RowButton&>(widget);
                    button.gname().setText(trim(row.text(u"tsmname")));
                    button.ptsmenuno = row.text(u"tsmno");
                    applyQuickLook(host, button, quickLook(host, row, u"tsm"), u"lnTkbtn_default_color", {});
                    button.refresh();
                };
            }};
    return row;
}

const PagedRow& quickItems() {
    static const PagedRow row{
        .place = RowPlace::goods(), .mode = 2, .list = quickItemList, .filler = [](const Host& host) {
            return [&host](QWidget& button, const FieldReader& item) { fillQuickItem(host, button, item); };
        }};
    return row;
}

const PagedRow& quickTastes() {
    static const PagedRow row{.place = RowPlace::menus(),
                              .list =
                                  [](const Host& host, int limit) {
                                      return host.source().select(tables::tastes,
                                                                  {.orderBy = {u"tasteno"_s}, .limit = limit});
                                  },
                              .filler =
                                  [](const Host& host) {
                                      // Read once when the filler is made, so all buttons of one
                                      // fill are marked against the same list. toggleQuickTaste
                                      // writes this variable after each touch; a filler made
                                      // earlier still holds the former list.
                                      const QString chosen = hostText(host, u"lcGnow_omemo");
                                      return [&host, chosen](QWidget& widget, const FieldReader& row) {
                                          auto& button = dynamic_cast<tamenubtn&>(widget);
                                          button.pshowname = trim(row.text(u"taname"));
                                          button.gname().setText(button.pshowname);
                                          button.ptasteno = row.text(u"tasteno");
                                          button.paddprice = row.number(u"taprice");
                                          applyQuickLook(host, button, quickLook(host, row, u"tst"),
                                                         u"lnTmbtn_default_color", {&button.gprice()});
                                          button.pselect = tastes::holds(chosen, button.ptasteno);
                                          button.refresh();
                                      };
                                  }};
    return row;
}

}  // namespace rows

// ---- The item button

tgmenubtn::tgmenubtn(stdforms& form, QStringView name)
    : RowButton(form, name),
      image_(new Picture(form.context(), u"Image1", this)),
      gnote_(addDisplayBox(u"gnote")),
      gprice_(addDisplayBox(u"gprice")) {
    setFontSize(*gprice_, 15, true);
    gprice_->setValue(u"NT$10000"_s);
    faceLayout().insertWidget(0, image_, 1);
    faceLayout().addWidget(gnote_);
    faceLayout().addWidget(gprice_);
    gnote_->hide();
    // The surface hands over the button itself, so the order is made from what the button holds at
    // the moment of the touch.
    addTouchSurface(u"Shape3", [this] { orderQuickItem(host(), *this); });
}

void tgmenubtn::refresh() {
    gprice_->setValue(priceText(context(), pprice));
    useArialInEnglish(host(), {&gname(), gnote_, gprice_});
    // The picture box stands on the button from the start: whatever picture the host gives it shows, with or without
    // `pimgmk`, and a box without a picture leaves its room to the name.
    image_->setVisible(!image_->picture().isEmpty());
}

// Emptying pgoodname is what makes a touch on an unused button do nothing, since orderQuickItem
// returns on a blank name.
void tgmenubtn::clear(int backColour) {
    RowButton::clear(backColour);
    pgoodname.clear();
    ptsgno = 0;
    pprice = 0;
    gnote_->setInk(0);
    gprice_->setInk(0);
}

namespace {

/// The quick series' item of one touch, as its menu holds it.
struct QuickItem {
    QString name;
    QString menu;  ///< in 10
    int entry = 0;
    std::optional<Row> row;

    // Without a row, or without the column, the value is blank, so callers can test optional
    // columns such as Weightmk without checking first.
    Value of(QStringView field) const { return row ? optionalField(*row, field) : Value(); }
};

/// The quantity that the item asks for, 1 when it asks none; nothing when the user gave none.
std::optional<Decimal> askQuantity(const QuickTouch& touch, const tgmenubtn& button) {
    const Host& host = touch.host;
    if (!host.context().markIs(asksQuantity, u'1') || !button.pimgmk) return 1;
    QuantityAnswer asked;
    host.ask(u"qtyadd", asked, {113, 447, 1});
    if (asked.lnTradeqty != 0) return asked.lnTradeqty;
    host.refreshGrid();
    host.focusGridColumn(1);
    touch.order.selectLines();
    return std::nullopt;
}

/// The flavour set that the user chose for a set item; none when the item has none or the user took none.
FlavourAnswer askFlavours(const QuickTouch& touch, const QuickItem& item) {
    const Context& context = touch.host.context();
    FlavourAnswer flavours;
    // The cheap conditions come first and the table is read last, so a touch on an ordinary item
    // costs no extra query. Flavour sets exist for local sources and goodtype 1; goodtype 2 is the
    // set whose parts componentLines writes.
    if (touch.source.onServer() || !context.markIs(flavourSets, u'1') || item.of(u"goodtype").integer() != 1 ||
        !context.markIs(flavourSetsOff, u'0') ||
        !touch.source.first(tables::flavourSets, {{u"tsmno", item.menu}, {u"pkno", item.entry}}))
        return flavours;
    touch.host.ask(u"flavorform", flavours, {38, 98, item.menu, item.entry, QString(), item.name, QString()});
    // A dialog left without acceptance may still have filled some values; returning a fresh answer
    // keeps its extra price and texts off the line.
    return flavours.lTastemark ? flavours : FlavourAnswer{};
}

/// The item's price, for a member on the server by the customer's rate or the member price.
Decimal quickPrice(const QuickTouch& touch, const QuickItem& item) {
    // Mark '0', a local source or the program with placed lists gives the plain sale price. A
    // customer rate of 0 and a member price of 0 mean "none", so they leave the sale price
    // standing rather than making the item free.
    const Context& context = touch.host.context();
    Decimal price = item.of(u"saleprice").number();
    if (context.markIs(memberPrice, u'0') || !touch.source.onServer() || placedLists(touch.host)) return price;
    // The customer number is padded to ten Big5 bytes to match the key as the table stores it.
    const QString customer = big5::padRight(touch.order.header().text(u"ctmno"), 10);
    const Decimal rate = touch.source.lookUp(tables::customers, {{u"ctmno", customer}}, u"discrate").number();
    if (context.markIs(memberPrice, u'1') && rate != 0) price = percentOf(price, rate, touch.order.decimals().price);
    if (context.markIs(memberPrice, u'2') && item.of(u"mebprice").number() != 0) price = item.of(u"mebprice").number();
    return price;
}

/// The lines of a set item's parts, each under the menu of its own item where it names one.
Rows componentLines(const QuickTouch& touch, const QuickItem& item, Decimal quantity) {
    // Gives no lines unless goodtype is 2. Line number and group key are missing on purpose:
    // appendQuickItem sets them once the item and a possible partner are written.
    Rows components;
    if (item.of(u"goodtype").integer() != 2) return components;
    const Source& source = touch.source;
    for (const Row& part : source.rows(tables::quickComponents, {{u"tsmno", item.menu}, {u"pkno", item.entry}})) {
        // The part's price goes to listprice and no saleprice is set here, so the set is charged
        // on the item's own line. The leading '-' also matters to settleQuick, which recognises
        // parts by it when it counts whole portions.
        Row line{{u"goodname2", u'-' + trim(part.text(u"goodname"))},
                 {u"listprice", part.number(u"saleprice")},
                 {u"okind", touch.words.attached},
                 {u"tradeqty", quantity},
                 {u"mkdname", source.lookUp(tables::menus, {{u"tsmno", part.get(u"tsmno")}}, u"tsmname").toString()},
                 {u"tsmno", item.menu},
                 {u"tsgno", item.entry}};
        // With an item of its own, the part is filed under that item's menu and entry instead of
        // the set's, and it takes over that item's goods code.
        if (part.has(u"igpkno") && !isBlank(part.text(u"gtsmno"))) {
            const Row itsItem{{u"tsmno", part.get(u"gtsmno")}, {u"pkno", part.get(u"igpkno")}};
            line.set(u"tsmno", part.get(u"gtsmno"));
            line.set(u"tsgno", part.get(u"igpkno"));
            // A part whose item has left the menu keeps a blank goods code.
            line.set(u"goodno", source.lookUp(tables::quickItems, itsItem, u"goodno").toString());
        }
        components.push_back(line);
    }
    return components;
}

/// What the user gave for the item: its quantity, its flavours and, for an item that is weighed, its weight.
struct QuickChoice {
    Decimal quantity;
    FlavourAnswer flavours;
    std::optional<Weight> weight;
};

/// The item's line at its price, or its promotion price on the days of the promotion, and what follows it.
void appendQuickItem(QuickTouch& touch, const QuickItem& item, const QuickChoice& choice) {
    Order& order = touch.order;
    const Context& context = touch.host.context();
    const FlavourAnswer& flavours = choice.flavours;
    const Decimal quantity = choice.quantity;
    const Rows components = componentLines(touch, item, quantity);
    // Worked out before the item is appended and kept for the parts. A partner taken in between
    // uses up a further key, so reading the header again later would tie the parts to the wrong
    // group.
    const int group = order.header().integer(u"bmaxno") + 1;
    Decimal base = quickPrice(touch, item);
    const Decimal extra = flavours.lnTemp_oaddprice;
    const QDate first = item.of(u"probdate").date();
    const QDate last = item.of(u"proedate").date();
    // Both days are inclusive, and both must be valid dates for the promotion to count. The
    // promotion price replaces whatever quickPrice found, a member price included.
    if (first.isValid() && last.isValid() && first <= context.today() && context.today() <= last)
        base = item.of(u"proprice").number();
    // saleprice2 holds the price without extras and saleprice the price with them: a base of 50
    // with flavours for 5 stores 50, 55 and oaddpri 5. toggleQuickTaste later adds new extras to
    // saleprice2, so mixing them in here would charge them twice. A weighed item takes its weight
    // as quantity, while its parts keep the quantity that was asked.
    order.append({{u"goodname2", item.name},
                  {u"tradeqty", choice.weight ? choice.weight->value : quantity},
                  {u"saleprice2", base},
                  {u"saleprice", base + extra},
                  {u"cost", item.of(u"cost").number()},
                  {u"bpkno", group},
                  {u"line_no", order.highestLineNumber() + 1},
                  {u"tsmno", item.menu},
                  {u"tsgno", item.entry},
                  {u"notdis", item.of(u"nodismk").integer()},
                  {u"mkdname", touch.source.lookUp(tables::menus, {{u"tsmno", item.menu}}, u"tsmname").toString()},
                  {u"goodno", item.of(u"goodno").text()},
                  {u"oaddpri", extra},
                  {u"omemo", flavours.lcTemp_memo},
                  {u"rem", flavours.lcTemp_memon},
                  {u"okind", u""_s}});
    // The item's key is taken before the combination is offered, so that the partner gets a
    // different one.
    order.takeGroupKey();
    touch.output.appendRow();

    if (!touch.source.onServer() && context.markIs(combinations, u'1'))
        offerCombination(touch, item.menu, item.entry, quantity);
    Decimal next = order.highestLineNumber();
    for (Row line : components) {
        // Truncating returns to whole numbers after a discount line: from 4.1 the parts become 5,
        // 6 and so on.
        line.set(u"line_no", next = (next + 1).truncated());
        line.set(u"bpkno", group);
        order.append(line);
        touch.output.appendRow();
    }
    keyLinesWithoutKeys(order, [&] { touch.output.appendRow(); });
    touch.host.setBox(members::lineName, item.name);
    touch.host.setBox(members::lineQuantity, quantity);
}

}  // namespace

void orderQuickItem(const Host& host, const tgmenubtn& button) {
    // The output is built from the order and source of the object being initialised, which works
    // because both stand before it in QuickTouch.
    QuickTouch touch{
        host, host.source(), Order(host), {touch.order, touch.source, outputs::tgmenubtn()}, wordsOf(host)};
    QuickItem item{trim(button.pgoodname), menuCode(button.ptsmenuno), button.ptsgno};
    if (item.name.isEmpty()) return;
    const std::optional<Decimal> quantity = askQuantity(touch, button);
    if (!quantity) return;
    // The row is read again from the table, and the prices and flags of the line come from it; the
    // button supplies the name, the menu and the entry.
    item.row = touch.source.first(tables::quickItems, {{u"tsmno", item.menu}, {u"pkno", item.entry}});
    QuickChoice choice{*quantity, askFlavours(touch, item), std::nullopt};

    Order& order = touch.order;
    // Weighing needs a host with the scale switched on, a local source and an item marked for it.
    // A failed weighing writes no line, yet the totals are settled and shown below as usual.
    const bool weighed = host.has(scaleIsOn) && !touch.source.onServer() && item.of(u"Weightmk").integer() == 1;
    if (weighed) choice.weight = weigh(host);
    if (weighed && !choice.weight) {
        // The keys are taken all the same, as for a line that is written.
        order.takeLineKey();
        order.takeGroupKey();
        host.say(zeroWeight);
        host.setBox(members::lineName, QString());
        host.setBox(members::lineQuantity, 0);
    } else {
        appendQuickItem(touch, item, choice);
    }

    // The total is worked out first, then the cursor goes to the last line, so that the display
    // and the grid come up on what was just added.
    const Decimal total = settleQuick(touch, false);
    order.selectLines();
    order.lines().bottom();
    touch.output.show(total);
    positionGrid(host, order);
}

// ---- The menu directory

tmenubtn::tmenubtn(stdforms& form, QStringView name)
    : RowButton(form, name, Caption::sinks), image_(new Picture(form.context(), u"Image1", this)) {
    image_->hide();
    faceLayout().insertWidget(0, image_, 1);
    addTouchSurface(u"Shape1", [this] { showQuickMenu(host(), ptsmenuno); });
}

void tmenubtn::refresh() {
    useArialInEnglish(host(), {&gname()});
    // Without pimgmk the picture stays hidden as the constructor left it; with it, an empty
    // picture is still not shown.
    if (pimgmk) image_->setVisible(!image_->picture().isEmpty());
}

void showQuickMenu(const Host& host, const QString& menu) {
    // Must come before the row is started, because quickItemList reads the menu from this property
    // and not from an argument.
    host.setProperty(u"ptsmenuno", menu);
    const PagedRow& row = rows::quickItems();
    clearRow(host, row);
    const int count = countNamed(host, tables::quickItems, {{u"tsmno", menuCode(menu)}}, u"goodname");
    const Rows shown = startRow(host, row, count, row.filler(host));
    // The first item shown becomes the current one. A menu without items leaves ptsgno as it was.
    if (!shown.empty()) host.setProperty(u"ptsgno", shown.front().get(u"pkno"));
    // A form may lack either container, so each is looked up before it is refreshed.
    if (host.find(u"kindctn")) host.refresh(u"kindctn");
    host.setProperty(u"ptsgpagen", 1);
    if (host.find(u"goodctn")) host.refresh(u"goodctn");
}

pointbtnt::pointbtnt(stdforms& form, QStringView name) : RowPager(form, name, Captions::followLanguage) {}

const PagedRow* pointbtnt::row() const {
    // The modes match those set in the two rows. Any other ppmode gives a null pointer, so the
    // caller must be ready for a pager without a row.
    return ppmode == 1 ? &rows::quickMenus() : ppmode == 2 ? &rows::quickItems() : nullptr;
}

void pointbtnt::afterPaging(bool) {
    host().refresh();
    positionGrid(host(), Order(host()));
}

// ---- The tastes

tamenubtn::tamenubtn(stdforms& form, QStringView name)
    : RowButton(form, name, Caption::refreshes),
      image_(new Picture(form.context(), u"Image1", this)),
      selimg_(new Picture(form.context(), u"selimg", this)),
      gprice_(addDisplayBox(u"gprice")) {
    image_->hide();
    selimg_->setPicture(u"jpg\\tselect.png"_s);
    selimg_->hide();
    gprice_->setValue(u"NT$10000"_s);
    faceLayout().addWidget(gprice_);
    addTouchSurface(u"Shape1", [this] { toggleQuickTaste(host(), *this); });
}

void tamenubtn::refresh() {
    const int decimals = context().get(cPridec).toInt();
    // No extra shows nothing and a surcharge gets its own wording; a reduction is printed as a
    // plain number, such as -5 with no decimals.
    gprice_->setValue(paddprice == 0  ? QString()
                      : paddprice > 0 ? addPriceText(context(), paddprice)
                                      : paddprice.toString(decimals));
    gname().setText(pshowname);
    setSunken(pselect);
    useArialInEnglish(host(), {&gname(), gprice_});
    // The selection picture follows pselect for buttons with pselmk; the sunken look above shows
    // the choice on every button.
    if (pselmk) selimg_->setVisible(pselect);
    if (pimgmk) image_->show();
}

void tamenubtn::clear(int backColour) {
    RowButton::clear(backColour);
    pshowname.clear();
    ptasteno.clear();
    paddprice = 0;
    pselect = false;
    gprice_->setInk(0);
}

// Works on the line where the cursor stands. Without one, the list starts empty and the touch
// still changes the buttons and lcGnow_omemo, but no line is written.
void toggleQuickTaste(const Host& host, tamenubtn& button) {
    QuickTouch touch{
        host, host.source(), Order(host), {touch.order, touch.source, outputs::tamenubtn()}, wordsOf(host)};
    Order& order = touch.order;
    Cursor& lines = order.lines();
    const bool hasLine = !lines.eof() && lines.count() > 0;
    // The keys and the kind are noted now, while the cursor is still on the line; the steps below
    // move it.
    const int key = hasLine ? lines.integer(u"pkno") : 0;
    const int group = hasLine ? lines.integer(u"bpkno") : 0;
    const QString kind = hasLine ? kindOf(lines) : QString();
    QString list = hasLine ? lines.text(u"omemo") : QString();

    button.pselect = !button.pselect;
    button.refresh();
    list = tastes::toggled(list, button.ptasteno, button.pselect);
    host.context().variables().set(u"lcGnow_omemo", list);
    const int count = host.property(u"pmtotbtn").integer();
    for (int number = 1; number <= count; ++number) {
        // Buttons are found by number, and gaps in the numbering are passed over. All are marked
        // again from the new list, so buttons with the same taste number agree.
        auto* other = host.find<tamenubtn>(numbered(u"menuctn.mbtn", number));
        if (!other) continue;
        other->pselect = tastes::holds(list, other->ptasteno);
        other->refresh();
    }
    const tastes::Chosen chosen = tastes::chosenIn(touch.source, list);

    int shown = key;
    if (hasLine && order.goTo(key)) {
        lines.set(u"rem", chosen.names);
        lines.set(u"oaddpri", chosen.price);
        lines.set(u"omemo", list);
        const auto reprice = [](Cursor& line) {
            // Rebuilds the price from its parts instead of adjusting it, so switching a taste on
            // and off leaves no remainder: 50 with a taste of 5 gives 55, and without it 50 again.
            line.set(u"saleprice", line.number(u"saleprice2") + line.number(u"oaddpri") + line.number(u"paddpri"));
        };
        if (kind != touch.words.attached) {
            reprice(lines);
        } else {
            // A component's tastes are paid on its set meal's line.
            const Decimal tastesOfParts =
                order.sum([](const FieldReader& line) { return line.number(u"oaddpri"); },
                          [&](const FieldReader& line) {
                              return kindOf(line) == touch.words.attached && line.integer(u"bpkno") == group;
                          });
            lines.top();
            shown = 0;
            // Finds the first line of the group that is not a part, which is the set itself since
            // its line is appended before its parts. Its key goes into shown, so the cursor ends
            // on the line whose price changed.
            if (lines.locate([&](const FieldReader& line) {
                    return line.integer(u"bpkno") == group && kindOf(line) != touch.words.attached;
                })) {
                lines.set(u"oaddpri", tastesOfParts);
                reprice(lines);
                shown = lines.integer(u"pkno");
            }
        }
    }

    const Decimal total = settleQuick(touch, true);
    // The line is found again by its key, as settling and showing go through the order, and once
    // more after the display so that the grid comes up on it.
    order.goToOrLast(shown);
    touch.output.show(total);
    order.goToOrLast(shown);
    if (host.find(u"menuctn")) host.refresh(u"menuctn");
    host.refreshGrid();
    host.focusGridColumn(1);
    host.focusGridColumn(2);
}

tapointbtn::tapointbtn(stdforms& form, QStringView name) : RowPager(form, name, Captions::followLanguage) {}

const PagedRow* tapointbtn::row() const {
    return &rows::quickTastes();
}

void tapointbtn::afterPaging(bool forward) {
    // The whole host is refreshed after paging back; paging forward adds nothing here.
    if (!forward) host().refresh();
}

}  // namespace qm::ordering
