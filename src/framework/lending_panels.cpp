/*
 * Shows one item as a clickable panel and lends it or takes it back through a form. pgstatus
 * steers everything: while it is true the item is free and a click lends it, otherwise a click
 * takes it back. askForm passes that state to the form and stores the answer, after which the
 * members are loaded again and the display follows. The lending data come from readLending,
 * memberName and nameAfterReturn, with local tables behind gobj and the server behind gobjs.
 */
#include "framework/lending_panels.h"

#include <QPainter>

#include "core/globals.h"
#include "core/lookups.h"
#include "core/server_procedures.h"
#include "framework/screen_base.h"
#include "platform/server/connection.h"
#include "platform/server/connections.h"

namespace qm {
namespace {

const Text noConnection{u"S 無法建立通道,請重新進入系統", u"S The connection can not be established, please re-enter"};

/// Lies over a panel, unseen, and takes its clicks.
class ClickCatcher : public QAbstractButton {
public:
    using QAbstractButton::QAbstractButton;

private:
    // Paints nothing, so that the panel beneath stays visible.
    void paintEvent(QPaintEvent*) override {}
};

QColor colourOf(const QString& redGreenBlue) {
    // A part that is missing or not a number counts as 0 and the rest are held to the range:
    // "300,-5" gives 255, 0, 0.
    const auto part = [&](int place) { return std::clamp(redGreenBlue.section(u',', place, place).toInt(), 0, 255); };
    return {part(0), part(1), part(2)};
}

}  // namespace

LendingPanel::LendingPanel(stdforms& form, QStringView name) : QFrame(&form), Control(form) {
    setObjectName(name.toString());
    auto* grid = new QGridLayout(this);
    grid->setContentsMargins(margin, margin, margin, margin);
    grid->setSpacing(gap / 2);
    code_ = addLine({u"貨號:", u"Code:"});
    name_ = addLine({u"貨名:", u"Name:"});
    member_ = addLine({u"會員:", u"Member:"});
    date_ = addLine({u"有效止日:", u"Due:"});

    // Made after the lines, because Qt stacks later children on top; otherwise the boxes would
    // take the clicks.
    catcher_ = new ClickCatcher(this);
    catcher_->setObjectName(u"Shape3"_s);
    // A click leaves the keyboard focus where it was.
    catcher_->setFocusPolicy(Qt::NoFocus);
    form.on(catcher_, &QAbstractButton::clicked, [this] { click(); });
}

void LendingPanel::resizeEvent(QResizeEvent*) {
    // The catcher is in no layout, so it has to be fitted to the panel by hand.
    catcher_->setGeometry(rect());
}

LendingPanel::Line LendingPanel::addLine(const Text& caption) {
    auto* grid = static_cast<QGridLayout*>(layout());
    // Each line adds two widgets to the grid, so with four in place the next row is 2.
    const int row = grid->count() / 2;
    const Line line{new slabel(form(), u"Slabel%1"_s.arg(row + 1), caption),
                    new stextbox(form(), u"Stextbox%1"_s.arg(row + 1))};
    line.box->setDisplayOnly();
    for (QWidget* part : std::initializer_list<QWidget*>{line.label, line.box}) {
        // A wall of panels keeps its shape whatever each one shows.
        QSizePolicy policy = part->sizePolicy();
        policy.setRetainSizeWhenHidden(true);
        part->setSizePolicy(policy);
    }
    grid->addWidget(line.label, row, 0);
    grid->addWidget(line.box, row, 1);
    return line;
}

void LendingPanel::Line::show(const Value& value, bool visible) const {
    box->setValue(value);
    box->setVisible(visible);
    label->setVisible(visible);
}

void LendingPanel::refresh() {
    // Under pshow a panel without an item code hides all its lines; otherwise the code and name
    // lines stay even when blank.
    const bool showsItem = !pshow || !isBlank(pgoodno);
    const bool showsLending = !pshow && !pgstatus;
    code_.show(pgoodno, showsItem);
    name_.show(pgoodname, showsItem);
    member_.show(trim(pctmno) + u'/' + trim(pctmname), showsLending);
    date_.show(pbedate, showsLending);
    background_ = pgstatus && !pshow ? std::optional(colourOf(prgb)) : std::nullopt;
    update();
}

void LendingPanel::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(coloursOf(context()).accent);
    if (background_) painter.setBrush(*background_);
    // The frame goes with the code line, so a panel that shows no item is left bare. The
    // half-pixel inset keeps the outline inside the widget.
    if (code_.box->isVisible()) painter.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), gap, gap);
}

bool LendingPanel::click() {
    if (isBlank(pgoodno)) return false;
    if (pgstatus) return lend();
    takeBack();
    return true;
}

void LendingPanel::askForm(QStringView name, const Values& arguments) {
    constexpr Variable<bool> isFree{u"lChkmark"};
    // Gives the opened form a variable that starts as the present state. The frame must still
    // exist when the answer is read back below, so it cannot be narrowed to the openForm call.
    const Variables::Frame variables(context().variables(), {{isFree.name, pgstatus}});
    context().openForm(name, arguments);
    pgstatus = context().get(isFree);
}

bool LendingPanel::lend() {
    askForm(u"borrowadd", {pgoodno, pctmno});
    // Still true means that nothing was lent, and the members stay as they are.
    if (!pgstatus) {
        std::optional<Row> lending;
        if (!attemptOnServer([&] { lending = readLending(); })) {
            msgbox(context(), noConnection);
            return false;
        }
        // Without a lending row the due date is cleared, while the member and the item name keep
        // their values.
        pbedate = lending ? lending->date(u"bedate") : QDate();
        if (lending) {
            pctmno = lending->text(u"ctmno");
            ptradeno = lending->text(u"btradeno");
            pgoodname = lending->text(u"goodname");
        }
        // memberName looks up pctmno, so it has to follow the assignment above.
        pctmname = memberName();
    }
    form().refresh();
    return true;
}

void LendingPanel::takeBack() {
    askForm(u"retboradd", {pgoodno, pctmno, ptradeno});
    if (pgstatus) {
        // pbedate may keep its old value, because refresh hides the date line while the item is
        // free.
        pctmno = pctmname = ptradeno = QString();
        pgoodname = nameAfterReturn();
    }
    refresh();
}

std::optional<Row> gobj::readLending() {
    Cursor& goods = form().workspace().use(u"goods"_s);
    form().workspace().select(&goods);
    // The order has to be set before seek, which looks the code up in it. Afterwards goods remains
    // the selected cursor.
    goods.setOrder(u"goodn"_s);
    return goods.seek(pgoodno) ? std::optional(goods.row()) : std::nullopt;
}

QString gobj::memberName() {
    const QString members = form().workspace().use(u"ctm"_s).alias();
    return getfldname(context(), pctmno, members, u"ctmno"_s, u"ctmname"_s).text();
}

std::optional<Row> gobjs::readLending() {
    return context().connections()[context().get(_xConnectionid)].first(
        u"select ctmno, btradeno, bedate, goodname from st_goods where goodno = ?"_s, {trimRight(pgoodno)});
}

QString gobjs::memberName() {
    return getsqlname(context(), pctmno, u"me_meb"_s, u"ctmno"_s, u"ctmname"_s, u"ctmname"_s).text();
}

// takeBack leaves pgoodno in place, so the name can still be found by it.
QString gobjs::nameAfterReturn() {
    return getsqlname(context(), pgoodno, u"st_goods"_s, u"goodno"_s, u"goodname"_s, u"goodname"_s).text();
}

}  // namespace qm
