/*
 * Lets a user choose the sizes, flavours and set-meal items of one goods item. The choices live in
 * the SelectionMemos of the host: a touch loads them, changes them and stores them again, and the
 * buttons are then set from the memos, as they are after a page turn. Touching a group button
 * makes its group the current one and fills the item buttons. Touching an item applies that item's
 * rules and works out names and prices over the groups of the goods item. Sizes take a path of
 * their own, with one chosen at a time.
 */
#include "ordering/buttons/option_buttons.h"

#include <QScopeGuard>
#include <QVBoxLayout>

#include "core/globals.h"
#include "platform/values/big5.h"

namespace qm::ordering {
namespace {

constexpr Mark optionLooks{MarkString::sixth, 55};  ///< '1': the items' own colours and fonts

QString groupCode(const Host& host) {
    // The same padded form goes into the table lookups and the memo keys, and touchItem compares
    // it with the group of each memo entry. A bare code in one of these places could fail to
    // match.
    return big5::padRight(host.property(u"ptsgsno").toString(), 20);
}

/// The goods item that the dialog is for.
Row goodsKey(const Host& host) {
    // The key has three parts: menu, kind and goods number. Callers that want the groups of a
    // whole kind remove `gpkno` from it.
    return {{u"tsmno", menuCode(host.property(u"ptsmenuno"))},
            {u"kpkno", host.property(u"ptskno").integer()},
            {u"gpkno", host.property(u"ptsgno").integer()}};
}

/// Where the buttons of each kind of option stand, and how many there are.
struct OptionRow {
    // The button's number is appended, so the third flavour button is "menuctnoi.gbtnoi3". These
    // names have to agree with those that RowPlace::options builds for the same rows.
    QString prefix;
    QString count;
};

OptionRow optionRowOf(int mode) {
    switch (mode) {
        case gmenubtns::size: return {u"menuctn.gbtns"_s, u"pmtotbtns"_s};
        case gmenubtns::flavour: return {u"menuctnoi.gbtnoi"_s, u"pmtotbtnoi"_s};
        default: return {u"menuctnpi.gbtnpi"_s, u"pmtotbtnpi"_s};
    }
}

// Hidden buttons are included. Those that were cleared have the number 0, which callers must not
// take for a chosen item.
std::vector<gmenubtns*> optionButtons(const Host& host, int mode) {
    const OptionRow row = optionRowOf(mode);
    std::vector<gmenubtns*> found;
    for (int i = 1; i <= host.property(row.count).integer(); ++i)
        if (auto* button = host.find<gmenubtns>(numbered(row.prefix, i))) found.push_back(button);
    return found;
}

// The names are collected with a comma before each, so ",Hot,Sweet" becomes "Hot,Sweet".
QString namesText(const QString& names) {
    return names.size() > 1 ? names.mid(1) : names;
}

/// "(+13)" for an add price of 12.6; nothing for an item that adds none. `shown` is what the chosen quantity adds.
QString addedPrice(Decimal price, Decimal shown) {
    // `price` decides whether there is a text and `shown` what it says: a price of 5 taken three
    // times gives "(+15)".
    return price == 0 ? QString() : u"(+"_s + shown.rounded(0).toString(0) + u')';
}

QString addedPrice(Decimal price) {
    return addedPrice(price, price);
}

// ---- Sizes

void touchSize(const Host& host, gmenubtns& button, SelectionMemos& memos) {
    button.pselect = !button.pselect;
    if (button.pselect) {
        // Assigned, not added: the new size replaces the former one, which keeps the choice to a
        // single size.
        memos.lcSmemo = rightAligned(button.ppkno);
    } else {
        memos.lcSmemo.clear();
        // Price and box are reset here because the loop over the sizes below writes them just for
        // a chosen size.
        memos.lnSizeprice = 0;
        host.setBox(u"stextbox3", 0);
    }
    for (gmenubtns* other : optionButtons(host, gmenubtns::size)) {
        // The test for an empty memo is needed: an empty text converts to 0, which is also the
        // number of a cleared button, and such buttons would show as chosen.
        other->pselect = !memos.lcSmemo.isEmpty() && other->ppkno == memos.lcSmemo.trimmed().toInt();
        other->refresh();
    }
    QString names;
    for (const Row& size : host.source().rows(tables::sizes, goodsKey(host), {u"line_no"_s})) {
        if (!memo::holds(memos.lcSmemo, rightAligned(size.integer(u"pkno")))) continue;
        names += u',' + trim(size.text(u"sizename"));
        memos.lnSizeprice = size.number(u"listprice");
        host.setBox(u"stextbox3", memos.lnSizeprice);
    }
    memos.lcSmemon = namesText(names);
    host.setBox(u"stextbox1", memos.lcSmemon);
}

// ---- Flavour and set-meal items

struct ItemRules {
    // Each rule is off at 0, which is also what an item without a table row gets.
    int single = 0;
    int most = 0;
    int asksQuantity = 0;
};

const Text tooMany{u"S 最多只能選%1項"};

/// The lists of the goods item's groups, each with its items in their order.
Rows itemsOfAllGroups(const Host& host, bool setMeal) {
    const Source source = host.source();
    Rows groups;
    if (setMeal)
        groups = source.rows(tables::goodsSetMealGroups, goodsKey(host));
    else if (trim(host.property(u"podatatype").toString()) == u"0")
        groups = source.rows(tables::goodsFlavourGroups, goodsKey(host));
    else {
        // Any other data type keeps the flavour groups by kind, so the goods number leaves the
        // key. The list in groupRow makes the same choice and must stay in step, or items chosen
        // from the groups on show would be missing from names and price.
        Row key = goodsKey(host);
        key.remove(u"gpkno");
        groups = source.rows(tables::kindFlavourGroups, key);
    }
    Rows items;
    for (const Row& group : groups)
        for (Row& item : source.rows(setMeal ? tables::setMealItems : tables::flavourItems,
                                     {{u"gtstno", group.get(u"gtstno")}}, {u"line_no"_s}))
            items.push_back(std::move(item));
    return items;
}

/// The names and add prices of what is chosen over all groups of the item, in their order, in the memos and the
/// dialog's boxes. `group` is the group on show, whose fixed price stands for a whole set meal.
void showChosen(const Host& host, SelectionMemos& memos, bool setMeal, const QString& group) {
    // Names and sum are built afresh from the memo and the tables at each touch instead of being
    // adjusted, so giving up an item needs no subtraction.
    const QString& chosen = setMeal ? memos.lcPmemo : memos.lcOmemo;
    const Source source = host.source();
    const int amountDecimals = host.decimals().amount;
    QString names;
    Decimal sum;
    for (const Row& item : itemsOfAllGroups(host, setMeal)) {
        const QString itemKey = memo::itemKey(item.text(u"gtstno"), item.integer(u"pkno"));
        if (!memo::holds(chosen, itemKey)) continue;
        const Decimal addPrice = item.number(u"addprice");
        if (!setMeal) {
            names += u',' + trim(item.text(u"tstname")) + addedPrice(addPrice);
            sum += addPrice;
            continue;
        }
        const int quantity = memo::quantityOf(chosen, itemKey);
        // Each item by the rule of its own group: once, or for each of its quantity
        const bool perUnit =
            source.lookUp(tables::setMealGroups, {{u"gtstno", item.get(u"gtstno")}}, u"addmark").integer() != 0;
        // With an add price of 5 and a quantity of 3 this is 15 per unit, or 5 when the group adds
        // its price once.
        const Decimal price = perUnit ? addPrice * quantity : addPrice;
        names += u',' + trim(item.text(u"pkgoodname")) + addedPrice(addPrice, price);
        // The name shows a whole number while the sum keeps the amount decimals: 12.6 taken twice
        // reads "(+25)" and, with one decimal, adds 25.2.
        sum += perUnit ? price.rounded(amountDecimals) : price;
    }
    if (!setMeal) {
        memos.lcOmemon = namesText(names);
        memos.lnOaddprice = sum;
        host.setBox(u"stextbox2", memos.lcOmemon);
        host.setBox(u"stextbox4", sum);
        return;
    }
    // A fixed price above 0 replaces the sum, whether that is higher or lower. The names still
    // carry the add prices of the single items.
    memos.lcPmemon = namesText(names);
    if (const Decimal fixed = source.lookUp(tables::setMealGroups, {{u"gtstno", group}}, u"taddpri").number();
        fixed > 0)
        sum = fixed;
    memos.lnPaddprice = sum;
    host.setBox(u"stextbox1", memos.lcPmemon);
    host.setBox(u"stextbox3", sum);
}

void touchItem(const Host& host, gmenubtns& button, SelectionMemos& memos) {
    const bool setMeal = button.pmode == gmenubtns::setMeal;
    QString& chosen = setMeal ? memos.lcPmemo : memos.lcOmemo;
    const QString group = groupCode(host);
    const QString key = memo::itemKey(group, button.ppkno);
    const Source source = host.source();

    // The rules belong to the touched item, not to its group, so two items of one group can differ
    // in them.
    const std::optional<Row> own = source.first(setMeal ? tables::setMealItems : tables::flavourItems,
                                                {{u"gtstno", group}, {u"pkno", button.ppkno}});
    const ItemRules rules{own ? own->integer(u"oneflag") : 0, own ? own->integer(u"maxflag") : 0,
                          own && setMeal ? own->integer(u"qtyflag") : 0};

    // A group's rules hold over all its items, on whichever page they stand.
    const auto othersOfGroup = [&] {
        // A list of its own, so that the loop below can rewrite `chosen` while it walks the
        // entries.
        QStringList others;
        for (const QString& entry : memo::keys(chosen, setMeal))
            if (memo::groupOf(entry) == group && entry != key) others << entry;
        return others;
    };
    // `single` goes before `most`: an item with both clears the others and is not held to the
    // maximum. With a maximum of 2, a new item is accepted beside one other and refused beside
    // two. The refusal comes before pselect changes, so button and memo still agree.
    if (rules.single > 0) {
        for (const QString& other : othersOfGroup()) chosen = memo::removed(chosen, other, setMeal);
    } else if (rules.most > 0 && !memo::holds(chosen, key) && othersOfGroup().size() >= rules.most) {
        // Only a choice is held to the maximum: an item chosen under another item's rule can always be given up.
        throw TouchEnded(tooMany.arg(rules.most));
    }

    button.pselect = !button.pselect;
    if (!button.pselect) {
        button.pqty = 0;
        chosen = memo::removed(chosen, key, setMeal);
    } else if (!setMeal) {
        chosen = memo::added(chosen, key);
    } else {
        // An item that asks for no quantity is taken once.
        int quantity = 1;
        if (rules.asksQuantity == 1) {
            const bool mobile = hostNumber(host, u"_xMobilemark") != 0;
            const Value answer = host.context().openForm(mobile ? u"mtqtyadd" : u"tqtyadd",
                                                         {mobile ? 0 : 113, mobile ? 0 : 447, button.pqty});
            // A null answer falls back on the button's quantity, which is 0 for an item that was
            // not chosen until now.
            quantity = answer.isNull() ? button.pqty : answer.integer();
        }
        chosen = memo::withQuantity(chosen, key, quantity);
    }
    // The memo has the last word: each button of this kind is set from it, which also releases
    // those that a single choice pushed out and corrects the touched one if its quantity did not
    // keep it in the memo.
    for (gmenubtns* other : optionButtons(host, button.pmode)) {
        const QString itsKey = memo::itemKey(group, other->ppkno);
        other->pselect = memo::holds(chosen, itsKey);
        if (setMeal) other->pqty = other->pselect ? memo::quantityOf(chosen, itsKey) : 0;
        other->refresh();
    }
    button.refresh();
    showChosen(host, memos, setMeal, group);
}

// ---- Filling the rows

void applyOptionLook(const Host& host, RowButton& button, const FieldReader& item) {
    const int defaultBack = hostNumber(host, u"lnTsmbtn_default_color");
    if (!host.context().markIs(optionLooks, u'1')) {
        setDefaultFont(host, button.gname());
        setInk(button.gname(), 0);
        return button.setFace(defaultBack);
    }
    // A colour of 0 in the item falls back to the default back colour. Font and ink are left as
    // they are when the item names none, so the button must have been cleared before.
    const int back = optionalField(item, u"bbackcolor").integer();
    button.setFace(back != 0 ? back : defaultBack);
    applyFontText(button.gname(), optionalField(item, u"gfontname").toString());
    if (const int ink = optionalField(item, u"gfontcolor").integer(); ink != 0) setInk(button.gname(), ink);
}

PagedRow::Filler fillItems(const Host& host, bool setMeal) {
    // Read once for the whole page. The filler keeps copies of the choices and the group, but
    // holds the host by reference and must not outlive it.
    SelectionMemos memos;
    host.load(memos);
    const QString chosen = setMeal ? memos.lcPmemo : memos.lcOmemo;
    const QString group = groupCode(host);
    return [&host, chosen, group, setMeal](QWidget& widget, const FieldReader& item) {
        // A cast to a reference throws std::bad_cast when a widget under a button's name is of
        // another class.
        auto& button = dynamic_cast<gmenubtns&>(widget);
        button.ppkno = item.integer(u"pkno");
        applyOptionLook(host, button, item);
        button.gname().setText(trim(item.text(setMeal ? u"pkgoodname" : u"tstname")));
        button.pprice = item.number(u"addprice");
        const QString key = memo::itemKey(group, button.ppkno);
        button.pselect = memo::holds(chosen, key);
        button.pqty = setMeal && button.pselect ? memo::quantityOf(chosen, key) : 0;
        button.refresh();
    };
}

PagedRow::Filler fillGroups(const Host& host, bool setMeal) {
    return [&host, setMeal](QWidget& widget, const FieldReader& row) {
        auto& button = dynamic_cast<GroupButton&>(widget);
        button.ptsgsno = row.text(u"gtstno");
        button.pprice = 0;
        // A set-meal row carries its group's name itself, while the name of a flavour group takes
        // a lookup for each button.
        button.gname().setText(
            trim(setMeal ? row.text(u"pkname")
                         : host.source()
                               .lookUp(tables::flavourGroups, {{u"gtstno", row.get(u"gtstno")}}, u"gtstname")
                               .toString()));
        button.refresh();
    };
}

void clearGroup(const Host& host, QWidget& widget, bool forward) {
    auto& button = dynamic_cast<GroupButton&>(widget);
    button.hide();
    button.gname().clear();
    button.ptsmenuno.clear();
    button.ptskno = 0;
    // A Back keeps ink, font and face as they are; a Next or a start fill sets them to the
    // defaults.
    if (!forward) return;
    setInk(button.gname(), 0);
    setDefaultFont(host, button.gname());
    button.setFace(hostNumber(host, u"lnTkbtn_default_color"));
}

Rows itemList(const Host& host, bool setMeal, int limit) {
    return host.source().select(setMeal ? tables::setMealItems : tables::flavourItems,
                                {.equal = {{u"gtstno", groupCode(host)}}, .orderBy = {u"line_no"_s}, .limit = limit});
}

PagedRow itemRow(bool setMeal) {
    // Mode 3 has to agree with the row() of both pagers. There is no `clear` here, so clearRow
    // uses gmenubtns::clear, which also resets number, price and choice.
    return {.place = RowPlace::options(setMeal ? u"pi" : u"oi", u"lnTsmbtn_default_color"),
            .mode = 3,
            .list = [setMeal](const Host& host, int limit) { return itemList(host, setMeal, limit); },
            .filler = [setMeal](const Host& host) { return fillItems(host, setMeal); }};
}

PagedRow groupRow(bool setMeal) {
    return {.place = RowPlace::options(setMeal ? u"p" : u"o", u"lnTkbtn_default_color"),
            .mode = 2,
            .list =
                [setMeal](const Host& host, int limit) {
                    Row key = goodsKey(host);
                    // Table and key change together: the table of the kind's groups is asked
                    // without the goods number.
                    const bool ownGroups = setMeal || trim(host.property(u"podatatype").toString()) == u"0";
                    if (!ownGroups) key.remove(u"gpkno");
                    const Table& table = setMeal     ? tables::goodsSetMealGroups
                                         : ownGroups ? tables::goodsFlavourGroups
                                                     : tables::kindFlavourGroups;
                    return host.source().select(table, {.equal = key, .orderBy = {u"line_no"_s}, .limit = limit});
                },
            .clear = [](QWidget& button, int,
                        bool forward) { clearGroup(Host(dynamic_cast<GroupButton&>(button).form()), button, forward); },
            .filler = [setMeal](const Host& host) { return fillGroups(host, setMeal); }};
}

}  // namespace

namespace rows {

// The four rows are built at their first use and then live as long as the program, so the pagers
// can hand out pointers to them.
const PagedRow& flavourGroups() {
    static const PagedRow row = groupRow(false);
    return row;
}
const PagedRow& flavourItems() {
    static const PagedRow row = itemRow(false);
    return row;
}
const PagedRow& setMealGroups() {
    static const PagedRow row = groupRow(true);
    return row;
}
const PagedRow& setMealItems() {
    static const PagedRow row = itemRow(true);
    return row;
}

}  // namespace rows

gmenubtns::gmenubtns(stdforms& form, QStringView name)
    : RowButton(form, name),
      check_(new chkbox(form, u"Chkbox1", {})),
      gnote_(addDisplayBox(u"gnote")),
      gprice_(addDisplayBox(u"gprice")) {
    check_->setParent(this);
    check_->setFocusPolicy(Qt::NoFocus);
    // The check box just shows the state. Clicks pass through it, and refresh() sets it from
    // pselect.
    check_->setAttribute(Qt::WA_TransparentForMouseEvents);
    auto* foot = new QHBoxLayout;
    foot->addWidget(check_);
    foot->addWidget(gnote_, 1);
    faceLayout().addWidget(gprice_);
    faceLayout().addLayout(foot);
    setFontSize(*gprice_, 15, true);
    addTouchSurface(u"Shape3", [this] { touch(); });
}

// Price, quantity, tick and pressed look are derived from the fields here, so whoever changes a
// field must call this afterwards. A quantity of 3 without decimals reads "X3", and 0 leaves the
// box empty.
void gmenubtns::refresh() {
    const Context& context = this->context();
    gprice_->setValue(pmode == size ? priceText(context, pprice) : addPriceText(context, pprice));
    gnote_->setValue(pqty != 0 ? u'X' + Decimal(pqty).toString(context.get(cQtydec).toInt()) : QString());
    check_->setChecked(pselect);
    setSunken(pselect);
}

// pmode is left alone on purpose: a page turn clears and refills the button without setting its
// kind again.
void gmenubtns::clear(int backColour) {
    RowButton::clear(backColour);
    ppkno = 0;
    pprice = 0;
    pselect = false;
    pqty = 0;
}

void gmenubtns::touch() {
    SelectionMemos memos;
    // Loaded before the guard exists, so that a failed load does not write empty memos back to the
    // host.
    host().load(memos);
    // What a touch changed before a rule or the server stopped it stays changed.
    const auto keep = qScopeGuard([&] { host().store(memos); });
    pmode == size ? touchSize(host(), *this, memos) : touchItem(host(), *this, memos);
}

GroupButton::GroupButton(stdforms& form, QStringView name, bool setMeal) : RowButton(form, name, Caption::sinks) {
    addTouchSurface(u"Shape1", [this, setMeal] {
        // The group code is read at the touch, as each page fill gives the button another group;
        // the kind of group is fixed when the button is made.
        showGroup(host(), ptsgsno, setMeal);
        refresh();
    });
}

void GroupButton::clear(int backColour) {
    RowButton::clear(backColour);
    ptskno = 0;
}

const PagedRow* pointbtns::row() const {
    // Modes 2 and 3 are those that groupRow and itemRow give. For any other mode the pager gets no
    // row and turns nothing.
    return ppmode == 2 ? &rows::flavourGroups() : ppmode == 3 ? &rows::flavourItems() : nullptr;
}

const PagedRow* pointbtnp::row() const {
    return ppmode == 2 ? &rows::setMealGroups() : ppmode == 3 ? &rows::setMealItems() : nullptr;
}

void showGroup(const Host& host, const QString& group, bool setMeal) {
    // This must come first, since the list, the count and the filler get the group from this
    // property through groupCode.
    host.setProperty(u"ptsgsno", group);
    const PagedRow& row = setMeal ? rows::setMealItems() : rows::flavourItems();
    clearRow(host, row);
    const QStringView name = setMeal ? u"pkgoodname" : u"tstname";
    const int count =
        countNamed(host, setMeal ? tables::setMealItems : tables::flavourItems, {{u"gtstno", groupCode(host)}}, name);
    // The group's touch says what kind of options the buttons are; the pager leaves that as it is.
    const auto fill = [fillItem = row.filler(host), setMeal](QWidget& button, const FieldReader& item) {
        // Set before the item is filled, because the fill ends in refresh(), which picks the price
        // format by pmode.
        dynamic_cast<gmenubtns&>(button).pmode = setMeal ? gmenubtns::setMeal : gmenubtns::flavour;
        fillItem(button, item);
    };
    const Rows shown = startRow(host, row, count, fill);
    // The first item's number is noted as `ptsgxno`; a group without items leaves the former
    // value.
    if (!shown.empty()) host.setProperty(u"ptsgxno", shown.front().get(u"pkno"));
}

}  // namespace qm::ordering
