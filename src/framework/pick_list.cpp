/*
 * Gives lookup screens a list to pick from. Double-click, Enter and the buttons all go through
 * `onPick` or `onCancel`, which are looked up at the moment of the event, so a screen can replace
 * them after construction. `TouchList` does so: it hides the list's own buttons and leads each
 * pick to its virtual `choose`. A pick ends in `releaseWith`, which carries the answer out of the
 * form.
 */
#include "framework/pick_list.h"

namespace qm {

showgrid::showgrid(stdforms& form, QStringView name)
    : QFrame(&form),
      grid1(new CursorGrid(form)),
      command1(form.button({u"Command1", faces::ok.icon, faces::ok.caption, Role::primary}, [this] { onPick(); })),
      command2(form.button({u"Command2", faces::cancel.icon, faces::cancel.caption}, [this] { onCancel(); })) {
    setObjectName(name.toString());
    setFocusProxy(grid1);
    auto* layout = new QGridLayout(this);
    layout->setContentsMargins({});
    // The grid spans three columns; the empty first one stretches and pushes the buttons to the
    // right.
    layout->addWidget(grid1, 0, 0, 1, 3);
    layout->addWidget(command1, 1, 1);
    layout->addWidget(command2, 1, 2);
    layout->setColumnStretch(0, 1);

    onPick = [this, &form] {
        // The mark is set before the form is released, so it is already right when the form
        // closes.
        form.pshowmark = true;
        form.releaseWith(currentKey());
    };
    onCancel = [&form] {
        form.pshowmark = false;
        form.releaseWith(noShow);
    };
    form.on(grid1, &CursorGrid::rowDoubleClicked, [this] { onPick(); });
    form.on(grid1, &CursorGrid::enterPressed, [this] {
        if (picksOnEnter) onPick();
    });
}

Value showgrid::currentKey() const {
    // The key is the first column's, so a screen must put its key column first.
    return grid1->columns().at(0)->storedValue(grid1->source());
}

void addPagingButtons(stdforms& form, CursorGrid& grid) {
    const std::pair<ButtonFace, void (CursorGrid::*)()> buttons[] = {
        {{u"top_2", u"chevron-bar-up", {u"最前", u"First"}}, &CursorGrid::goTop},
        {{u"back_2", u"chevron-up", {u"上頁", u"Page up"}}, &CursorGrid::pageUp},
        {{u"next_2", u"chevron-down", {u"下頁", u"Page down"}}, &CursorGrid::pageDown},
        {{u"bottom_2", u"chevron-bar-down", {u"最後", u"Last"}}, &CursorGrid::goBottom},
    };
    int place = 0;
    for (const auto& [face, move] : buttons)
        form.buttonRow().insertWidget(place++, form.button(face, std::bind_front(move, &grid)));
    // After four buttons `place` is 4, so the gap falls between them and whatever already stood in
    // the row.
    form.buttonRow().insertSpacing(place, margin);
}

TouchList::TouchList(Context& context, QStringView name, const Text& caption, QStringView icon)
    : stdforms(context, name, caption, icon), list_(new showgrid(*this)) {
    list_->command1->hide();
    list_->command2->hide();
    list_->onPick = [this] { choose(list_->currentKey()); };
    // The flag is read at each click, so a derived constructor can still change it.
    on(&grid(), &CursorGrid::rowClicked, [this] {
        if (picksOnClick) list_->onPick();
    });
    body().addWidget(list_, 1);
    addPagingButtons(*this, grid());
    buttonRow().addWidget(button(faces::ok, [this] { list_->onPick(); }));
    buttonRow().addWidget(button(faces::cancel, [this] { cancel(); }));
    list_->setFocus();
}

void TouchList::choose(const Value& key) {
    pshowmark = true;
    releaseWith(key);
}

void TouchList::cancel() {
    // The answer is an empty text here, not `noShow` as in `showgrid`, and `pshowmark` is left as
    // it was.
    releaseWith(QString());
}

}  // namespace qm
