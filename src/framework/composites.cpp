#include "framework/composites.h"

#include "framework/look.h"
#include "framework/panels.h"
#include "framework/screen_base.h"

namespace qm {
namespace {

QString numbered(QStringView name, size_t index) {
    return name.toString() + QString::number(index + 1);
}

}  // namespace

template <class Entry, size_t count>
CaptionedBoxes<Entry, count>::CaptionedBoxes(stdforms& form, QStringView name, QStringView boxName) : QFrame(&form) {
    setObjectName(name.toString());
    QHBoxLayout* row = rowOf({});
    row->setContentsMargins({});
    setLayout(row);
    for (size_t i = 0; i < count; ++i) {
        row->addWidget(labels[i] = new slabel(form, numbered(u"Slabel", i), {u"說明", u"Caption"}));
        row->addWidget(boxes[i] = new Entry(form, numbered(boxName, i)), 1);
    }
}

dbgetkey::dbgetkey(stdforms& form, QStringView name) : CaptionedBoxes(form, name, u"Stextbox") {}

dbfgetkey::dbfgetkey(stdforms& form, QStringView name) : CaptionedBoxes(form, name, u"Bgetkey") {}

db3getkey::db3getkey(stdforms& form, QStringView name) : CaptionedBoxes(form, name, u"Stextbox") {
    setFrameShape(StyledPanel);
    layout()->setContentsMargins(gap, gap, gap, gap);
}

dbwgetkey::dbwgetkey(stdforms& form, QStringView name) : QWidget(&form), label(new slabel(form, u"Slabel1")) {
    constexpr int dateColumns = 10;
    setObjectName(name.toString());
    for (size_t i = 0; i < boxes.size(); ++i) {
        boxes[i] = new stextbox(form, numbered(u"Stextbox", i));
        boxes[i]->strictDate = true;
        boxes[i]->setValue(QDate());
        boxes[i]->setColumns(dateColumns);
    }
    // Without a caption, a button would pass for one more box; the screen that gives it work may give it a picture.
    for (size_t i = 0; i < buttons.size(); ++i) {
        buttons[i] = new scmdbtn(form, numbered(u"Scmdbtn", i), u"");
        buttons[i]->setIcon(builtInIcon(u"three-dots"));
        buttons[i]->setFixedWidth(touchSize);
    }

    // The caption stands before the first row, and the second row begins under the first box.
    auto* grid = new QGridLayout(this);
    grid->setContentsMargins({});
    grid->setHorizontalSpacing(gap);
    grid->addWidget(label, 0, 0);
    grid->addLayout(rowOf({buttons[0], boxes[0], boxes[1], buttons[1], buttons[2], buttons[3], nullptr}), 0, 1);
    QHBoxLayout* second = rowOf({boxes[2], boxes[3], boxes[4], boxes[5], boxes[6], nullptr});
    second->insertSpacing(0, touchSize + gap);
    grid->addLayout(second, 1, 1);
    boxes[2]->hide();
}

}  // namespace qm
