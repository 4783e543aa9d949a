/*
 * Each constructor ties its button's touch surface to the function that acts on the screen, while
 * the goods button also turns its fields into the price and note that it shows.
 */
#include "ordering/buttons/restaurant_buttons.h"

#include <QVBoxLayout>

#include "core/globals.h"

namespace qm::ordering {

mmenubtn::mmenubtn(stdforms& form, QStringView name) : RowButton(form, name, Caption::sinks) {
    addTouchSurface(u"Shape1", [this] { chooseMenu(host(), ptsmenuno); });
}

// The codes are read at the touch, not here, so a refilled button acts for its present row.
kmenubtn::kmenubtn(stdforms& form, QStringView name) : RowButton(form, name, Caption::sinks) {
    addTouchSurface(u"Shape1", [this] { chooseKind(host(), ptsmenuno, ptskno); });
}

void kmenubtn::clear(int backColour) {
    RowButton::clear(backColour);
    ptskno = 0;
}

gmenubtn::gmenubtn(stdforms& form, QStringView name)
    : RowButton(form, name), gnote_(addDisplayBox(u"gnote")), gprice_(addDisplayBox(u"gprice")) {
    setFontSize(*gprice_, 15, true);
    gprice_->setValue(u"NT$10000"_s);
    faceLayout().addWidget(gnote_);
    faceLayout().addWidget(gprice_);
    gnote_->hide();
    addTouchSurface(u"Shape3", [this] { orderGoods(host(), *this); });
}

void gmenubtn::refresh() {
    gprice_->setValue(priceText(context(), pprice));
    // A blank note box is hidden and leaves its room to the caption.
    gnote_->setVisible(!isBlank(gnote_->value().toString()));
}

void gmenubtn::clear(int backColour) {
    RowButton::clear(backColour);
    ptskno = ptsgno = 0;
    pgoodno.clear();
    pgoodname.clear();
    pprice = 0;
    // Back to black, since a filler sets an ink only for a colour other than 0.
    gnote_->setInk(0);
    gprice_->setInk(0);
}

}  // namespace qm::ordering
