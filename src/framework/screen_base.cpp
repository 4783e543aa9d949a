/*
 * Builds the frameless window of a screen from title bar, body and button row, and handles its
 * running, closing, edit state and keys. A change of pcondflag sets pupdmode and is passed on to
 * the form's controls; refresh and commitTyping walk the same controls. Function keys lead to
 * toolbar buttons or to named fields. run shows the screen modally until release ends it, and the
 * destructor closes the tables that were opened in the opener's workspace since the constructor.
 */
#include "framework/screen_base.h"

#include <QGuiApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenu>
#include <QPainter>
#include <QPushButton>
#include <QStyle>
#include <QTabBar>

#include <algorithm>
#include <array>

#include "core/marks.h"
#include "framework/control.h"
#include "framework/edit_popup.h"
#include "framework/panels.h"
#include "framework/windows.h"
#include "platform/programs/members.h"
#include "platform/programs/program_runner.h"

namespace qm {
namespace {

const ButtonFace keyboardFace{u"keyboardbtn", u"keyboard", {u"鍵盤", u"Keyboard"}, Role::plain, u"keyboard"};

// On a display of 1920 by 1080, 85 percent is 1632 by 918, and the limit makes that 1440 by 918.
// smallestDisplay is applied last, so it wins over the limit.
QSize largeSize(QSize display) {
    const QSize largest{1440, 920};
    return (display * 0.85).boundedTo(largest).expandedTo(smallestDisplay);
}

}  // namespace

// The aliases open now are noted because the destructor closes those added later. stateWatch_ must
// hold the notifier for as long as the screen lives; without it Qt would stop reporting changes of
// pcondflag.
stdforms::stdforms(Context& context, QStringView name, const Text& caption, QStringView icon)
    : ScreenProperties(context.variables()),
      context_(context),
      openersWorkspace_(context.workspace()),
      openersAliases_(openersWorkspace_.aliases()),
      openersSelection_(openersWorkspace_),
      stateWatch_(pcondflag.addNotifier([this] { followEditState(); })),
      body_(new QVBoxLayout),
      buttonRow_(new QHBoxLayout) {
    applyLook(context);
    setObjectName(name.toString());
    setWindowTitle(context.tr(caption));
    setWindowFlag(Qt::FramelessWindowHint);
    titleBar_ = new TitleBar(windowTitle(), icon, this);

    auto* content = new QVBoxLayout;
    content->setContentsMargins(margin, margin, margin, margin);
    content->setSpacing(margin);
    content->addLayout(body_, 1);
    content->addLayout(buttonRow_);
    body_->setSpacing(gap);
    buttonRow_->setSpacing(gap);
    buttonRow_->addStretch();

    auto* whole = new QVBoxLayout(this);
    whole->setContentsMargins({});
    whole->setSpacing(0);
    whole->addWidget(titleBar_);
    whole->addLayout(content, 1);
}

stdforms::~stdforms() {
    release();
    // The members go first, while the screen and the tables that they refer to are still there.
    while (auto* member = findChild<QWidget*>(QString(), Qt::FindDirectChildrenOnly)) delete member;
    for (const QString& alias : openersWorkspace_.aliases())
        if (!openersAliases_.contains(alias)) openersWorkspace_.close(alias);
}

Value stdforms::run() {
    if (!released_) runModally(*this);
    return answer();
}

void stdforms::release() {
    // The flag is set before done, so that window events during the closing no longer call
    // activate.
    released_ = true;
    done(Accepted);
}

void stdforms::releaseWith(const Value& keyValue) {
    pkeyvalue = keyValue;
    release();
}

bool stdforms::isEditing() const {
    return pcondflag.value() == EditState::adding || pcondflag.value() == EditState::editing;
}

bool stdforms::allows(Right right) const {
    // The rights string has one character per Right, counted from 1, and only a 0 refuses. With
    // 1011 the right numbered 2 is refused; number 5 lies beyond the string and is allowed.
    return !context_.markIs(marks::login, u'1') || trim(puserright).mid(static_cast<int>(right) - 1, 1) != u'0';
}

std::vector<Control*> stdforms::controls() const {
    std::vector<Control*> found;
    for (QWidget* member : findChildren<QWidget*>())
        if (auto* control = dynamic_cast<Control*>(member); control && &control->form() == this)
            found.push_back(control);
    return found;
}

void stdforms::followEditState() {
    pupdmode = isEditing();
    guarded(context_, [this] {
        for (Control* control : controls()) control->followEditState();
    });
}

void stdforms::refresh() {
    for (Control* control : controls()) control->refresh();
}

bool stdforms::commitTyping() {
    if (!isEditing()) return true;
    // Text still being composed in an input method must reach its box before the controls commit.
    // The first control that refuses ends the walk, and those after it are not committed.
    QGuiApplication::inputMethod()->commit();
    return std::ranges::all_of(controls(), &Control::commit);
}

void stdforms::focusMember(QStringView path) {
    auto* member = findMember<QWidget>(*this, path);
    if (!member) return;
    while (member->focusProxy()) member = member->focusProxy();
    const auto* input = dynamic_cast<InputControl*>(member);
    if (!input || input->takesInput()) member->setFocus(Qt::ShortcutFocusReason);
}

void stdforms::focusNextField() {
    QWidget* const start = focusWidget() ? focusWidget() : this;
    for (QWidget* next = start->nextInFocusChain(); next != start; next = next->nextInFocusChain()) {
        const auto* button = qobject_cast<QAbstractButton*>(next);
        const bool isCommand = qobject_cast<QPushButton*>(next) || qobject_cast<QTabBar*>(next);
        // Of a group of options only the checked one is a stop, so the group counts as one field;
        // a group with none checked is passed over.
        const bool isOtherOption = button && button->group() && !button->isChecked();
        if (isCommand || isOtherOption || next->focusProxy() || !(next->focusPolicy() & Qt::TabFocus)) continue;
        if (next->isEnabled() && next->isVisibleTo(this)) return next->setFocus(Qt::TabFocusReason);
    }
    // The only field of a screen is ready for the next scan.
    if (auto* box = qobject_cast<QLineEdit*>(start)) box->selectAll();
}

bool stdforms::handleFunctionKey(int key) {
    if (key < Qt::Key_F3 || key > Qt::Key_F12) return false;
    // F5 is index 0 and F12 index 7, so F7 takes pfocus_f7 at index 2. A key from F3 to F12 counts
    // as handled even when its target does not exist.
    const std::array targets{pfocus_f5, pfocus_f6, pfocus_f7, pfocus_f8, pfocus_f9, pfocus_f10, pfocus_f11, pfocus_f12};
    if (key >= Qt::Key_F5)
        focusMember(targets.at(key - Qt::Key_F5));
    else
        pressToolbarButton(key == Qt::Key_F3 ? QStringView(u"savebtn") : QStringView(u"abortbtn"));
    return true;
}

void stdforms::pressToolbarButton(QStringView name) {
    if (QObject* toolbar = findMember(*this, pcmdmenu))
        if (auto* button = findMember<QAbstractButton>(*toolbar, name)) button->click();
}

void stdforms::offerKeyboardTo(const QObject& box) {
    // The path is built from the box outwards: a box text1 inside fgetkey1 gives
    // Form1.fgetkey1.text1, which callKeyboard later hands to findMember. Nameless members and
    // Qt's internal ones are left out.
    QStringList path;
    for (const QObject* member = &box; member && member != this; member = member->parent())
        if (!member->objectName().isEmpty() && !member->objectName().startsWith(u"qt_"))
            path.prepend(member->objectName());
    pobjname = u"Form1."_s + path.join(u'.');
}

void stdforms::callKeyboard() {
    // The box may be destroyed while the keyboard form is open, so a QPointer tracks it and it is
    // tested again before the write.
    const QPointer<QObject> box = findMember(*this, pobjname);
    if (!box || !isEditing()) return;
    if (const auto* input = dynamic_cast<InputControl*>(box.data()); input && !input->takesInput()) return;

    const Value given = readProperty(*box, u"value").value_or(Value());
    Values arguments{given};
    if (const auto* line = qobject_cast<QLineEdit*>(box); line && line->echoMode() == QLineEdit::Password)
        arguments.emplace_back(
            QString(QChar(line->style()->styleHint(QStyle::SH_LineEdit_PasswordCharacter, nullptr, line))));

    const KeptSelection selection(workspace());
    // Both variables start with the given value; if the keyboard form leaves lcRetvalue alone,
    // nothing is written back.
    const Variables::Frame variables(context_.variables(), {{u"Sendvalue", given}, {u"lcRetvalue", given}});
    context_.openForm(u"qmkeyboard", arguments);
    const Value& answer = context_.variables().get(u"lcRetvalue");
    if (box && answer != given) writeProperty(*box, u"value", answer);
}

QHBoxLayout& stdforms::titleRow() const {
    return titleBar_->row();
}

void stdforms::setTitle(const Text& title) {
    titleBar_->setTitle(context_.tr(title));
}

void stdforms::removeFrame() {
    titleBar_->hide();
    qobject_cast<QLayout*>(body_->parent())->setContentsMargins({});
}

void stdforms::setScreenSize(ScreenSize size) {
    const QRect display = displayArea();
    if (size == ScreenSize::fitted) return setAttribute(Qt::WA_Resized, false);
    resize(size == ScreenSize::large ? largeSize(display.size()) : display.size().expandedTo(smallestDisplay));
}

PictureButton* stdforms::button(const ButtonFace& face, Action action) {
    auto* button = new PictureButton(context_, face, this);
    on(button, &QAbstractButton::clicked, std::move(action));
    return button;
}

PictureButton* stdforms::acceptButton(const ButtonFace& face, Action action) {
    return button(face, [this, action = std::move(action)] {
        if (commitTyping()) action();
    });
}

PictureButton* stdforms::closeButton(const ButtonFace& face) {
    return button(face, [this] { release(); });
}

PictureButton* stdforms::keyboardButton() {
    return button(keyboardFace, [this] { callKeyboard(); });
}

void stdforms::pressOnEscape(QAbstractButton* button) {
    escapeButton_ = button;
}

// QDialog's own reject is not called: Escape leaves the screen only through a button, so one that
// is disabled or absent keeps it open.
void stdforms::reject() {
    if (escapeButton_) return escapeButton_->click();
    pressToolbarButton(u"closebtn");
}

bool stdforms::event(QEvent* event) {
    if (event->type() == QEvent::WindowDeactivate) wasLeft_ = true;
    // Only a return after the window was left calls activate, not the first showing; the exchange
    // clears the mark so that one return counts once.
    if (event->type() == QEvent::WindowActivate && std::exchange(wasLeft_, false) && !released_)
        guarded(context_, [this] { activate(); });
    return QDialog::event(event);
}

void stdforms::keyPressEvent(QKeyEvent* event) {
    // A screen has no default button: a scanner's Enter must never press one. A dialog names its first action so.
    if (event->key() == Qt::Key_Escape) return reject();
    if (isEnterKey(*event))
        for (QPushButton* button : findChildren<QPushButton*>())
            if (button->isDefault() && button->isVisible() && button->isEnabled()) return button->click();
    event->setAccepted(handleFunctionKey(event->key()));
}

void stdforms::contextMenuEvent(QContextMenuEvent* event) {
    QMenu menu(this);
    addEditEntries(context_, menu, focusWidget());
    if (!isBlank(pshortcut1)) menu.addSeparator();
    for (const QString& entry : {pshortcut1, pshortcut2, pshortcut3, pshortcut4, pshortcut5}) {
        if (isBlank(entry)) break;
        // An entry such as List@do x shows List and runs do x; further @ signs stay in the
        // command. The action copies entry, since the loop's list is gone when the menu runs.
        on(menu.addAction(entry.section(u'@', 0, 0)), &QAction::triggered,
           [this, entry] { context_.programs().runCommand(trim(entry.section(u'@', 1))); });
    }
    menu.exec(event->globalPos());
}

void stdforms::paintEvent(QPaintEvent*) {
    if (titleBar_->isHidden()) return;
    QPainter painter(this);
    painter.setPen(coloursOf(context_).deep);
    // A one-pixel pen draws the right and bottom edges one pixel outside the rectangle, so it is
    // made smaller by one.
    painter.drawRect(rect().adjusted(0, 0, -1, -1));
}

Value argumentAt(const Values& arguments, size_t index) {
    return index < arguments.size() ? arguments[index] : Value();
}

}  // namespace qm
