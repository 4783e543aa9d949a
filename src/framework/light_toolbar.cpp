/*
 * Moves a screen between browsing and editing and writes its rows back. Both states go through
 * offer(), which sets the state first, then the buttons, then redraws, so save and undo are on
 * only while editing and search, edit, print and close only while browsing. A save commits the
 * typing, deletes the marked rows, writes, and then returns to browsing.
 */
#include "framework/light_toolbar.h"

namespace qm {
namespace {

const Text saved{u"S存檔完畢!", u"SSave completed!"};
const Text notSaved{u"W存檔不成功!請重存!", u"WSave unsuccessful,please check and re-save!"};
const Text leaving{u"離開處理", u"Quit"};

}  // namespace

cmdmenu2::cmdmenu2(stdforms& form, QStringView name)
    : ButtonBar(form, name, u"sales_v"_s),
      savebtn(addButton(commands::save, onSave)),
      abortbtn(addButton(commands::undo, onUndo)),
      prnbtn(addButton(commands::print, onPrint)),
      closebtn(addButton(commands::close, onClose)),
      editbtn(addButton(commands::edit, onEdit)),
      seabtn(addButton(commands::search, onSearch)),
      showbtn(addAdjustButton(onAdjust)) {
    pviewdbf = true;
    switchButtons(false);
}

SaveOutcome cmdmenu2::save() {
    // A refusal returns before any row is deleted or written, and leaves the state and the buttons
    // as they are.
    if (!form().commitTyping()) return SaveOutcome::refused;
    Cursor& rows = master();
    if (!form().workspace().selected()) form().workspace().select(&rows);
    deleteMarkedRows();

    const SaveOutcome outcome = saveRecord(context(), {.master = rows, .onServer = psqlview},
                                           {.onConflict = OnConflict::override, .retries = false})
                                    .outcome;
    offer(EditState::browsing);
    // Any outcome but `saved` gives up the edits, before the requery and the redraw below.
    if (outcome != SaveOutcome::saved) rows.revert();
    msgbox(context(), outcome == SaveOutcome::saved ? saved : notSaved);
    if (pviewdbf) rows.requery();
    form().refresh();
    return outcome;
}

void cmdmenu2::deleteMarkedRows() {
    // A blank condition deletes nothing. The default one picks rows whose `salesno` is ten spaces,
    // and they go before saveRecord() writes the rest.
    if (isBlank(pdelkey)) return;
    const Expression marked(pdelkey);
    Cursor& rows = master();
    const KeptPosition kept(rows);
    rows.forEach([&] {
        if (form().workspace().evaluate(marked, &rows).logical()) rows.remove();
    });
}

void cmdmenu2::undo() {
    form().refresh();  // drops what is being typed, which the fields would store as they shut
    browse();
    master().revert();
    if (pviewdbf) master().requery();
    form().refresh();
}

void cmdmenu2::leave() {
    log(context().tr(leaving), *closebtn);
    form().release();
}

void cmdmenu2::switchButtons(bool editing) {
    for (PictureButton* button : {savebtn, abortbtn}) setOn(button, editing);
    for (PictureButton* button : {seabtn, editbtn, prnbtn, closebtn}) setOn(button, !editing);
}

void cmdmenu2::offer(EditState state) {
    setState(state);
    switchButtons(state == EditState::editing);
    form().refresh();
}

}  // namespace qm
