#pragma once

// Small pieces that several of the product screens are built with.

#include "framework/screen_base.h"
#include "framework/text_fields.h"

namespace qm {

/// Keeps `member` enabled exactly while the screen adds or edits, and gives it back.
QWidget* whileEditing(stdforms& form, QWidget* member);

/// The opposite.
QWidget* whileBrowsing(stdforms& form, QWidget* member);

/// Lets Tab reach the button and Enter press it there: for a window that no key of its own closes.
PictureButton* reachableByKeys(PictureButton* button);

/// `search2`, the magnifier beside a box.
PictureButton* pickerButton(stdforms& form, stdforms::Action action);

/// The field `getkeyNUMBER`, which offers phrases on a double-click.
getkey* phraseField(stdforms& form, int number, const Text& caption);

/// The field `getkeyNUMBER` for a number. Only `mask` limits what is typed: a number that the bound field cannot
/// hold is refused with a message instead of losing its last digits or its fraction.
LabelledField* numberField(stdforms& form, int number, const Text& caption, const QString& mask);

/// Sizes a screen that the main menu opens, and puts it where the touch layout wants it.
void placeUnderMainMenu(stdforms& form);

/// Opens the list window `name` on `list`, which is the selected cursor for that long, and gives its answer.
Value openOnList(Context& context, QStringView name, std::unique_ptr<Cursor> list);

}  // namespace qm
