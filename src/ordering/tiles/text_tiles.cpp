#include "ordering/tiles/text_tiles.h"

#include "core/globals.h"
#include "ordering/tiles/marks.h"
#include "ordering/tiles/tile_touches.h"
#include "platform/values/picture.h"

namespace qm::ordering {
namespace {

constexpr int inset = 4;
constexpr int figureHeight = 24;
constexpr int defaultTitleSize = 12;

/// A figure with those decimals, or nothing for 0.
QString shown(Decimal number, int decimals) {
    return number == 0 ? QString() : trim(formatNumber(number, 14, decimals));
}

}  // namespace

TextTile::TextTile(stdforms& form, QStringView name)
    : Tile(form, name),
      nameLabel_(addLabel(u"Slabel1")),
      price_(addDisplayBox(u"Stextbox2", coloursOf(context()).accent)),
      surface_(nullptr),
      figure_(nullptr) {
    surface_ = addTouchSurface(u"Shape1", [this] { touch(); });
    figure_ = addDisplayBox(u"Stextbox1", Colours::muted);
    // The mask of the tile's creation, as on every tile; the figure is a text, which it leaves as it stands.
    figure_->setInputMask(context().get(cPripic));
    figure_->side = Qt::AlignLeft;
    price_->side = Qt::AlignRight;
    setFontSize(*price_, 15, true);
    setFontSize(*figure_, 14);
}

void TextTile::refresh() {
    nameLabel_->setText(trim(pgoodname));
    figure_->setValue(figure());
    price_->setValue(shown(pprice, host().decimals().price));
    const bool filled = !isBlank(pgoodno);
    setOpaque(filled);
    for (QWidget* member : std::initializer_list<QWidget*>{nameLabel_, price_, surface_, figure_})
        member->setVisible(filled);
    surface_->raise();

    // The caption over a page of these tiles takes the size that the page's tiles are set up for.
    if (auto* title =
            parentWidget() ? parentWidget()->findChild<QLabel*>(u"slabel1"_s, Qt::FindDirectChildrenOnly) : nullptr) {
        const int size = context().markNumber(marks::memberTitleSize);
        QFont font = title->font();
        font.setPointSize(size > 0 ? size : defaultTitleSize);
        title->setFont(font);
    }
    resizeEvent(nullptr);
}

/// The name takes what the figure and the price, one over the other at the foot, leave.
void TextTile::resizeEvent(QResizeEvent*) {
    const QRect room = rect().adjusted(inset, inset, -inset, -inset);
    price_->setGeometry(room.left(), room.bottom() + 1 - figureHeight, room.width(), figureHeight);
    figure_->setGeometry(room.left() + inset, price_->y() - figureHeight + 4, room.width() - inset, figureHeight - 4);
    nameLabel_->setGeometry(room.adjusted(inset, 0, -inset, -2 * figureHeight + 4));
    fitText(*nameLabel_, 18);
}

QString thobjmp::figure() const {
    return shown(ppoint, host().decimals().quantity);
}

void thobjmp::touch() {
    sellForPoints(host(), itemCode());
}

QString thobjmt::figure() const {
    return ptunitqty == 0 ? QString() : QString::number(ptunitqty.rounded(0).toInt());
}

void thobjmt::touch() {
    sellTime(host(), itemCode());
}

}  // namespace qm::ordering
