// The menu, kind and goods rows, and the touches on menus and kinds that fill them from their start.

#include "ordering/buttons/restaurant_buttons.h"
#include "ordering/order/goods.h"

namespace qm::ordering {
namespace {

/// What the current menu and kind are for the lists.
QString currentMenu(const Host& host) {
    return menuCode(host.property(u"ptsmenuno"));
}

int currentKind(const Host& host) {
    return host.property(u"ptskno").integer();
}

/// The goods of the current menu's current kind.
Row goodsKey(const Host& host) {
    // The count and the list of the goods row both use this key, so its pages match the number
    // counted. It reads the host each time, so `ptsmenuno` and `ptskno` must be set before the row
    // is started.
    return {{u"tsmno", currentMenu(host)}, {u"kpkno", currentKind(host)}};
}

bool storedLooks(const Host& host) {
    // Any value but "1", a blank one included, means that the colours and fonts in the tables are
    // ignored.
    return trim(hostText(host, u"lcFont_Default_mark")) == u"1";
}

/// The rule that the menus and kinds share: the row's own back colour, caption colour and font, else the defaults.
void applyLook(const Host& host, RowButton& button, const FieldReader& row, QStringView prefix, int defaultBack) {
    // Without stored looks the font alone is set here, and the button keeps the face that it has.
    if (!storedLooks(host)) return setDefaultFont(host, button.gname());
    const int back = row.integer(prefix.toString() + u"bcolor"_s);
    // A stored 0 stands for no colour. As 0 is also the number of black, a row can't ask for a
    // black face.
    button.setFace(back != 0 ? back : defaultBack);
    if (const int ink = row.integer(prefix.toString() + u"color"_s); ink != 0) setInk(button.gname(), ink);
    const QString font = row.text(prefix.toString() + u"font"_s);
    // A blank font falls back to the host's default text, so the caption never keeps the font of
    // the row shown before.
    applyFontText(button.gname(), isBlank(font) ? hostText(host, u"lcFont_Default_String") : font);
}

Rows listOf(const Host& host, const Table& table, const Row& equal, int limit) {
    return host.source().select(table, {.equal = equal, .orderBy = {u"line_no"_s}, .limit = limit});
}

/// The kind's caption colour and font, which its goods take when they have none of their own.
struct KindLook {
    int ink = 0;
    QString font;
};

KindLook kindLook(const Host& host) {
    const std::optional<Row> kind =
        host.source().first(tables::menuKinds, {{u"tsmno", currentMenu(host)}, {u"pkno", currentKind(host)}});
    // A kind that isn't found gives ink 0 and an empty font, which the filler takes as having no
    // look of its own.
    return kind ? KindLook{kind->integer(u"tskcolor"), kind->text(u"tskfont")} : KindLook{};
}

/// The product master's price, which is the same on every page; the menu row's own where that has none.
Decimal goodsPrice(const Host& host, const FieldReader& row) {
    const std::optional<Row> goods = goodsByCode(host.source(), row.text(u"goodno"));
    const Decimal price = goods ? goods->number(u"listprice") : Decimal();
    // A missing product and a list price of 0 both count as no price: with 0 in the master and 80
    // in the menu row, the button shows 80.
    return price != 0 ? price : row.number(u"listprice");
}

PagedRow::Filler fillGoods(const Host& host) {
    // Read once when the filler is made and then copied into it, so a page of goods costs one
    // query for the kind's look. The host is held by reference and must outlive the filler.
    const KindLook kind = kindLook(host);
    const int kindNumber = currentKind(host);
    return [&host, kind, kindNumber](QWidget& widget, const FieldReader& row) {
        auto& button = dynamic_cast<gmenubtn&>(widget);
        // The caption is trimmed, while `pgoodname` keeps the text as the table has it.
        button.gname().setText(trim(row.text(u"goodname2")));
        button.pgoodname = row.text(u"goodname2");
        button.pgoodno = row.text(u"goodno");
        button.ptsmenuno = row.text(u"tsmno");
        // This is the kind that was current when the filler was made, so `ptskno` has to be right
        // before `fillGoods` is called.
        button.ptskno = kindNumber;
        button.ptsgno = row.integer(u"pkno");
        button.pprice = goodsPrice(host, row);
        if (!storedLooks(host)) {
            setDefaultFont(host, button.gname());
        } else {
            const int back = row.integer(u"tsgbcolor");
            // Unlike the inks and the font, the back colour isn't taken from the kind: an item
            // without one gets the screen's default.
            button.setFace(back != 0 ? back : hostNumber(host, u"lnTgbtn_default_color"));
            // The kind's ink comes first and the item's second, so the item's wins. With 255 for
            // the kind, an item with 0 is written in red, and one with 65280 ends up green. Name,
            // note and price share the ink.
            for (const int ink : {kind.ink, row.integer(u"tsgcolor")}) {
                if (ink == 0) continue;
                setInk(button.gname(), ink);
                button.gnote().setInk(ink);
                button.gprice().setInk(ink);
            }
            QString font = row.text(u"tsgfont");
            // The font is looked for in three steps: the item's, its kind's, then the host's
            // default.
            if (isBlank(font)) font = kind.font;
            applyFontText(button.gname(), isBlank(font) ? hostText(host, u"lcFont_Default_String") : font);
        }
        // Comes last because it turns `pprice`, set above, into the text of the price box.
        button.refresh();
    };
}

void refreshRows(const Host& host) {
    // A host may lack some of these containers, and those are passed over.
    for (const QStringView row : {u"menuctn", u"kindctn", u"goodctn"})
        if (host.find(row)) host.refresh(row);
}

/// Counts the goods of the current menu and kind, and shows their first page.
void startGoods(const Host& host, bool lookFirst) {
    // Making the filler reads the kind's look from the source, so `lookFirst` settles whether that
    // read comes before or after the count. Either way the filler is made once.
    const PagedRow::Filler early = lookFirst ? fillGoods(host) : PagedRow::Filler();
    const int count = countNamed(host, tables::menuGoods, goodsKey(host), u"goodname2");
    const PagedRow::Filler fill = lookFirst ? early : fillGoods(host);
    const Rows shown = startRow(host, rows::goods(), count, fill);
    // The first item shown becomes the current one. With no goods to show, `ptsgno` keeps its
    // value.
    if (!shown.empty()) host.setProperty(u"ptsgno", shown.front().get(u"pkno"));
}

}  // namespace

namespace rows {

// The description is built at the first call and shared by all hosts, so it keeps no host itself:
// each function gets one as its argument.
const PagedRow& menus() {
    static const PagedRow row{
        .place = RowPlace::menus(),
        .mode = 1,
        .list =
            [](const Host& host, int limit) {
                return host.source().select(tables::menus, {.orderBy = {u"tsmno"_s}, .limit = limit});
            },
        .filler =
            [](const Host& host) {
                return [&host](QWidget& widget, const FieldReader& row) {
                    // The base class is enough here, since a menu sets nothing beyond the caption,
                    // the menu code and the look. A widget of another type would make the cast
                    // throw.
                    auto& button = dynamic_cast<RowButton&>(widget);
                    button.gname().setText(trim(row.text(u"tsmname")));
                    button.ptsmenuno = row.text(u"tsmno");
                    applyLook(host, button, row, u"tsm", hostNumber(host, u"lnTmbtn_default_color"));
                    button.refresh();
                };
            }};
    return row;
}

const PagedRow& kinds() {
    static const PagedRow row{.place = RowPlace::kinds(),
                              .mode = 2,
                              .list =
                                  [](const Host& host, int limit) {
                                      // Kinds are numbered within their menu, so the list is bound
                                      // to the current menu and follows `ptsmenuno`.
                                      return listOf(host, tables::menuKinds, {{u"tsmno", currentMenu(host)}}, limit);
                                  },
                              .filler =
                                  [](const Host& host) {
                                      return [&host](QWidget& widget, const FieldReader& row) {
                                          auto& button = dynamic_cast<kmenubtn&>(widget);
                                          button.gname().setText(trim(row.text(u"mkdname")));
                                          button.ptsmenuno = row.text(u"tsmno");
                                          button.ptskno = row.integer(u"pkno");
                                          applyLook(host, button, row, u"tsk",
                                                    hostNumber(host, u"lnTkbtn_default_color"));
                                          button.refresh();
                                      };
                                  }};
    return row;
}

// The list and the filler both depend on the current menu and kind, so paging stays within the
// goods that the last touch chose.
const PagedRow& goods() {
    static const PagedRow row{
        .place = RowPlace::goods(),
        .mode = 3,
        .list = [](const Host& host, int limit) { return listOf(host, tables::menuGoods, goodsKey(host), limit); },
        .filler = fillGoods};
    return row;
}

}  // namespace rows

const PagedRow* pointbtn::row() const {
    switch (ppmode) {
        case 1: return &rows::menus();
        case 2: return &rows::kinds();
        case 3: return &rows::goods();
        // With any other `ppmode` the pager has no row, and callers get null.
        default: return nullptr;
    }
}

void chooseMenu(const Host& host, const QString& menu) {
    // Set first, because the count, the list and the filler below find the menu through this
    // property and not through the argument.
    host.setProperty(u"ptsmenuno", menu);
    // Both rows are emptied before they are filled, so a menu with fewer kinds or goods leaves no
    // buttons of the former menu behind.
    clearRow(host, rows::kinds());
    clearRow(host, rows::goods());
    const int count = countNamed(host, tables::menuKinds, {{u"tsmno", currentMenu(host)}}, u"mkdname");
    const Rows shown = startRow(host, rows::kinds(), count, rows::kinds().filler(host));
    // Must come before `startGoods`, whose key and kind look read `ptskno`. If the new menu starts
    // with kind 3, the goods of kind 3 are shown.
    if (!shown.empty()) host.setProperty(u"ptskno", shown.front().get(u"pkno"));
    startGoods(host, false);
    refreshRows(host);
}

void chooseKind(const Host& host, const QString& menu, int kind) {
    host.setProperty(u"ptsmenuno", menu);
    // Both properties are written before the goods are started, for their key is made of the two.
    // The kind row stays on its page, as the touched button belongs to it.
    host.setProperty(u"ptskno", kind);
    clearRow(host, rows::goods());
    startGoods(host, true);
    refreshRows(host);
}

}  // namespace qm::ordering
