/*
 * Builds a table of the floor plan from stacked child widgets and routes a touch on it. A click on
 * execbtn, which lies over the rest, reaches touched(): pressed() comes first, then the paid
 * check, then either the layout choice or run() with the host's pcmdtype. The command, the choices
 * under way and the refresh timer belong to the host, so the buttons share them. The show methods
 * store what they are given, and those that change the bar or the layout call arrange() to place
 * the parts again.
 */
#include "ordering/floor/table_button.h"

#include <QPainter>

#include "framework/screen_base.h"

namespace qm::ordering {
namespace {

constexpr int inset = 4;
constexpr int barHeight = 6;
constexpr int lightSide = 22;
constexpr int compactTime = 14;  ///< the top of the time on a split table drawn small
constexpr int compactName = 11;

/// A warning or printed mark: the installation's picture when it has one, else a built-in icon.
Picture* addLight(TouchControl& button, const Context& context, QStringView name, QStringView icon,
                  const QColor& colour) {
    auto* light = new Picture(context, name, &button);
    const QString file = uR"(jpg\)"_s + name.toString() + u".jpg"_s;
    if (context.paths().find(file))
        light->setPicture(file);
    else
        light->setPixmap(builtInIcon(icon, colour).pixmap(lightSide * 2, lightSide * 2));
    light->hide();
    return light;
}

}  // namespace

FloorShape::FloorShape(QStringView name, QWidget* parent) : QFrame(parent) {
    setObjectName(name.toString());
    setAttribute(Qt::WA_TransparentForMouseEvents);
}

void FloorShape::setBackColor(int number) {
    colour_ = colourOf(number);
    update();
}

void FloorShape::setCurvature(int curvature) {
    // paintEvent() divides by 99, so a higher value would ask for a radius beyond half the shorter
    // side.
    curvature_ = std::clamp(curvature, 0, 99);
    update();
}

void FloorShape::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(colour_.darker(125));
    painter.setBrush(colour_);
    // Half the shorter side is the full radius: at 120 by 96, curvature 99 gives 48 and 33 gives
    // 16.
    const qreal radius = std::min(width(), height()) / 2.0 * curvature_ / 99;
    painter.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), radius, radius);
}

void TableSurface::setChoice(Choice choice) {
    choice_ = choice;
    update();
}

int TableSurface::borderColor() const {
    switch (choice_) {
        case Choice::layout: return numberOf(QColor(255, 0, 0));
        case Choice::chosen: return numberOf(QColor(0, 0, 255));
        case Choice::further: return numberOf(QColor(0, 255, 0));
        case Choice::none: break;
    }
    return 0;
}

int TableSurface::borderWidth() const {
    switch (choice_) {
        case Choice::layout: return 2;
        case Choice::chosen:
        case Choice::further: return 3;
        case Choice::none: break;
    }
    return 0;
}

void TableSurface::paintEvent(QPaintEvent* event) {
    TouchSurface::paintEvent(event);
    if (choice_ == Choice::none) return;
    QPainter painter(this);
    const int width = borderWidth();
    painter.setPen(QPen(colourOf(borderColor()), width));
    // A pen is centred on its line, so the rectangle moves in by half the width; a border of 3
    // then covers the outer 3 pixels unclipped.
    painter.drawRect(QRectF(rect()).adjusted(width / 2.0, width / 2.0, -width / 2.0, -width / 2.0));
}

// Without members.warnings the three lights and tbnowlock stay null, so the other methods test
// them before use.
TableButton::TableButton(stdforms& form, QStringView name, Members members) : TouchControl(form, name) {
    setOpaque(false);
    setMinimumSize(touchSize, touchSize);
    if (members.spareImages)
        for (const QStringView picture : {u"Image2", u"Image1"}) (new Picture(context(), picture, this))->hide();
    tableform = new FloorShape(u"tableform", this);
    tbname = addLabel(u"tbname");
    tbintime = addDisplayBox(u"tbintime");
    tbinpno = addDisplayBox(u"tbinpno");
    tbnowcond = addDisplayBox(u"tbnowcond");
    tbintime->setValue(u"NOSHOW"_s);
    tbinpno->setValue(u"NT$10000"_s);
    tbnowcond->setValue(u"  "_s);
    for (DisplayBox* box : {tbintime, tbinpno, tbnowcond}) setFontSize(*box, 14);
    setFontSize(*tbname, 16, true);

    const Colours colours = coloursOf(context());
    execbtn = new TableSurface(*this, u"execbtn");
    execbtn->setCursor(Qt::PointingHandCursor);
    connect(execbtn, &QAbstractButton::clicked, this, [this] { host().touch([this] { touched(); }); });
    if (members.warnings)
        notelight = addLight(*this, context(), u"notelight", u"hourglass-split", QColor(255, 236, 120));
    timebar = new FloorShape(u"timebar", this);
    timebar->setBackColor(numberOf(colours.accent));
    timebar->resize(0, barHeight);
    if (members.warnings) {
        prnlight = addLight(*this, context(), u"prnlight", u"printer-fill", colours.deep);
        notelight2 = addLight(*this, context(), u"notelight2", u"exclamation-octagon-fill", Qt::white);
        tbnowlock = addDisplayBox(u"tbnowlock");
        tbnowlock->setValue(u"  "_s);
    }
    arrange();
}

TableButton* TableButton::neighbour(int key) const {
    return host().find<TableButton>(u"tablectn."_s + numbered(u"Tablebtn", key));
}

void TableButton::refuse(const Text& message) const {
    host().say(message);
    setCommand(ordering);
    host().setTimer(true);
}

void TableButton::touched() {
    pressed();
    // A paid table accepts clearing alone. The check stands before the layout branch, so it stops
    // a layout choice too, and before the timer is stopped, so the throw leaves the timer as it
    // was.
    if (trim(tbnowcond->text()) == status::paid && command() != clearing)
        throw TouchEnded(u"S  請先清桌後,再行點餐!"_s);
    if (prunmode >= 1) {
        if (host().property(u"pTablesize").logical() || host().property(u"pTablemove").logical()) return;
        // pprepkno holds the key last chosen, 0 for none. The old mark goes before the new one is
        // set: a second touch on the same table finds the button itself here, and the reverse
        // order would leave it unmarked.
        const int before = host().property(u"pprepkno").integer();
        if (TableButton* previous = before != 0 ? neighbour(before) : nullptr) previous->setChoice(Choice::none);
        selectForLayout();
        setChoice(Choice::layout);
        host().setProperty(u"pprepkno", ppkno);
        return;
    }
    // Nothing in this method starts the timer again; that is left to the command.
    host().setTimer(false);
    run(command());
}

void TableButton::showStatus(QStringView status, int colour) {
    // The member and the box get the same text, because touched() checks the box while commands
    // may read pnowcond.
    pnowcond = trim(status);
    tbnowcond->setValue(pnowcond);
    tableform->setBackColor(colour);
}

void TableButton::showDiningTime(const std::optional<DiningTime>& time) {
    if (!time) return;
    barFraction_ = time->fraction;
    mainBar_.reset();
    if (notelight) notelight->setVisible(time->firstWarning);
    if (notelight2) notelight2->setVisible(time->secondWarning);
    arrange();
}

void TableButton::showDiningTimeOf(int mainBar, const DiningTime& time) {
    showDiningTime(time);
    // Set after showDiningTime(), which resets it; the second arrange() then draws the borrowed
    // length.
    mainBar_ = mainBar;
    arrange();
}

void TableButton::clearDiningTime() {
    barFraction_ = 0;
    mainBar_.reset();
    // The printed mark goes out as well, so a caller that wants it lit calls showPrinted()
    // afterwards.
    for (Picture* light : {notelight, notelight2, prnlight})
        if (light) light->hide();
    arrange();
}

void TableButton::showPrinted(bool printed) {
    if (prnlight) prnlight->setVisible(printed);
}

void TableButton::setCompact(bool compact) {
    compact_ = compact;
    // The hidden boxes keep their text, so touched() still recognises a paid table that is drawn
    // small.
    tbnowcond->setVisible(!compact);
    tbinpno->setVisible(!compact);
    // The number keeps to the strip above the time, which stands at the top of a small table.
    setFontSize(*tbname, compact ? compactName : 16, true);
    arrange();
}

void TableButton::setCaption(const QString& caption, QStringView font) {
    tbname->setText(caption);
    if (const std::optional<FontText> text = fontText(font)) {
        QFont chosen = tbname->font();
        chosen.setFamily(text->name);
        // A size of 0 or less keeps the current one, such as the size setCompact() has just
        // chosen.
        if (text->size > 0) chosen.setPointSize(text->size);
        tbname->setFont(chosen);
    }
}

void TableButton::chooseAsSource(const FieldReader& header) {
    // A poldpkno other than 0 tells the next touch that the source is known; endChange() empties
    // all three properties.
    host().setProperty(u"poldpkno", ppkno);
    host().setProperty(u"pOldtradeno", trim(header.text(u"tradeno")));
    host().setProperty(u"pOldtableno", number());
    setChoice(Choice::chosen);
}

void TableButton::endChange() const {
    host().setProperty(u"poldpkno", 0);
    host().setProperty(u"pOldtableno", u""_s);
    host().setProperty(u"pOldtradeno", u""_s);
    setCommand(ordering);
    host().setTimer(true);
}

bool TableButton::list(int key, bool once) const {
    const QString list = host().property(u"pPklist").text();
    if (once && isListed(list, key)) return false;
    host().setProperty(u"pPklist", withKey(list, key));
    return true;
}

void TableButton::resizeEvent(QResizeEvent*) {
    arrange();
}

/// The number on top, under it the time seated, the diners and the status, the time bar along the foot.
void TableButton::arrange() {
    tableform->setGeometry(rect());
    const int width = this->width() - 2 * inset;
    // Four rows share the height: 96 leaves 82, hence 20 each. Below a height of 78 the minimum of
    // 16 wins and the rows reach into the bar.
    const int line = std::max(16, (height() - barHeight - 2 * inset) / 4);
    if (compact_) {
        tbname->setGeometry(5, 3, width, compactTime - 3);
        tbintime->setGeometry(inset, compactTime, width, line);
    } else {
        tbname->setGeometry(inset, inset, width, line);
        tbintime->setGeometry(inset, tbname->geometry().bottom() + 1, width, line);
    }
    tbinpno->setGeometry(inset, tbintime->geometry().bottom() + 1, width, line);
    tbnowcond->setGeometry(inset, tbinpno->geometry().bottom() + 1, width, line);
    if (tbnowlock) tbnowlock->setGeometry(tbnowcond->geometry());
    // A borrowed length is in pixels and is not scaled to this table. Otherwise the fraction
    // counts: 0.25 of a width of 120 gives 30.
    const int bar = mainBar_.value_or((Decimal(this->width()) * barFraction_).rounded().toInt());
    timebar->setGeometry(0, height() - barHeight, bar, barHeight);
    if (notelight) notelight->setGeometry(this->width() - lightSide - 2, 2, lightSide, lightSide);
    // At a width of 120 this light starts at 72 and ends where the first begins, at 94.
    if (notelight2) notelight2->setGeometry(this->width() - 2 * lightSide - 4, 2, lightSide, lightSide);
    if (prnlight) prnlight->setGeometry(2, 2, lightSide, lightSide);
    execbtn->setGeometry(rect());
    // The lights, the bar and tbnowlock are created after execbtn and would otherwise lie above
    // it.
    execbtn->raise();
}

}  // namespace qm::ordering
