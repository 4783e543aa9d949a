/*
 * Lets the user choose between the report layout and the label program of an ingredient format,
 * and opens the chosen one for editing. The constructor builds the choice and the buttons; adjust
 * turns choice, printer kind and format into a layout or a program path.
 */
#include "labels/range_label_dialogs.h"

#include "framework/panels.h"
#include "platform/programs/program_runner.h"
#include "products/screen_parts.h"

namespace qm {
namespace {

const Text noAdjustedProgram{u"S欄位名稱調整檔(%1),不存在"};

}  // namespace

scr_plabelg4::scr_plabelg4(Context& context)
    : stdforms(context, u"scr_plabelg4", u"調整處理視窗", u"sliders"),
      choice_(new opkey(*this, u"opkey1", {u"報表格式調整(Report)", u"條碼程式調整(Label)"}, 1)) {
    pcondflag = EditState::editing;
    auto* card = new Card(*this);
    (new FieldGrid(card->body()))->add(new slabel(*this, u"Slabel1", u"調整項目"), choice_);
    body().addWidget(card);

    PictureButton* cancel = closeButton(faces::cancel);
    buttonRow().addWidget(reachableByKeys(button(faces::ok, [this] { adjust(); })));
    buttonRow().addWidget(cancel);
    pressOnEscape(cancel);
}

void scr_plabelg4::adjust() {
    // A caller without lcFtype gets an empty format here, not an error.
    const QString format =
        context().variables().find(u"lcFtype") ? context().variables().get(u"lcFtype").text() : QString();
    const IngredientAdjustment chosen =
        ingredientAdjustment(printerKindOf(context()), choice_->value().integer() == 1, format);
    // A layout wins over a program; with neither, the button does nothing.
    if (!chosen.layout.isEmpty()) return designLabelLayout(*this, chosen.layout);
    if (chosen.program.isEmpty()) return;
    const QString path = ProgramRunner::pathOf(chosen.program);
    if (!context().paths().exists(path)) return void(msgbox(context(), noAdjustedProgram.arg(forDisplay(path))));
    editAndCompile(*this, path);
}

}  // namespace qm
