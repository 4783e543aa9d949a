/*
 * Builds and lays out a sales tile without a picture: a coloured face, a name label and two bands
 * along the bottom for price and name. The constructor creates the children once; refresh() then
 * copies the tile's properties into them, decides which are shown and ends with the layout,
 * because that depends on the visibility just set.
 */
#include "ordering/tiles/photo_tiles.h"

#include "core/globals.h"

namespace qm::ordering {
namespace {

constexpr int inset = 4;
constexpr int bandHeight = 24;

}  // namespace

thobjpst::thobjpst(stdforms& form, QStringView name)
    : Tile(form, name),
      face_(new QFrame(this)),
      price_(addDisplayBox(u"Stextbox1", coloursOf(context()).deep)),
      nameBox_(addDisplayBox(u"Stextbox2")),
      nameLabel_(addLabel(u"Slabel1")) {
    face_->setObjectName(u"Shape1"_s);
    face_->lower();
    price_->setValue(0);
    price_->setInputMask(context().get(cPripic));
    price_->side = Qt::AlignRight;
    setFontSize(*price_, 15, true);
    setFontSize(*nameLabel_, 18, true);
    labelFont_ = nameLabel_->font();
    addTouchSurface(u"Shape3", [this] { sellWithPhoto(host(), textSale(), itemCode()); });
}

void thobjpst::refresh() {
    nameLabel_->setText(trim(pgoodname));
    nameBox_->setValue(pgoodname);
    price_->setValue(pprice);
    pshowname = pshowpic = host().property(u"pshowpic").logical();
    pshowpri = host().property(u"pshowpri").logical();
    face_->setStyleSheet(
        u"background: %1; border-radius: %2px;"_s.arg(colourOf(pshowcolor).name()).arg(cornerRadius - 2));

    const bool filled = !isBlank(pgoodno);
    nameLabel_->setVisible(filled);
    price_->setVisible(pshowpri && (pprice != 0 || filled));
    nameBox_->setVisible(pshowname);

    // Starts from the constructor's font each time, so a size or family from an earlier refresh
    // does not linger. A blank or non-numeric `pshowsize` gives 0 and keeps the size.
    QFont font = labelFont_;
    if (const int size = trim(pshowsize).toInt(); size > 0) font.setPointSize(size);
    if (!isBlank(pshowfname)) font.setFamily(trim(pshowfname));
    nameLabel_->setFont(font);
    resizeEvent(nullptr);
}

void thobjpst::resizeEvent(QResizeEvent*) {
    face_->setGeometry(rect().adjusted(2, 2, -2, -2));
    QRect rest = rect().adjusted(inset, inset, -inset, -inset);
    // Stacks the bands upwards; a hidden one takes no room. At height 96 the price starts at 68
    // and, when shown, the name band at 43.
    for (DisplayBox* band : {price_, nameBox_}) {
        band->setGeometry(rest.left(), rest.bottom() + 1 - bandHeight, rest.width(), bandHeight);
        if (!band->isHidden()) rest.setBottom(band->y() - 2);
    }
    nameLabel_->setGeometry(rest);
}

}  // namespace qm::ordering
