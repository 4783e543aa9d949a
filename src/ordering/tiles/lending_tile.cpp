/*
 * Shows one lendable goods and carries it through borrowing and return; a framed text field and a
 * colour parser stand beside it. Refresh turns the fields into four captioned rows, a background
 * colour and an opaque or see-through surface, which paintEvent then reads to decide on the
 * outline. A touch opens the borrow or the return form according to pgstatus, takes the new status
 * from the form's answer and updates the loan fields before anything is redrawn.
 */
#include "ordering/tiles/lending_tile.h"

#include <QPainter>

#include "ordering/order/goods.h"

namespace qm::ordering {
namespace {

constexpr int inset = 6;
constexpr int captionWidth = 76;
constexpr int wideEnough = 200;  ///< for a caption beside its value

/// What the borrow and return forms answer.
struct Status {
    bool free = false;

    void variables(auto bind) { bind(u"lChkmark", free); }
};

}  // namespace

// Missing parts count as 0 too: "12, 300" gives 12, 255, 0. A number too large for an int fails to
// parse and so becomes 0, not 255.
QColor colourOfRgb(QStringView text) {
    const QList<QStringView> parts = text.split(u',');
    const auto part = [&](int index) {
        bool isNumber = false;
        const int value = index < parts.size() ? parts[index].trimmed().toInt(&isNumber) : 0;
        return isNumber ? std::clamp(value, 0, 255) : 0;
    };
    return {part(0), part(1), part(2)};
}

mgobj::mgobj(stdforms& form, QStringView name)
    : TouchControl(form, name),
      rows_{{{addLabel(u"Slabel1"), addDisplayBox(u"Stextbox1")},
             {addLabel(u"Slabel2"), addDisplayBox(u"Stextbox2")},
             {addLabel(u"Slabel3"), addDisplayBox(u"Stextbox3")},
             {addLabel(u"Slabel4"), addDisplayBox(u"Stextbox4")}}} {
    const std::array<QString, 4> captions{u"貨號:"_s, u"貨名:"_s, u"會員:"_s, u"預計歸還:"_s};
    for (std::size_t i = 0; i < rows_.size(); ++i) {
        rows_[i].caption->setText(captions[i]);
        rows_[i].caption->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        rows_[i].value->side = Qt::AlignLeft;
        setFontSize(*rows_[i].caption, 12);
        rows_[i].caption->setStyleSheet(u"color: %1;"_s.arg(Colours::muted.name()));
        setFontSize(*rows_[i].value, 14, i < 2);
    }
    addTouchSurface(u"Shape3", [this] { touch(); });
}

void mgobj::refresh() {
    rows_[0].value->setValue(pgoodno);
    rows_[1].value->setValue(pgoodname);
    rows_[2].value->setValue(trim(pctmno) + u'/' + trim(pctmname));
    rows_[3].value->setValue(pbedate);
    setBackColor(numberOf(colourOfRgb(prgb)));

    // A free goods shows its two name rows on an opaque tile, a lent one all four rows on a
    // see-through tile. With pshow the status has no say: the loan rows stay hidden, and the names
    // go too when the goods code is blank.
    bool namesShown = true;
    bool loanShown = !pgstatus;
    setOpaque(pgstatus);
    if (pshow) {
        setOpaque(false);
        loanShown = false;
        namesShown = !isBlank(pgoodno);
    }
    for (std::size_t i = 0; i < rows_.size(); ++i) {
        const bool shown = i < 2 ? namesShown : loanShown;
        rows_[i].caption->setVisible(shown);
        rows_[i].value->setVisible(shown);
    }
}

/// Side by side where there is room, else each caption over its value.
void mgobj::resizeEvent(QResizeEvent*) {
    const QRect room = rect().adjusted(inset, inset, -inset, -inset);
    const int height = room.height() / static_cast<int>(rows_.size());
    // The width is measured inside the insets, so a tile needs 212 to go side by side. At 200 by
    // 128 the room is 188 by 116, and each row of 29 splits into a caption of 11 and a value of
    // 17.
    const bool sideBySide = room.width() >= wideEnough;
    for (std::size_t i = 0; i < rows_.size(); ++i) {
        const int top = room.top() + static_cast<int>(i) * height;
        if (sideBySide) {
            rows_[i].caption->setGeometry(room.left(), top, captionWidth, height);
            rows_[i].value->setGeometry(room.left() + captionWidth + 4, top, room.width() - captionWidth - 4, height);
        } else {
            rows_[i].caption->setGeometry(room.left(), top, room.width(), height * 2 / 5);
            rows_[i].value->setGeometry(room.left(), top + height * 2 / 5, room.width(), height * 3 / 5);
        }
        // Set again on each resize, because the layout can switch either way.
        rows_[i].caption->setAlignment((sideBySide ? Qt::AlignRight : Qt::AlignLeft) | Qt::AlignVCenter);
    }
}

/// A lent goods lets the host's surface through, inside an outline that keeps it a place of its own.
void mgobj::paintEvent(QPaintEvent* event) {
    TouchControl::paintEvent(event);
    if (isOpaque() || (pshow && isBlank(pgoodno))) return;
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(coloursOf(context()).line, 1, Qt::DashLine));
    // The half-pixel inset centres the one-pixel pen on pixels inside the tile, so its edge does
    // not cut the line.
    painter.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), cornerRadius, cornerRadius);
}

void mgobj::touch() {
    if (isBlank(pgoodno)) return;
    // Starting from the present status means that a form which leaves `lChkmark` alone changes
    // nothing.
    Status status{pgstatus};
    if (pgstatus) {
        host().ask(u"borrowadd", status, {pgoodno, pctmno});
        pgstatus = status.free;
        // The loan is read only if the goods did become lent; a borrow form that leaves it free
        // keeps the fields as they were.
        if (!pgstatus) takeLoan();
        host().refresh();
    } else {
        host().ask(u"retboradd", status, {pgoodno, pctmno, ptradeno});
        pgstatus = status.free;
        // The return date may stay: its row is hidden while the goods is free, and takeLoan resets
        // it at the next borrowing.
        if (pgstatus) pctmno = pctmname = ptradeno = QString();
        refresh();
    }
}

/// The borrow form has left the loan in the goods' record.
void mgobj::takeLoan() {
    const Source local(context(), Source::Mode::local);
    const std::optional<qm::Row> goods = goodsByCode(local, pgoodno);
    // Cleared first, so that without a record the date of an earlier loan does not show as this
    // one's.
    pbedate = QDate();
    if (goods) {
        // The member code must be set before the customer look-up below, which finds the name by
        // it.
        pctmno = goods->text(u"ctmno");
        ptradeno = goods->text(u"btradeno");
        pbedate = goods->date(u"bedate");
        pgoodname = goods->text(u"goodname");
    }
    // Without a record, the member stays the one that the tile had, and is named all the same.
    pctmname = trimRight(local.lookUp(tables::customers, {{u"ctmno", pctmno}}, u"ctmname").text());
}

txtobj::txtobj(stdforms& form, QStringView name)
    : TouchControl(form, name), shape_(new QFrame(this)), box_(new stextbox(form, u"Stextbox1")) {
    shape_->setObjectName(u"Shape1"_s);
    // Makes the tile the box's owner and puts the box in front of the shape, which was made a
    // child earlier.
    box_->setParent(this);
    setOpaque(false);
}

void txtobj::resizeEvent(QResizeEvent*) {
    shape_->setGeometry(rect());
    box_->setGeometry(rect().adjusted(inset, inset, -inset, -inset));
}

}  // namespace qm::ordering
