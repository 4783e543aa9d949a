/*
 * Moves a screen's master to another record in one of two ways. Without pcsview and psqlview it
 * moves the master cursor itself; with either it looks up the lowest, highest or neighbouring key
 * and has that key shown. A click runs go, which passes through moveMaster and, unless the move
 * stopped early, requeries the details and refreshes the form. Each finished move also sets the
 * buttons through onoffbtn.
 */
#include "framework/record_navigator.h"

#include "core/marks.h"
#include "core/server_procedures.h"
#include "platform/programs/members.h"

namespace qm {
namespace {

const BarButton topButton{{u"topbtn", u"chevron-bar-left", {u"首筆(&I)", u" Top(&I)"}}, {u"最前一筆", u"Top data"}};
const BarButton backButton{{u"backbtn", u"chevron-left", {u"上筆(&J)", u"Back(&J)"}}, {u"上筆", u"Back data"}};
const BarButton nextButton{{u"nextbtn", u"chevron-right", {u"下筆(&K)", u"Next(&K)"}}, {u"下筆", u"Next data"}};
const BarButton endButton{{u"endbtn", u"chevron-bar-right", {u"尾筆(&L)", u" End(&L)"}}, {u"最後一筆", u" End data"}};
const BarButton browseButton{{u"browbtn", u"table", {u"瀏灠(&M)", u"Brow(&M)"}}, {u"瀏灠", u"Brower data"}};

const Text noRecordAtEnd{u"S檔內無任何資料", u"WFile without any data"};
const Text noRecordToStepTo{u"檔內無任何資料", u"File without any data"};
const Text atFirstRecord{u"已最上一筆", u"The first data"};
const Text atLastRecord{u"已最後一筆", u"Has been for the last data"};
const Text noKeyBefore{u"W檔內無任何資料或已是最上筆資料", u"WFile without any data or top data"};
const Text noKeyAfter{u"W檔內無任何資料或已是最後筆資料", u"WFile without any data or Has been for the last data"};

}  // namespace

// The class declares the actions before the buttons, so onTop and the others are already set when
// addButton receives them here. Declaring the buttons first would break this.
fpointer::fpointer(stdforms& form, QStringView name)
    : RecordBar(form, name),
      topbtn(addButton(topButton, onTop)),
      backbtn(addButton(backButton, onBack)),
      nextbtn(addButton(nextButton, onNext)),
      endbtn(addButton(endButton, onEnd)),
      browbtn(addButton(browseButton, onBrowse)) {
    if (context().markIs(marks::hideBrowseButton, '!')) browbtn->hide();
}

void fpointer::onoffbtn(int mode) {
    if (mode < atFirst || mode > inBetween) return;
    for (PictureButton* button : {topbtn, backbtn}) setOn(button, mode != atFirst);
    for (PictureButton* button : {nextbtn, endbtn}) setOn(button, mode != atLast);
}

void fpointer::addExtraButton(PictureButton* button) {
    place(button);
    extras_.push_back(button);
}

void fpointer::setAllOn(bool on) {
    for (PictureButton* button : {topbtn, backbtn, nextbtn, endbtn}) setOn(button, on);
    setBrowseOn(on);
}

void fpointer::setBrowseOn(bool on) {
    setOn(browbtn, on);
    for (PictureButton* button : extras_) setOn(button, on);
}

void fpointer::go(Move move) {
    if (!form().workspace().selected()) form().workspace().select(&master());
    if (!moveMaster(move)) return;
    // The details are requeried after the master has moved and before the refresh, so that the
    // controls show rows that belong to the new record.
    cursors(potom).requeryDetails();
    form().refresh();
}

bool fpointer::moveMaster(Move move) {
    const bool toEnd = move == Move::first || move == Move::last;
    const int direction = move == Move::first || move == Move::previous ? -1 : 1;
    if (!form().pcsview && !psqlview) return toEnd ? goToEnd(direction < 0) : step(direction);
    bool moved = false;
    if (!attemptOnServer([&] { moved = toEnd ? goToEndKey(direction < 0) : stepKey(direction); }))
        msgbox(context(), keyQueryRefused);
    return moved;
}

bool fpointer::goToEnd(bool first) {
    if (pviewdbf) master().requery();
    first ? master().top() : master().bottom();
    if (master().eof()) {
        msgbox(context(), noRecordAtEnd);
        return false;
    }
    onoffbtn(first ? atFirst : atLast);
    return true;
}

bool fpointer::step(int direction) {
    Cursor& cursor = master();
    findAgain();
    if (direction < 0 ? cursor.eof() : cursor.isEmpty()) {
        if (direction > 0) context().messages().bell();
        notify(context(), MessageBox::Icon::exclamation, noRecordToStepTo);
        return false;
    }
    // A forward step that starts at the end of a cursor with rows does not skip; it falls through
    // to bottom and is told as the last record.
    if (!cursor.eof()) cursor.skip(direction);
    if (direction < 0 ? !cursor.bof() : !cursor.eof()) {
        onoffbtn(inBetween);
        return true;
    }
    direction < 0 ? cursor.top() : cursor.bottom();
    context().messages().bell();
    notify(context(), MessageBox::Icon::exclamation, direction < 0 ? atFirstRecord : atLastRecord);
    onoffbtn(direction < 0 ? atFirst : atLast);
    // Running into an end still counts as a move: findAgain may have requeried the master, so the
    // details and controls must follow.
    return true;
}

/// Requeries a master view, so that other workstations' records take their places, and finds the current one again.
void fpointer::findAgain() {
    Cursor& cursor = master();
    if (!pviewdbf || !cursor.has(pmainkey)) return;
    const Value key = cursor.get(pmainkey);
    cursor.requery();
    // If record B20 has gone meanwhile and B10 and B30 remain in key order, the cursor lands on
    // B30.
    cursor.locate([&](const FieldReader& row) { return row.get(pmainkey) >= key; });
}

bool fpointer::goToEndKey(bool first) {
    const std::optional<Value> key = first ? lowestKey(context(), keys()) : highestKey(context(), keys());
    if (!key) {
        msgbox(context(), form().pcsview ? noKeyFound : noRecordAtEnd);
        return false;
    }
    showKey(*key);
    onoffbtn(first ? atFirst : atLast);
    return true;
}

bool fpointer::stepKey(int direction) {
    const std::optional<Value> key = (direction < 0 ? keyBefore : keyAfter)(context(), keys(), currentKey());
    if (!key) msgbox(context(), direction < 0 ? noKeyBefore : noKeyAfter);
    showKey(key.value_or(form().pdispkey));
    // A found key gives inBetween even when it is the first or last one. Only the next step, which
    // finds no key, shows pdispkey again and switches two buttons off.
    onoffbtn(key ? inBetween : direction < 0 ? atFirst : atLast);
    return true;
}

KeySource fpointer::keys() const {
    return {.table = psqlmaindbf, .field = pmainkey, .onServer = !form().pcsview, .where = psqlwhere};
}

Value fpointer::currentKey() const {
    const QObject* control = findMember(form(), psqlpkobj);
    // The control named by psqlpkobj comes first; the master's field serves when there is no such
    // control or it has no readable value.
    const std::optional<Value> shown = control ? readProperty(*control, u"value") : std::nullopt;
    return shown ? *shown : master().get(pmainkey);
}

}  // namespace qm
