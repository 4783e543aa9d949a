/*
 * Keeps the chosen tastes as one text on the host and draws the toggle buttons from it. A touch
 * changes the text, sets all the buttons by it, then adds up names and prices from the taste table
 * and stores the results on the host.
 */
#include "ordering/buttons/taste_buttons.h"

#include <QVBoxLayout>

#include "core/globals.h"
#include "framework/screen_base.h"
#include "platform/values/big5.h"

namespace qm::ordering {
namespace tastes {

QString codeOf(QStringView taste) {
    // The padding keeps a short code from matching the start of a longer one: "A1" is looked for
    // with its blanks and isn't found in "A12".
    return big5::padRight(taste, 10);
}

bool holds(QStringView list, QStringView taste) {
    return !list.isEmpty() && list.contains(codeOf(taste));
}

QString toggled(const QString& list, QStringView taste, bool chosen) {
    const QString entry = u',' + codeOf(taste);
    // A taste already listed isn't added twice; taking it off removes each entry of it.
    if (chosen) return list.contains(codeOf(taste)) ? list : list + entry;
    QString rest = list;
    return rest.remove(entry);
}

Chosen chosenIn(const Source& source, QStringView list) {
    Chosen chosen;
    // Goes through the table and not the list, so the names come in code order, and a listed code
    // that the table lacks adds nothing.
    for (const Row& taste : source.rows(tables::tastes, {}, {u"tasteno"_s})) {
        if (!holds(list, taste.text(u"tasteno"))) continue;
        chosen.names += u',' + trim(taste.text(u"taname"));
        chosen.price += taste.number(u"taprice");
    }
    // Drops the leading comma: ",Hot,Sour" becomes "Hot,Sour".
    if (chosen.names.size() > 1) chosen.names.remove(0, 1);
    return chosen;
}

}  // namespace tastes

gflavbtn::gflavbtn(stdforms& form, QStringView name)
    : TouchControl(form, name),
      selimg_(new Picture(form.context(), u"selimg", this)),
      gname_(addLabel(u"gname")),
      gprice_(addDisplayBox(u"gprice")) {
    selimg_->setPicture(u"jpg\\tselect.png"_s);
    selimg_->hide();
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(6, 4, 6, 4);
    layout->addWidget(gname_, 1);
    layout->addWidget(gprice_);
    addTouchSurface(u"Shape3", [this] { touch(); });
}

void gflavbtn::resizeEvent(QResizeEvent* event) {
    TouchControl::resizeEvent(event);
    selimg_->setGeometry(rect());
    // The picture fills the button outside the layout and has to stay below the name and price.
    selimg_->lower();
}

void gflavbtn::refresh() {
    gprice_->setValue(addPriceText(context(), paddprice));
    gname_->setText(pshowname);
    setSunken(pselect);
    selimg_->setVisible(pselect);
    useArialInEnglish(host(), {gname_, gprice_});
}

void gflavbtn::touch() {
    QString list = host().property(u"pmemo").toString();
    pselect = !pselect;
    refresh();
    list = tastes::toggled(list, ptasteno, pselect);
    // Buttons are set again from the list, so two with the same taste always agree. Numbers
    // without a button are skipped.
    for (int number = 1; number <= count; ++number) {
        auto* button = host().find<gflavbtn>(numbered(u"gflavbtn", number));
        if (!button) continue;
        button->pselect = tastes::holds(list, button->ptasteno);
        button->refresh();
    }
    // The taste table is the screen's own, whichever tables its order uses.
    const tastes::Chosen chosen = tastes::chosenIn(host().source().local(), list);
    host().setBox(u"stextbox2", chosen.names);
    host().setProperty(u"pmemo", list);
    host().setProperty(u"prem", chosen.names);
    host().setProperty(u"paddprice", chosen.price);
}

}  // namespace qm::ordering
