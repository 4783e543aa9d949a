/*
 * Lays out a row of buttons and keeps those off that the login or the settings do not allow.
 * `addButton` notes the right that a button needs, `applyRights` withdraws the buttons whose right
 * is missing, and `setOn` respects that from then on. The rest serves the screen: its editing
 * state, log, adjustment form and cursors.
 */
#include "framework/button_bar.h"

#include "core/change_log.h"
#include "core/marks.h"

namespace qm {

namespace commands {
const BarButton search{{u"seabtn", u"search", {u"查詢(&R)", u"Read(&R)"}}, {u"查詢", u"Look for data"}, Right::search};
const BarButton edit{{u"editbtn", u"pencil", {u"修改(&E)", u"Edit(&E)"}}, {u"修改", u"Edit data"}, Right::edit};
const BarButton save{{u"savebtn", u"check2-circle", {u"存檔(&S)", u"Save(&S)"}, Role::primary},
                     {u"存檔", u"Save data"}};
const BarButton undo{{u"abortbtn", u"arrow-counterclockwise", {u"還原(&U)", u"Undo(&U)"}}, {u"放棄", u"abort data"}};
const BarButton print{{u"prnbtn", u"printer", {u"列印(&P)", u"Print(&P)"}}, {u"列印", u"Print"}, Right::print};
const BarButton adjust{
    {u"showbtn", u"sliders", {u"調整(&O)", u"Modi(&O)"}}, {u"劃面及報表調整功能", u"Modify the layout"}, Right::adjust};
const BarButton close{{u"closebtn", u"box-arrow-right", {u"離開(&C)", u"Quit(&C)"}}, {u"離開", u"Quit"}};
}  // namespace commands

ButtonBar::ButtonBar(stdforms& form, QStringView name, QString table)
    : QFrame(&form), Control(form), ptablename(std::move(table)) {
    setObjectName(name.toString());
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins({});
    row->setSpacing(gap / 2);
}

PictureButton* ButtonBar::addButton(const BarButton& button, const stdforms::Action& action) {
    // `action` is held by reference, so that it may be set after the button was made; it must
    // therefore outlive the button. An empty one does nothing.
    PictureButton* made = form().button(button.face, [&action] {
        if (action) action();
    });
    made->setToolTip(context().tr(button.tip));
    place(made);
    if (button.right) rights_.emplace_back(made, *button.right);
    return made;
}

PictureButton* ButtonBar::addAdjustButton(const stdforms::Action& action) {
    PictureButton* made = addButton(commands::adjust, action);
    if (context().markIs(marks::hideAdjustButton, '1')) withdraw(made);
    return made;
}

void ButtonBar::place(PictureButton* button) {
    button->setShape(PictureButton::Shape::tall);
    button->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);  // gives up its padding in a full bar
    layout()->addWidget(button);
}

void ButtonBar::applyRights() {
    for (const auto& [button, right] : rights_)
        if (!form().allows(right)) withdraw(button);
}

// Nothing takes a button out of `withdrawn_` again, so it stays off for the life of the bar,
// whatever `setOn` is told.
void ButtonBar::withdraw(PictureButton* button) {
    withdrawn_.insert(button);
    button->setEnabled(false);
    button->hide();
}

void ButtonBar::setOn(PictureButton* button, bool on) {
    button->setEnabled(on && !withdrawn_.contains(button));
}

Cursor& ButtonBar::master() const {
    return form().workspace()[ptablename];
}

void ButtonBar::setState(EditState state, bool isNew) {
    form().pnewflag = isNew;
    form().pupdmode = state == EditState::adding || state == EditState::editing;
    form().pcondflag = state;
}

void ButtonBar::openAdjustmentForm() {
    const QString own = form().adjustmentName();
    // The screen's own form comes first. If there is none, or opening it fails, the general one is
    // used and finds the screen's name in `cAdjPrgname`: for a screen `outp` that is `Scr_outp`.
    // The variable lasts as long as the frame, thus through the whole call.
    if (context().forms().has(own) && guarded(context(), [&] { context().openForm(own); })) return;
    const Variables::Frame variables(context().variables(), {{u"cAdjPrgname", u"Scr_"_s + trim(form().objectName())}});
    context().openForm(u"scr_stdadj");
}

void ButtonBar::log(const QString& key, const PictureButton& button) {
    insertlog(context(), {.sysname = form().windowTitle(),
                          .tradeno = key,
                          .cmdname = button.objectName(),
                          .store = psqlview ? LogStore::server : LogStore::local});
}

RecordCursors RecordBar::cursors(bool withDetails) const {
    RecordCursors record{.master = master(), .onServer = psqlview};
    if (!withDetails) return record;
    const std::array aliases{pitemtable,  pitemtable2, pitemtable3, pitemtable4, pitemtable5,
                             pitemtable6, pitemtable7, pitemtable8, pitemtable9, pitemtablea};
    // An unused alias gives null at its own place, so the details keep their positions: with just
    // `pitemtable` and `pitemtable3` set, the first and the third are cursors.
    std::ranges::transform(aliases, record.details.begin(), [this](const QString& alias) {
        return isBlank(alias) ? nullptr : &form().workspace()[trim(alias)];
    });
    return record;
}

void RecordBar::showKey(const Value& key) {
    form().pdispkey = key;
    // The view selects by `pdispkey`, so the key must be set before the requery.
    master().requery();
}

}  // namespace qm
