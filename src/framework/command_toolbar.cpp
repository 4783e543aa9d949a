#include "framework/command_toolbar.h"

#include "core/marks.h"
#include "core/server_procedures.h"
#include "framework/detail_lines.h"
#include "framework/record_navigator.h"
#include "platform/programs/members.h"

namespace qm {
namespace {

const BarButton newButton{{u"newbtn", u"plus-lg", {u"新增(&A)", u" New(&A)"}}, {u"新增", u"new data"}, Right::add};
const BarButton deleteButton{
    {u"delbtn", u"trash", {u"刪除(&D)", u" Del(&D)"}, Role::danger}, {u"刪除", u"delete data"}, Right::remove};

const Text nothingToEdit{u"S 無資料可修改，請點選新增功能", u"S There is nothing to edit. Please press New."};
const Text deleteQuestion{u"是否確定刪除?", u"Are you sure you deleted?"};
const Text deleteFailed{u"S存檔不成功!請重存!", u"SSave unsuccessful re-deposit!"};
const Text saveFailed{u"S存檔不成功!請檢查及重新輸入!(%1)", u"SSave unsuccessful,please check and re-input!!(%1)"};
const Text continueQuestion{u"Y存檔完畢!是否繼續", u"YSave success! To continue"};
const Text keyQueryFailed{u"W通道無法建立,請重新進入", u"WConnection can not be established, please re-enter"};

const QString all = u"ALL"_s;

/// The place among `letters`, from 0, of the button that a code names by its letter or number; -1 for none.
int buttonOf(const QString& code, QStringView letters) {
    if (code.isEmpty()) return -1;
    const int number = code[0].digitValue();
    return number >= 1 && number <= letters.size() ? number - 1 : int(letters.indexOf(code[0]));
}

bool switchesOn(const QString& code) {
    return code.mid(1, 1) != u"0";
}

}  // namespace

cmdmenu::cmdmenu(stdforms& form, QStringView name)
    : RecordBar(form, name),
      newbtn(addButton(newButton, onNew)),
      seabtn(addButton(commands::search, onSearch)),
      editbtn(addButton(commands::edit, onEdit)),
      delbtn(addButton(deleteButton, onDelete)),
      savebtn(addButton(commands::save, commitAndSave_)),
      abortbtn(addButton(commands::undo, onUndo)),
      prnbtn(addButton(commands::print, onPrint)),
      showbtn(addAdjustButton(onAdjust)),
      closebtn(addButton(commands::close, onClose)) {
    cmdmenu::onoffcmd(all);
}

// ---- Switching

void cmdmenu::onoffcmd(const QString& code1, const QString& code2, const QString& code3, const QString& code4,
                       const QString& code5, const QString& code6, const QString& code7, const QString& code8) {
    if (code1 == all) return cmdmenu::onoffcmd(u"N1"_s, u"S1"_s, u"E1"_s, u"D1"_s, u"C1"_s, u"I0"_s, u"A0"_s, u"P1"_s);
    const std::array buttons{newbtn, seabtn, editbtn, delbtn, savebtn, abortbtn, prnbtn, closebtn};
    for (const QString& code : {code1, code2, code3, code4, code5, code6, code7, code8}) {
        const int place = buttonOf(code, u"NSEDIAPC");
        if (place < 0) continue;
        setOn(buttons[place], switchesOn(code));
        if (buttons[place] == prnbtn) setOn(showbtn, switchesOn(code));
    }
}

void cmdmenu::onoffpor(const QString& code1, const QString& code2, const QString& code3, const QString& code4) {
    fpointer* pointer = navigator();
    if (!pointer) return;
    if (code1 == all) return pointer->setAllOn(true);
    const std::array buttons{pointer->topbtn, pointer->backbtn, pointer->nextbtn, pointer->endbtn};
    for (const QString& code : {code1, code2, code3, code4}) {
        const int place = buttonOf(code, u"TBNE");
        if (place < 0) continue;
        buttons[place]->setEnabled(switchesOn(code));
        if (switchesOn(code)) pointer->setBrowseOn(true);
    }
}

void cmdmenu::notePosition() {
    if (const Cursor* selected = form().workspace().selected()) form().pnowpos = selected->recno();
}

void cmdmenu::begin(EditState state) {
    notePosition();
    setState(state);
}

void cmdmenu::offerEditing() {
    form().refresh();
    onoffcmd(u"N0"_s, u"S0"_s, u"E0"_s, u"D0"_s, u"C0"_s, u"I1"_s, u"A1"_s, u"P0"_s);
    if (fpointer* pointer = navigator()) pointer->setAllOn(false);
    form().focusMember(form().pgetkey);
}

void cmdmenu::browse() {
    setState(EditState::browsing);
    onoffcmd(all);
    onoffpor(all);
}

void cmdmenu::runWithButtonsOff(const stdforms::Action& action) {
    onoffcmd(u"N0"_s, u"S0"_s, u"E0"_s, u"D0"_s, u"C0"_s, u"I0"_s, u"A0"_s, u"P0"_s);
    if (action) guarded(context(), action);
    onoffcmd(all);
}

// ---- New, search, edit, print and close

void cmdmenu::add() {
    const RecordCursors record = views();
    notePosition();
    form().workspace().select(&record.master);
    record.master.append();
    setState(EditState::adding, true);
    guarded(context(), [&] { record.requeryDetails(); });  // whatever happens here, undo must be offered
    offerEditing();
}

void cmdmenu::search() {
    begin(EditState::browsing);
    runWithButtonsOff(seekprg);
}

bool cmdmenu::edit() {
    const QString table = trim(form().peoffile);
    // Without a current record there is nothing that the entries could be stored in.
    if (master().eof() || (table != u"@" && !form().workspace().first({.from = table}))) {
        msgbox(context(), nothingToEdit);
        return false;
    }
    begin(EditState::editing);
    offerEditing();
    return true;
}

void cmdmenu::print() {
    begin(EditState::browsing);
    runWithButtonsOff(printprg);
}

void cmdmenu::leave() {
    log(shownKey(), *closebtn);
    form().release();
}

// ---- Delete

bool cmdmenu::remove() {
    bool deleted = false;
    begin(EditState::deleting);
    runWithButtonsOff([&] { deleted = confirmsDeletion() && deleteAndMoveOn(); });
    setState(EditState::browsing);
    form().refresh();
    return deleted;
}

bool cmdmenu::confirmsDeletion() {
    return !pdelask || context().messages().ask({.title = context().tr(messageTitle),
                                                 .text = context().tr(deleteQuestion),
                                                 .icon = MessageBox::Icon::question,
                                                 .buttons = {Button::yes, Button::no},
                                                 .preselected = Button::no}) == Button::yes;
}

bool cmdmenu::deleteAndMoveOn() {
    const RecordCursors record = views();
    const bool marksOnly = psqlview && potom && pviewdbf && pkillmark && context().markIs(marks::softDelete, '1');
    form().workspace().select(&record.master);
    const bool deleted = deleteRecord(context(), record, marksOnly ? Deletion::mark : Deletion::remove);
    if (!deleted) msgbox(context(), deleteFailed);

    if (psqlview) {
        if (showHighestKey({}) && deleted) onoffpor(u"T1"_s, u"B1"_s, u"N0"_s, u"E0"_s);
    } else if (deleted) {
        showNeighbour();
    } else {
        record.master.bottom();
    }
    record.requeryDetails();
    return deleted;
}

void cmdmenu::showNeighbour() {
    Cursor& cursor = master();
    if (!cursor.eof()) cursor.skip();
    const bool wasLast = cursor.eof();
    if (potom && pviewdbf) {
        const Row neighbour{{pmainfield, cursor.get(pmainfield)}};
        cursor.requery();
        if (!wasLast) cursor.locate(neighbour);
    }
    if (wasLast || cursor.eof()) cursor.bottom();
    wasLast ? onoffpor(u"T1"_s, u"B1"_s, u"N0"_s, u"E0"_s) : onoffpor(all);
}

// ---- Save

SaveOutcome cmdmenu::save() {
    if (!form().commitTyping()) return SaveOutcome::refused;
    Workspace& workspace = form().workspace();
    if (!workspace.selected()) workspace.select(&master());
    const KeptSelection kept(workspace);
    workspace.select(&master());

    const SaveResult result =
        saveRecord(context(), cursors(potom),
                   {.onConflict = potom ? OnConflict::override : OnConflict::refuse, .test = beforeWrite});
    if (result.outcome == SaveOutcome::saved) goOnAfterSave();
    if (result.outcome == SaveOutcome::failed) recoverFromFailedSave(result.code);
    form().refresh();
    return result.outcome;
}

void cmdmenu::goOnAfterSave() {
    const bool wasAdding = form().pcondflag == EditState::adding;
    browse();
    if (goesByKey()) showKey(master().get(pmainfield));
    views().requeryDetails();
    if (context().markIs(marks::skipContinueQuestion, '1')) return;
    if (msgbox(context(), continueQuestion) == Button::yes) wasAdding ? onNew() : onEdit();
}

void cmdmenu::recoverFromFailedSave(const QString& code) {
    const RecordCursors record = views();
    if (psqlview && context().markIs(marks::afterFailedSave, '1')) {
        msgbox(context(), saveFailed.arg(code));
        return cursors(potom).forEachDetail([](Cursor& detail) { numberLines(detail, u"line_no"); });
    }
    const int recno = record.master.recno();
    record.revert();
    const Value key = record.master.has(pmainfield) ? record.master.get(pmainfield) : Value();
    msgbox(context(), saveFailed.arg(code));

    // The screen goes on editing only where what is typed again cannot land in another record.
    if (!context().markIs(marks::afterFailedSave, '0')) {
        if (form().pcondflag == EditState::adding) return onNew();
        if (returnToOwnRecord(key, recno)) return record.requeryDetails();
    }
    browse();
    psqlview ? void(showHighestKey(psqlwhere)) : record.master.bottom();
    record.requeryDetails();
}

/// Reads the record as it is stored now. False when it is gone.
bool cmdmenu::returnToOwnRecord(const Value& key, int recno) {
    Cursor& cursor = master();
    if (key.isNull() || !(pviewdbf || goesByKey())) {
        cursor.go(recno);
        return !cursor.eof();
    }
    cursor.requery();
    return cursor.locate(Row{{pmainfield, key}});
}

// ---- Undo

void cmdmenu::undo() {
    const RecordCursors record = views();
    const bool wasNew = form().pnewflag;
    form().refresh();  // drops what is being typed, which the fields would store as they shut
    setState(EditState::undoing, wasNew);
    form().workspace().select(&record.master);
    record.revert();
    if (wasNew && !leaveNewRecord()) return form().refresh();
    if (!wasNew && goesByKey()) record.master.top();
    record.requeryDetails();

    browse();
    form().refresh();
    log(shownKey(), *abortbtn);
    form().focusMember(form().pgetkey);
}

bool cmdmenu::leaveNewRecord() {
    if (psqlview) return showHighestKey(psqlwhere);
    if (form().pcsview)
        showKeyOrNone(highestKey(context(), {.table = psqlmaindbf, .field = pmainfield}));
    else
        master().bottom();
    return true;
}

// ---- Keys

/// False when the server refuses.
bool cmdmenu::showHighestKey(const QString& where) {
    const bool answered = attemptOnServer([&] {
        const std::optional<Value> key =
            highestKey(context(), {.table = psqlmaindbf, .field = pmainfield, .onServer = true, .where = where});
        if (!key) msgbox(context(), noKeyFound);
        showKeyOrNone(key);
    });
    if (!answered) msgbox(context(), keyQueryFailed);
    return answered;
}

void cmdmenu::showKeyOrNone(const std::optional<Value>& key) {
    showKey(key.value_or(Value::emptyOf(master().field(pmainfield).valueType())));
}

fpointer* cmdmenu::navigator() const {
    return findMember<fpointer>(form(), form().ppointer);
}

QString cmdmenu::shownKey() const {
    const QObject* box = findMember(form(), u"fgetkey1.text1");
    return box ? readProperty(*box, u"value").value_or(Value()).toString(context().dateFormat()) : QString();
}

}  // namespace qm
