/*
 * Builds the main menu window and acts on what is chosen there. The login panel and the tile panel
 * share the middle of the window, and showLogin() switches between them, so the tiles appear after
 * a login or at once when none is needed. Clicks on the tiles, the strip and the company button
 * meet in choose(), which asks the gate, opens a form or leaves. The menu follows the main window:
 * it is put back at its corner when that moves, and its panels are placed anew when its own size
 * changes.
 */
#include "shell/main_menu.h"

#include <QEvent>
#include <QPainter>

#include <algorithm>

#include "core/globals.h"
#include "core/main_program.h"
#include "core/marks.h"
#include "core/settings_marks.h"
#include "framework/simple_controls.h"
#include "framework/windows.h"
#include "shell/login.h"
#include "shell/login_panel.h"
#include "shell/menu_art.h"

namespace qm {
namespace {

const Text backupQuestion = u"Y 離開系統是否進行備份(Y/N)?";
const Text versionPrefix = u"版本:嵐石版Ver ";
const Text title = programTitle;

// `name` serves twice in makeCredits(): as the text's object name and, with "Label" added, as the
// caption's, so "system" also gives "systemLabel".
struct Credit {
    QStringView name;
    Text caption;
    Text text;
};
const std::array<Credit, 3> credits{{
    {u"system", u"系統:", title},
    {u"designer", u"設計:", u"澄岳耘松"},
    {u"telephone", u"電話:", u"請洽您的經銷商"},
}};

constexpr int titleBarHeight = 64;
constexpr int sideMargin = 24;
constexpr int tileSpacing = 12;

/// The highest that the tile panel stands: just under the strip.
constexpr int panelTop = 132;
constexpr QSize largestTilePanel{1480, 700};

void setTextColour(QWidget& label, const QColor& colour) {
    label.setStyleSheet(u"color: %1;"_s.arg(colour.name()));
}

}  // namespace

// `restingPlace_` has to exist before makeTilePanel() runs, which starts the tab order from it,
// and `company_` before makeTitleBar() adds it to the bar.
funlabel::funlabel(Context& context)
    : stdforms(context, u"funlabel", mainMenuCaption),
      background_(installedPixmap(context, u"qmbriskbg")),
      company_(new slabel(*this, u"company")),
      restingPlace_(new scmdbtn(*this, u"Command1", u"")),
      login_(new LoginPanel(*this)),
      tiles_(makeTilePanel()) {
    pcondflag = EditState::editing;
    removeFrame();
    // Qt no longer clears the window before painting, so paintEvent() has to cover the whole area
    // itself.
    setAttribute(Qt::WA_OpaquePaintEvent);
    body().setSpacing(0);
    body().addWidget(makeTitleBar());
    body().addWidget(makeStrip());
    body().addStretch();
    // Without size and left of the window's edge, the button is never seen but can hold the focus,
    // so that no tile has it when the tiles appear.
    restingPlace_->setGeometry(-touchSize, 0, 0, 0);

    on(login_, &LoginPanel::loggedIn, [this] { showLogin(false); });
    // Cancelling the login leaves without the backup question, which belongs to the exit entry.
    on(login_, &LoginPanel::cancelled, [this] { leave(); });
}

// ---- Building

QWidget* funlabel::makeTitleBar() {
    const Colours colours = coloursOf(context());
    auto* bar = new PictureArea(context(), u"bar", this, colours.deep);
    bar->setFixedHeight(titleBarHeight);
    auto* row = new QHBoxLayout(bar);
    row->setContentsMargins(sideMargin, 0, sideMargin, 0);
    row->setSpacing(margin);

    auto* picture = new slabel(*this, u"qmbrisktitle");
    row->addWidget(picture);
    // An installed title picture stands in for both the emblem and the program's name.
    if (const QPixmap installed = installedPixmap(context(), u"qmbrisktitle"); !installed.isNull()) {
        picture->setPixmap(installed.scaledToHeight(touchSize, Qt::SmoothTransformation));
    } else {
        picture->setPixmap(emblem(context(), u"qmbrisktitle", u"upc-scan", colours.accent).pixmap(touchSize));
        auto* name = new slabel(*this, u"title", title);
        setFontSize(*name, 24, true);
        setTextColour(*name, Colours::card);
        row->addWidget(name);
    }

    setTextColour(*company_, colours.screen);
    company_->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    // A long company name cannot widen the bar; the label takes the room that the other parts
    // leave.
    company_->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    row->addWidget(company_, 1);
    row->addWidget(makeButton(menu::companyTitleButton));
    return bar;
}

QWidget* funlabel::makeStrip() {
    auto* strip = new QFrame(this);
    strip->setObjectName(u"strip"_s);
    auto* row = new QHBoxLayout(strip);
    row->setContentsMargins(margin, gap / 2, margin, gap / 2);
    row->setSpacing(0);
    const auto add = [&](const MenuButton& button) {
        QWidget* made = makeButton(button);
        made->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);  // gives up its padding on a narrow screen
        row->addWidget(made);
    };
    std::ranges::for_each(menu::leftOfStrip, add);
    row->addStretch();
    std::ranges::for_each(menu::rightOfStrip, add);
    return strip;
}

QWidget* funlabel::makeButton(const MenuButton& button) {
    // The handler keeps a reference to `button`, so this must be given entries of the lasting menu
    // tables, never a temporary. makeTiles() relies on the same.
    PictureButton* made = this->button(button.face(), [this, &button] { choose(button.entry); });
    made->setCursor(Qt::PointingHandCursor);
    return made;
}

QWidget* funlabel::makeTilePanel() {
    auto* lowerRow = new QHBoxLayout;
    lowerRow->setSpacing(2 * tileSpacing);
    // Each group's share of the row is its number of tiles, so groups of 3 and 2 divide it 3 to 2
    // and their tiles come out about equally wide.
    for (const TileGroup* group : {&menu::productTiles, &menu::systemTiles})
        lowerRow->addLayout(makeTiles(*group), static_cast<int>(group->tiles.size()));

    auto* panel = new QWidget(this);
    panel->setObjectName(u"tilePanel"_s);
    auto* rows = new QVBoxLayout(panel);
    rows->setContentsMargins({});
    rows->setSpacing(margin);
    rows->addLayout(makeTiles(menu::labelTiles), 4);
    rows->addLayout(lowerRow, 3);
    rows->addLayout(makeCredits());

    QWidget* previous = restingPlace_;
    // std::exchange hands over the tile before and remembers the current one, which chains resting
    // place, first tile, second tile and so on. The tiles are created as children of the menu and
    // become the panel's when their layouts are added to it, so this search has to come after
    // that.
    for (MenuTile* tile : panel->findChildren<MenuTile*>()) setTabOrder(std::exchange(previous, tile), tile);
    return panel;
}

QLayout* funlabel::makeTiles(const TileGroup& group) {
    auto* row = new QHBoxLayout;
    row->setSpacing(tileSpacing);
    for (const MenuButton& button : group.tiles) {
        auto* tile = new MenuTile(context(), button.face(), button.entry.explanation, button.entry.colour, this);
        on(tile, &QAbstractButton::clicked, [this, &button] { choose(button.entry); });
        row->addWidget(tile, 1);
    }
    auto* heading = new slabel(*this, u"heading", group.heading, Role::heading);
    heading->setIndent(gap / 2);
    auto* column = new QVBoxLayout;
    column->setSpacing(gap);
    column->addWidget(heading);
    column->addLayout(row, 1);
    return column;
}

QLayout* funlabel::makeCredits() {
    auto* row = new QHBoxLayout;
    row->setContentsMargins(gap / 2, 0, gap / 2, 0);
    row->setSpacing(gap / 2);
    for (const auto& [name, caption, text] : credits) {
        row->addWidget(new slabel(*this, name.toString() + u"Label"_s, caption, Role::hint));
        row->addWidget(new slabel(*this, name, text, Role::hint));
        row->addSpacing(sideMargin);
    }
    row->addStretch();
    row->addWidget(new slabel(*this, u"version", versionPrefix + trim(context().get(_xVerno)), Role::hint));
    return row;
}

// ---- Opening

void funlabel::init(const Values& arguments) {
    stdforms::init({});  // the two numbers are a size, not a cell of the rights
    const QSize given(argumentAt(arguments, 0).integer(), argumentAt(arguments, 1).integer());
    // A size counts as empty when either number is 0 or less, so 1024 by 0 also opens the menu at
    // full size.
    given.isEmpty() ? setScreenSize(ScreenSize::full) : resize(given);
    moveWithinMainWindow(*this, {0, 0});
    // Lets eventFilter() see the main window's moves.
    if (QWidget* window = mainWindow()) window->installEventFilter(this);
    placePanels();
    setAnchors();

    // An earlier user does not carry over to a newly opened menu. Without a login `_xPassok` is
    // left alone, as passesGate() then lets everyone through.
    if (needsLogin(context())) context().set(_xPassok, static_cast<int>(User::nobody));
    showLogin(needsLogin(context()));
}

void funlabel::placePanels() {
    const auto centre = [this](QWidget& panel, QSize size) {
        panel.setGeometry({{(width() - size.width()) / 2, (height() - size.height()) / 2}, size});
    };
    centre(*login_, login_->sizeHint());

    const bool standsAtTop = context().markIs(marks::touchLayout, u'1');
    // Taking `panelTop` off twice keeps the centred panel from rising above it: a window of 1280
    // by 720 leaves 1232 by 456, and (720 - 456) / 2 is just 132. In the touch layout the bottom
    // needs only the margin, which leaves 564 in height.
    const QSize room = size() - QSize(2 * sideMargin, panelTop + (standsAtTop ? sideMargin : panelTop));
    // The smallest size the tiles need is applied last and wins over the room, so in a small
    // window the panel may reach beyond it.
    centre(*tiles_, room.boundedTo(largestTilePanel).expandedTo(tiles_->minimumSizeHint()));
    if (standsAtTop) tiles_->move(tiles_->x(), panelTop);
}

/// They count from the main window's corner, where the menu stands.
void funlabel::setAnchors() {
    const Decimal top = 0;
    const Decimal left = 0;
    // Anchors are numbered from 1 but stored from index 0, and both values are kept to two
    // decimals.
    const auto set = [this](int number, Decimal anchorTop, Decimal anchorLeft) {
        context().set(windowAnchors.at(number - 1).top, anchorTop.rounded(2));
        context().set(windowAnchors.at(number - 1).left, anchorLeft.rounded(2));
    };
    set(1, top, left);
    set(2, (top + 30) / characterCell, left / characterCell);
    set(3, (top + 35) / characterCell, (left + 350) / characterCell);
    set(4, top + 3.6_d, 0.5_d);
}

// The order matters: a hidden widget cannot take the focus, so the new panel is shown first, and
// the old one is hidden last, when the focus has already left it and Qt need not pick another
// place for it.
void funlabel::showLogin(bool shown) {
    (shown ? login_ : tiles_)->show();
    (shown ? login_ : restingPlace_)->setFocus();
    (shown ? tiles_ : login_)->hide();
}

void funlabel::refresh() {
    // Also runs after each gated choice, so a company name changed in the form just opened shows
    // up in the title bar.
    stdforms::refresh();
    company_->setText(trim(context().get(_xTitle)));
}

// ---- Choosing

void funlabel::choose(const MenuEntry& entry) {
    switch (entry.kind) {
        case MenuEntry::Kind::gated:
            // A refusal is reported by passesGate() itself; the menu stays open in both cases.
            if (passesGate(context())) context().openForm(entry.form);
            return refresh();
        // The manual opens without the gate and is given the menu's caption.
        case MenuEntry::Kind::manual: context().openForm(entry.form, {mainMenuCaption}); return;
        case MenuEntry::Kind::exit: askForBackup(); return leave();
    }
}

void funlabel::askForBackup() {
    // The question appears only when the mark is '1'. A yes is merely noted in `_xBackmk`; no
    // backup runs here.
    if (context().markIs(marks::askBackupOnExit, u'1') && msgbox(context(), backupQuestion) == Button::yes)
        context().set(_xBackmk, 1);
}

void funlabel::leave() {
    // Set before release(), so the flag is already down when the form goes.
    context().set(lReadok, false);
    release();
}

// ---- Events

bool funlabel::eventFilter(QObject* window, QEvent* event) {
    // The main window can be dragged by its title bar in the windowed layout.
    if (window == mainWindow() && event->type() == QEvent::Move) moveWithinMainWindow(*this, {0, 0});
    return stdforms::eventFilter(window, event);
}

void funlabel::resizeEvent(QResizeEvent*) {
    // Both panels are made in the constructor's initialiser list, so they exist whenever a resize
    // arrives.
    placePanels();
}

void funlabel::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    // The backdrop comes first and fills the whole area, because the picture over it may be
    // missing or partly transparent. The picture is stretched to the window, whatever its
    // proportions.
    paintBackdrop(painter, rect(), coloursOf(context()));
    painter.drawPixmap(rect(), background_);
}

}  // namespace qm
