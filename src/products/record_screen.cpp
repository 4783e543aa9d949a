/*
 * Builds the common frame of a screen that edits records: navigator and toolbar below, keyboard
 * and close button above. A derived screen calls `workOn` to point both bars at the same cursor
 * and key field.
 */
#include "products/record_screen.h"

#include "core/init.h"
#include "products/screen_parts.h"

namespace qm {

RecordScreen::RecordScreen(Context& context, QStringView name, const Text& caption, QStringView icon)
    : stdforms(context, name, caption, icon), ownWorkspace_(context) {
    Init(context, LoadType::screen);
    placeUnderMainMenu(*this);

    // Tab and mouse cannot reach this button, but `setFocus` can. It is shrunk to nothing instead
    // of hidden, because a hidden widget cannot hold the focus.
    focusHolder_->setFocusPolicy(Qt::NoFocus);
    focusHolder_->setFixedSize(0, 0);
    parkFocus();

    for (PictureButton* unused : {navigator_->browbtn, toolbar_->prnbtn, toolbar_->showbtn, toolbar_->closebtn})
        unused->hide();
    buttonRow().insertWidget(0, navigator_);
    buttonRow().addWidget(toolbar_);
    for (PictureButton* ending : {toolbar_->savebtn, toolbar_->abortbtn, toolbar_->delbtn})
        on(ending, &QAbstractButton::clicked, [this] {
            // If a save leaves the screen editing, the focus stays in the field.
            if (!isEditing()) parkFocus();
        });

    titleRow().addWidget(whileEditing(*this, keyboardButton()));
    // The toolbar's own close button is hidden, yet clicking it from here still runs its handlers.
    titleRow().addWidget(whileBrowsing(*this, button(commands::close.face, [this] { toolbar_->closebtn->click(); })));
}

void RecordScreen::workOn(const Cursor& master, const QString& keyField) {
    toolbar_->ptablename = navigator_->ptablename = master.alias();
    toolbar_->pmainfield = navigator_->pmainkey = keyField;
}

}  // namespace qm
