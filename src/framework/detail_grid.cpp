/*
 * Joins a cursor grid with three row buttons that insert, delete and copy lines, usable while the
 * form is editing and the grid has not been made read-only. followEditState passes that state on
 * to the columns, the buttons and the grid. Each button action goes through changeLines, which
 * stores the typing, changes the cursor, refreshes the form and places the focus. The active cell
 * is kept in pactiverow and pactivecol, so that entering the grid can return to it.
 */
#include "framework/detail_grid.h"

#include "core/marks.h"
#include "framework/detail_lines.h"
#include "framework/screen_base.h"
#include "platform/programs/members.h"

namespace qm {

xbrowse::xbrowse(stdforms& form, QStringView name)
    : QFrame(&form),
      Control(form),
      grid1(new CursorGrid(form)),
      scmdbtn1(rowButton({u"Scmdbtn1", u"plus-lg", {u"插入", u"Insert"}}, {u"插入一行", u"Insert a row"},
                         &xbrowse::insertRow)),
      scmdbtn2(rowButton({u"Scmdbtn2", u"dash-lg", {u"刪除", u"Delete"}}, {u"刪除一行", u"Delete a row"},
                         &xbrowse::deleteRow)),
      scmdbtn3(
          rowButton({u"Scmdbtn3", u"files", {u"複製", u"Copy"}}, {u"覆製一行", u"Copy a row"}, &xbrowse::copyRow)) {
    setObjectName(name.toString());
    setFocusProxy(grid1);
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins({});
    layout->addWidget(grid1, 1);
    auto* buttons = new QVBoxLayout;
    layout->addLayout(buttons);
    for (PictureButton* button : {scmdbtn1, scmdbtn2, scmdbtn3}) buttons->addWidget(button);
    buttons->addStretch();

    form.on(grid1, &CursorGrid::entered, [this] { enterGrid(); });
    form.on(grid1, &CursorGrid::cellChanged, [this] { noteActiveCell(); });
}

PictureButton* xbrowse::rowButton(const ButtonFace& face, const Text& tip, void (xbrowse::*action)()) {
    PictureButton* button = form().button(face, std::bind_front(action, this));
    button->setShape(PictureButton::Shape::tall);
    button->setToolTip(context().tr(tip));
    return button;
}

void xbrowse::setSource(Cursor& cursor, const std::vector<ColumnFace>& columns) {
    pbrowselect = cursor.alias();
    grid1->setSource(&cursor, columns);
    followEditState();
}

void xbrowse::hideRowButtons() {
    for (PictureButton* button : {scmdbtn1, scmdbtn2, scmdbtn3}) button->hide();
}

void xbrowse::makeReadOnly() {
    readOnly_ = true;
    hideRowButtons();
    followEditState();
}

void xbrowse::followEditState() {
    const bool editing = form().isEditing() && !readOnly_;
    int place = 0;
    // With a mark of "101" the second column stays read-only while editing. The fourth can be
    // typed in, because mid gives an empty string past the end of the mark.
    for (GridColumn* column : grid1->columns()) column->readOnly = pbrowmark.mid(place++, 1) == u"0" || !editing;
    for (PictureButton* button : {scmdbtn1, scmdbtn2, scmdbtn3}) button->setEnabled(editing);
    grid1->setEditable(editing);
}

void xbrowse::enterGrid() {
    // Both are read before anything else, because noteActiveCell overwrites the members when the
    // grid reports another cell.
    const int line = pactiverow - 1;
    const int column = pactivecol - 1;
    followEditState();
    if (Cursor* lines = grid1->source(); lines && grid1->isEditable()) {
        if (!lines->alias().isEmpty()) form().workspace().select(lines);
        // A cursor past its end goes back to the first line. If it is still at the end it has no
        // lines, and gets a blank one to type in.
        if (lines->eof()) lines->top();
        if (lines->eof()) lines->append();
    }
    grid1->refresh();
    grid1->activate(line, column);
}

void xbrowse::noteActiveCell() {
    if (const std::optional<int> line = grid1->activeLine()) pactiverow = *line + 1;
    pactivecol = grid1->activeColumn() + 1;
}

void xbrowse::insertRow() {
    changeLines(insertLine);
}

void xbrowse::deleteRow() {
    changeLines([this](Cursor& lines) { deleteLine(lines, context().markIs(marks::renumberAfterDelete, '0')); });
}

void xbrowse::copyRow() {
    changeLines([this](Cursor& lines) {
        copyLine(lines);
        if (afterCopy) afterCopy();
    });
}

void xbrowse::changeLines(const std::function<void(Cursor&)>& change) {
    if (!grid1->isEditable() || !form().commitTyping()) return;
    // Lives to the end of the function, so that the selection is kept across both the change and
    // the refresh.
    const KeptSelection kept(form().workspace());
    change(pbrowselect.isEmpty() && grid1->source() ? *grid1->source() : form().workspace()[pbrowselect]);
    form().refresh();

    const auto& columns = grid1->columns();
    const auto target = std::ranges::find(columns, findMember(form(), pbrowcolname));
    // A name that matches none of the columns sends the focus to the first one.
    grid1->focusColumn(target == columns.end() ? 0 : int(target - columns.begin()));
}

}  // namespace qm
