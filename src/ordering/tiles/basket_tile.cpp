/*
 * Shows one goods item as a tile and keeps the picks in numbered properties of the host. A touch
 * reads the basket into a list, adds the item and writes every slot back, then refreshes the host;
 * a right-click checks the user's rights and opens the goods form. The layout and the shortened
 * name both depend on the tile's size, so a resize works them out together.
 */
#include "ordering/tiles/basket_tile.h"

#include <QContextMenuEvent>

#include "core/globals.h"
#include "ordering/tiles/marks.h"
#include "platform/values/picture.h"

namespace qm::ordering {
namespace {

const Text basketFull{u"S 選購暫存已滿"};
const Text notAllowed{u"S 使用權限不足,不可使用此功能"};

constexpr int rightsColumn = 7;
constexpr int inset = 4;
constexpr int labelHeight = 22;

QString slotName(QStringView field, int slot) {
    return numbered(field, slot);
}

// Writes all ten slots, and those past the end of `picks` get an empty pick. Without that, a
// shorter list would leave old goods in the last slots.
void writeBasket(const Host& host, const std::vector<Pick>& picks) {
    for (int slot = 1; slot <= gsobj::slots; ++slot) {
        const Pick pick = slot <= static_cast<int>(picks.size()) ? picks[slot - 1] : Pick();
        host.setProperty(slotName(u"gtempno", slot), pick.goodno);
        host.setProperty(slotName(u"gtempname", slot), pick.name);
        host.setProperty(slotName(u"gtemppath", slot), pick.path);
        host.setProperty(slotName(u"gtempqty", slot), pick.quantity);
    }
}

/// The element of a list of lists, counted from 1; null when there is none.
Value elementAt(const Value& list, int number) {
    // Checks the type before the range, so a value that is no list gives null instead of being
    // read as one. This lets calls be nested for a cell of a table.
    if (list.type() != Value::Type::list || number < 1 || number > static_cast<int>(list.list().size())) return {};
    return list.list()[number - 1];
}

}  // namespace

// A slot counts as empty when its goods code is blank, whatever its other properties hold. With
// slots 1 and 3 filled the result has two picks, and the next `writeBasket` puts the second into
// slot 2.
std::vector<Pick> basketOf(const Host& host) {
    std::vector<Pick> picks;
    for (int slot = 1; slot <= gsobj::slots; ++slot) {
        const QString goodno = host.property(slotName(u"gtempno", slot)).text();
        if (isBlank(goodno)) continue;
        picks.push_back({goodno, host.property(slotName(u"gtempname", slot)).text(),
                         host.property(slotName(u"gtemppath", slot)).text(),
                         host.property(slotName(u"gtempqty", slot)).number()});
    }
    return picks;
}

gsobj::gsobj(stdforms& form, QStringView name)
    : Tile(form, name),
      picture_(new Picture(context(), u"Image1", this)),
      code_(addLabel(u"Slabel1")),
      name_(addLabel(u"Slabel2")),
      price_(addLabel(u"Slabel3")) {
    for (slabel* label : {code_, name_, price_}) label->setWordWrap(false);
    code_->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    price_->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    setFontSize(*code_, 13);
    setFontSize(*name_, 15, true);
    setFontSize(*price_, 15, true);
    TouchSurface* surface = addTouchSurface(u"Shape3", [this] { pick(); });
    surface->setContextMenuPolicy(Qt::CustomContextMenu);
    // Runs through the host's `touch`, which shows the text of the TouchEnded that `openGoods`
    // throws when the right is missing.
    connect(surface, &QWidget::customContextMenuRequested, this, [this] { host().touch([this] { openGoods(); }); });
}

void gsobj::refresh() {
    code_->setText(pgoodno);
    fitName();
    // A price of 0 leaves the label empty, so no "$0" is shown.
    price_->setText(pprice == 0 ? QString() : u"$"_s + trim(formatNumber(pprice, 14, host().decimals().price)));
    const bool hasPicture = !isBlank(ppath) && context().paths().find(trim(ppath));
    picture_->setPicture(hasPicture ? ppath : QString());
    picture_->setVisible(hasPicture);
}

// Code at the top, price at the bottom, name just above the price, and the picture gets what
// remains. In a tile of 128 by 128 the code starts at 4, the price at 102 and the name at 80,
// which leaves the picture 51 high from 27.
void gsobj::resizeEvent(QResizeEvent*) {
    const QRect room = rect().adjusted(inset, inset, -inset, -inset);
    code_->setGeometry(room.left() + inset, room.top(), room.width() - 2 * inset, labelHeight);
    price_->setGeometry(room.left() + inset, room.bottom() + 1 - labelHeight, room.width() - 2 * inset, labelHeight);
    name_->setGeometry(room.left() + inset, price_->y() - labelHeight, room.width() - 2 * inset, labelHeight);
    picture_->setGeometry(room.left(), code_->geometry().bottom() + 2, room.width(),
                          name_->y() - code_->geometry().bottom() - 4);
    // The name is cut to the label's width, so this must follow the new geometry.
    fitName();
}

/// A label that does not wrap would cut a long name at both ends.
void gsobj::fitName() {
    name_->setText(QFontMetrics(name_->font()).elidedText(trim(pgoodname), Qt::ElideRight, name_->width()));
    name_->setToolTip(trim(pgoodname));
}

// The same goods touched twice take two slots, each with quantity 1; quantities are not merged. A
// full basket ends the touch before anything is written.
void gsobj::pick() const {
    std::vector<Pick> picks = basketOf(host());
    if (picks.size() >= slots) throw TouchEnded(basketFull);
    picks.push_back({pgoodno, pgoodname, ppath, 1});
    writeBasket(host(), picks);
    host().refresh();
}

void gsobj::openGoods() const {
    const int row = context().get(_xSoftverno) == u"001" ? 12 : 11;
    if (!context().markIs(marks::rightsControl, u'0')) {
        // A missing row or column gives null, which is not text, so the right is refused rather
        // than granted. Only a text beginning with "1" lets the form open.
        const Value right = elementAt(elementAt(Value(context().get(_xUr)), row), rightsColumn);
        // A cell never filled holds false, as the whole table does at start-up.
        if (!right.isText() || !right.text().startsWith(u'1')) throw TouchEnded(notAllowed);
    }
    context().openForm(u"goods", {row, rightsColumn, pgoodno, 1});
}

}  // namespace qm::ordering
