/*
 * Fills, lays out and paints a goods tile that shows a picture with the name in a band, or the
 * name alone, and a price band if wanted. The host sets the goods properties and calls refresh,
 * which reads the display switches, sets the children's visibility and ends in arrange. Arrange
 * reads that visibility, so it must come last; a resize runs it again alone.
 */
#include "ordering/tiles/image_tile.h"

#include <QPainter>

#include "core/globals.h"

namespace qm::ordering {
namespace {

constexpr int inset = 4;
constexpr int bandHeight = 26;
constexpr int placeholderSide = 24;

}  // namespace

ImageTile::ImageTile(stdforms& form, QStringView name)
    : Tile(form, name),
      picture_(new Picture(context(), u"Image1", this)),
      nameLabel_(addLabel(u"Slabel1")),
      priceBand_(addBand(u"Shape1", coloursOf(context()).accent)),
      price_(addDisplayBox(u"Stextbox1", Qt::white)),
      nameBand_(addBand(u"Shape2", coloursOf(context()).tint)),
      nameUnderPicture_(addDisplayBox(u"Stextbox2")) {
    setFontSize(*price_, 16, true);
    setFontSize(*nameUnderPicture_, 15);
    price_->setValue(0);
    price_->setInputMask(context().get(cPripic));
    addTouchSurface(u"Shape3", [this] { touch(); });
}

QFrame* ImageTile::addBand(QStringView name, const QColor& colour) {
    auto* band = new QFrame(this);
    band->setObjectName(name.toString());
    band->setStyleSheet(u"background: %1; border-radius: 5px;"_s.arg(colour.name()));
    return band;
}

void ImageTile::refresh() {
    nameLabel_->setText(trim(pgoodname));
    nameUnderPicture_->setValue(pgoodname);
    price_->setValue(pprice);

    // One host property drives both flags, so a filled tile shows either the name band or
    // nameLabel_, not both.
    pshowname = pshowpic = host().property(u"pshowpic").logical();
    pshowpri = host().property(u"pshowpri").logical();
    const bool hasPicture = pshowpic && !isBlank(ppath) && context().paths().find(trim(ppath));
    picture_->setPicture(hasPicture ? ppath : QString());

    const bool filled = !isBlank(pgoodno);
    setOpaque(filled);
    picture_->setVisible(filled && hasPicture);
    nameLabel_->setVisible(filled && !pshowpic);
    priceBand_->setVisible(filled && pshowpri);
    // At a price of 0 only the figure goes; the band stays and keeps its room.
    price_->setVisible(filled && pshowpri && pprice != 0);
    nameBand_->setVisible(filled && pshowname);
    nameUnderPicture_->setVisible(filled && pshowname);
    arrange();
}

void ImageTile::paintEvent(QPaintEvent* event) {
    Tile::paintEvent(event);
    // Without its picture a tile of a picture page would be a blank card.
    if (!pshowpic || isBlank(pgoodno) || !picture_->isHidden()) return;
    // A picture area of 120 by 64 gives an icon of side 32; one less than 48 wide or high gets
    // none.
    const int side = std::min(picture_->width(), picture_->height()) / 2;
    if (side < placeholderSide) return;
    const QRect place(picture_->geometry().center() - QPoint(side / 2, side / 2), QSize(side, side));
    QPainter(this).drawPixmap(place, builtInIcon(u"image", coloursOf(context()).line).pixmap(place.size()));
}

void ImageTile::resizeEvent(QResizeEvent*) {
    arrange();
}

/// The bands lie at the foot, the price lowest; the picture or the name takes the rest.
void ImageTile::arrange() {
    QRect rest = rect().adjusted(inset, inset, -inset, -inset);
    // In a tile 128 high, rest runs from 4 to 123. The price band takes 98 to 123, the name band
    // 70 to 95, and the picture keeps 4 to 67.
    const auto putAtFoot = [&](QFrame& band, DisplayBox& box) {
        band.setGeometry(rest.left(), rest.bottom() + 1 - bandHeight, rest.width(), bandHeight);
        box.setGeometry(band.geometry());
        // A hidden band gives up its room, so without a price the name band sits at the foot.
        if (!band.isHidden()) rest.setBottom(band.y() - 3);
    };
    putAtFoot(*priceBand_, *price_);
    putAtFoot(*nameBand_, *nameUnderPicture_);
    picture_->setGeometry(rest);
    nameLabel_->setGeometry(rest.adjusted(inset, 0, -inset, 0));
    fitText(*nameLabel_, 18);
}

}  // namespace qm::ordering
