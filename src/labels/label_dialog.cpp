/*
 * Runs the dialogs that print labels for a range of products. `LabelDialog` supplies the frame,
 * the buttons and the hand-over of a job; `RangeLabelDialog` adds the fields and implements
 * `print` and `adjust`. What differs between the dialogs sits in the profiles at the end, whose
 * functions list formats, complete the job, refuse it and choose the program. Printing goes from
 * the fields through `rangeJob` and the profile to `handOver`, which runs the program; adjusting
 * opens that program, a layout or a form for change.
 */
#include "labels/label_dialog.h"

#include <QHeaderView>
#include <QStandardItemModel>
#include <QTableView>

#include "core/init.h"
#include "framework/code_fields.h"
#include "framework/panels.h"
#include "labels/label_printing.h"
#include "platform/layouts/layout_designer.h"
#include "platform/programs/program_editor.h"
#include "platform/programs/program_runner.h"
#include "products/screen_parts.h"

namespace qm {
namespace {

// Both the limit of the code boxes, in bytes, and the number of blanks with which the product
// picker is opened.
constexpr int codeWidth = 20;
constexpr int smallestWidth = 720;

const ButtonFace viewerFace{u"typerem", u"images", {u"格式檢視"}};
const ButtonFace printFace{u"prtbtn", u"printer", {u"條碼列印(&W)"}, Role::primary};
const ButtonFace adjustFace{u"showbtn", u"code-square", {u"程序調整(&P)"}};
const ButtonFace quitFace{u"quitbtn", u"box-arrow-right", {u"結束離開(&H)"}};

const Text rangeCaption{u"貨品代號 從"};
const Text copiesCaption{u"列印數量"};
const Text formatCaption{u"列印格式"};

// Text falls through to `C`, as does a value of whatever other type.
QString typeLetterOf(const Value& value) {
    if (value.isNumber()) return u"N"_s;
    if (value.isDate()) return u"D"_s;
    if (value.type() == Value::Type::logical) return u"L"_s;
    return u"C"_s;
}

}  // namespace

// ---- The frame

LabelDialog::LabelDialog(Context& context, QStringView name, const Text& caption, QStringView icon, QStringView viewer)
    : stdforms(context, name, caption, icon), card_(new Card(*this)) {
    Init(context, LoadType::screen);
    applyDecimals(context);
    pcondflag = EditState::editing;
    setMinimumWidth(smallestWidth);
    body().addWidget(card_, 1);

    // A `QStringView` does not own its text, so the click handler keeps a copy.
    const QString viewerName = viewer.toString();
    // `this->` is needed, because the constructor's parameter hides the method of the same name
    // and is not captured.
    buttonRow().addWidget(button(viewerFace, [this, viewerName] { this->context().openForm(viewerName); }));
    buttonRow().addWidget(keyboardButton());
    buttonRow().addStretch();
    // Runs on a click, long after construction, and so reaches the subclass's `print`; calling it
    // directly from this constructor would not.
    buttonRow().addWidget(acceptButton(printFace, [this] { print(); }));
    buttonRow().addWidget(button(adjustFace, [this] { adjust(); }));
    PictureButton* quit = closeButton(quitFace);
    buttonRow().addWidget(quit);
    pressOnEscape(quit);
}

void LabelDialog::offerKeyboard(TextBox& box, const Text& caption) {
    const QString shown = context().tr(caption);
    // The box is captured by reference, which holds because it is also the sender: the connection
    // ends when the box is destroyed.
    connect(&box, &TextBox::focusChanged, this, [this, &box, shown](bool entered) {
        // Losing the focus changes nothing, so the caption and type still describe the field last
        // entered when the keyboard button is pressed.
        if (!entered) return;
        pobjlabel = shown;
        // Read on each entry and not once at the start, so the letter follows the value that the
        // box holds now.
        pdatatype = typeLetterOf(box.value());
    });
}

void LabelDialog::handOver(const Row& job, const std::function<std::optional<Text>(const Row& job)>& refusal,
                           const std::function<ProgramChoice(const Row& job)>& choose) {
    // Publishes the job's fields as variables until the method returns. `printing` is declared
    // later and therefore destroyed earlier, while the variables still exist.
    Variables::Frame values(context().variables(), job);
    LabelPrinting printing(context());
    // A profile may have no refusal function, and the job then goes on. A refused job shows its
    // message and ends before a program is chosen.
    if (const std::optional<Text> refused = refusal ? refusal(job) : std::nullopt)
        return void(msgbox(context(), *refused));
    // A choice that does not run carries the text that tells the user why.
    const ProgramChoice choice = choose(job);
    if (!choice.runs()) return void(msgbox(context(), choice.refusal));

    const QString path = ProgramRunner::pathOf(choice.program);
    // Declared in the same frame as the job, so these two also vanish when printing ends.
    values.declare(u"cAdjPrg1", path);
    values.declare(u"lPrint_run_mode", false);
    if (!context().paths().exists(path))
        return void(msgbox(context(), labelTexts::programMissing.arg(forDisplay(path))));
    printing.run(path);
}

void LabelDialog::editLabelProgram(const QString& name) {
    const QString path = ProgramRunner::pathOf(name);
    if (!context().paths().exists(path)) return void(msgbox(context(), labelTexts::adjustedProgramMissing));
    editAndCompile(*this, path);
}

void editAndCompile(stdforms& screen, const QString& path) {
    Context& context = screen.context();
    // The editor gets the resolved path, `compile` the unresolved one. Compiling follows whether
    // or not the text was changed, since the editor's outcome is not looked at.
    editProgram(context.paths().resolve(path), context.language(), &screen);
    msgbox(context, labelTexts::willCompile);
    context.programs().compile(path);
}

void designLabelLayout(stdforms& screen, const QString& name) {
    Context& context = screen.context();
    designLayout(name, Layout::Kind::label, {context.environment(), screen.workspace(), context.language(), &screen});
}

// ---- The range dialogs

RangeLabelDialog::RangeLabelDialog(Context& context, QStringView name, const RangeDialogProfile& profile)
    : LabelDialog(context, name, profile.caption, profile.icon, profile.viewer),
      profile_(profile),
      goods_(workspace().open(u"goods"_s, {.order = u"goodn"_s})) {
    // Stays null for a profile that names no table, so a `formats` function may use the pointer
    // freely only if its profile sets `formatTable`.
    if (!profile.formatTable.isEmpty()) formatTable_ = &workspace().open(profile.formatTable.toString());
    // Comes after the format table is opened, so that `goods` is the selected table when the
    // fields are made.
    workspace().select(&goods_);
    makeFields();
}

void RangeLabelDialog::makeFields() {
    range_ = new pchoice_w(*this, u"pchoice_w1", rangeCaption);
    range_->span(u"goods", u"goodn", u"goodno", u"seekgood");
    // Both ends of the range get the same limit, picker and keyboard support; `box` is captured as
    // a pointer by value, so each handler keeps its own end.
    for (bgetkey* box : {range_->xbeginno, range_->xendno}) {
        box->setMaxBytes(codeWidth);
        box->onDoubleClick = [this, box] { pickProduct(*box); };
        range_->addBeside(box, pickerButton(*this, [this, box] { pickProduct(*box); }));
        offerKeyboard(*box, rangeCaption);
    }
    card().body().addWidget(range_);

    LabelledField* copies = numberField(*this, 1, copiesCaption, u"99999"_s);
    copies_ = copies->text1;
    copies_->setValue(1);
    copies_->setColumns(8);
    // Makes the caption at least as wide as the range's, so that the boxes of both rows start at
    // the same place.
    copies->label1->setMinimumWidth(range_->slabel1->sizeHint().width());
    offerKeyboard(*copies_, copiesCaption);
    auto* grid = new FieldGrid(card().body(), 2);
    grid->add(copies);

    // Without a `formats` function neither the list nor its caption is made. `formats_` then stays
    // null, which `initForm`, `entry` and `adjust` test for.
    if (profile_.formats) {
        formats_ = new combo(*this, u"combo1");
        formatCaption_ = new slabel(*this, u"Slabel3", formatCaption);
        grid->add(formatCaption_, formats_);
    }
    if (profile_.showsBrotherNote)
        card().body().addWidget(new slabel(*this, u"Slabel4", labelTexts::brotherNote, Role::hint));
    card().body().addStretch();
}

/// After the adjustment program, which may change the settings that the list follows.
void RangeLabelDialog::initForm() {
    LabelDialog::initForm();
    if (formats_) fillFormats(profile_.formats(context(), formatTable_));
}

// No value means that there is no format to choose: list and caption are hidden, and `entry` then
// gives an empty format. An empty list, by contrast, stays visible.
void RangeLabelDialog::fillFormats(const std::optional<FormatList>& formats) {
    formats_->setVisible(formats.has_value());
    formatCaption_->setVisible(formats.has_value());
    if (!formats) return;

    // A format table's list shows the size beside the name.
    if (std::ranges::any_of(formats->entries, [](const FormatEntry& entry) { return !entry.size.isEmpty(); })) {
        // One entry with a size is enough for two columns; entries without one leave the second
        // cell empty.
        auto* model = new QStandardItemModel(0, 2, formats_);
        for (const FormatEntry& entry : formats->entries)
            model->appendRow({new QStandardItem(entry.name), new QStandardItem(entry.size)});
        auto* view = new QTableView(formats_);
        view->horizontalHeader()->hide();
        view->verticalHeader()->hide();
        view->setShowGrid(false);
        // A click on the size marks the name too, as both belong to one entry.
        view->setSelectionBehavior(QAbstractItemView::SelectRows);
        view->horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);
        view->verticalHeader()->setDefaultSectionSize(touchSize);
        formats_->setModel(model);
        formats_->setView(view);
        // The closed box shows the name alone; the size appears just in the opened list.
        formats_->setModelColumn(0);
    } else {
        // `addItems` appends, so this counts on a list that has not been filled before.
        formats_->addItems(formats->names());
    }
    // An index of -1 leaves the list with nothing chosen.
    formats_->setCurrentIndex(formats->preselected.value_or(-1));
}

void RangeLabelDialog::pickProduct(TextBox& box) {
    const QString answer = context().openForm(u"seekgood", {QString(codeWidth, u' ')}).text();
    // A blank answer or `noShow` leaves the box as it was. Just trailing blanks are cut from a
    // code, so leading ones survive. The focus returns to the box in either case.
    if (!isBlank(answer) && trim(answer) != noShow) box.setValue(trimRight(answer));
    box.setFocus();
}

RangeEntry RangeLabelDialog::entry() const {
    // Asks `isHidden` and not `isVisible`, which is also false while the dialog itself is not on
    // the screen. A hidden list must not add its value to the job.
    return {range_->xbeginno->value().text(), range_->xendno->value().text(),
            formats_ && !formats_->isHidden() ? formats_->value().text() : QString(), copies_->value().number()};
}

void RangeLabelDialog::print() {
    Row job = rangeJob(context(), entry());
    // Runs before `handOver`, so the refusal, the choice of program and the published variables
    // are all based on the completed job.
    if (profile_.completeJob) profile_.completeJob(context(), job);
    handOver(job, profile_.refusal, [this](const Row& job) { return profile_.program(context(), job); });
}

void RangeLabelDialog::adjust() {
    // Read at each click, so a printer setting changed while the dialog is open takes effect.
    const PrinterKind kind = printerKindOf(context());
    const QString format = formats_ ? formats_->value().text() : QString();
    switch (profile_.adjusting) {
        case RangeDialogProfile::Adjusting::productProgram: {
            // For this kind the thing to adjust is a label layout and not a program, so the layout
            // designer opens after the message.
            if (kind == PrinterKind::barcodeFont) {
                msgbox(context(), labelTexts::barcodeFontAdjusting);
                return designLabelLayout(*this, u"lplabelg2"_s);
            }
            // Here an unset slot is taken as it stands, so that "自訂1" opens nothing.
            const ProgramChoice choice = productLabelProgram(kind, format, customFormatSlotsOf(context()));
            if (!choice.runs()) return void(msgbox(context(), choice.refusal));
            return editLabelProgram(choice.program);
        }
        case RangeDialogProfile::Adjusting::ingredientForm: {
            // The form finds the chosen format in `lcFtype`; the frame must outlive the `openForm`
            // call.
            const Variables::Frame values(context().variables(), {{u"lcFtype", format}});
            context().openForm(u"scr_plabelg4");
            return;
        }
        case RangeDialogProfile::Adjusting::brotherProgram: {
            // The program's name comes from the profile's `brotherProgram`; for a printer kind
            // that it does not suit, the choice holds a refusal, which is shown instead of the
            // editor.
            const ProgramChoice choice = brotherOnlyProgram(kind, profile_.brotherProgram.toString());
            if (!choice.runs()) return void(msgbox(context(), choice.refusal));
            return editLabelProgram(choice.program);
        }
    }
}

// ---- The profiles

namespace {

void addProductLabelValues(Context& context, Row& job) {
    applyDecimals(context);
    // Passes the slots through `customFormatNames`, unlike `adjust`, which uses them as they
    // stand. The first name goes into `lcFname1`, the second into `lcFname2`, and so on.
    const CustomFormatSlots names = customFormatNames(customFormatSlotsOf(context));
    for (size_t i = 0; i < names.size(); ++i) job.set(u"lcFname%1"_s.arg(i + 1), names[i]);
}

}  // namespace

namespace rangeProfiles {

const RangeDialogProfile productLabels{
    .caption = u"商品條碼列印",
    .icon = u"upc-scan",
    .viewer = u"formtype",
    .formats = [](const Context& context,
                  Cursor*) { return productLabelFormats(printerKindOf(context), customFormatSlotsOf(context)); },
    .completeJob = addProductLabelValues,
    .refusal = lengthRefusal,
    .program =
        [](const Context& context, const Row& job) {
            // Takes the names back from the job and not from the settings, so the program is
            // chosen by the same values that the job publishes. This relies on
            // `addProductLabelValues` having run and on the same numbering from 1.
            CustomFormatSlots names;
            for (size_t i = 0; i < names.size(); ++i) names[i] = job.text(u"lcFname%1"_s.arg(i + 1));
            return productLabelProgram(printerKindOf(context), job.text(u"lcForm"), names);
        },
};

// Sets neither `completeJob` nor `refusal`, so the job goes on as `rangeJob` built it. Both
// functions ask for the printer kind anew, so list and program follow the current setting.
const RangeDialogProfile ingredientLabels{
    .caption = u"成分標籤列印",
    .icon = u"card-list",
    .viewer = u"formtype4",
    .formatTable = u"ingredient",
    .formats = [](const Context& context,
                  Cursor* table) { return ingredientLabelFormats(printerKindOf(context), table); },
    .program = [](const Context& context,
                  const Row& job) { return ingredientLabelProgram(printerKindOf(context), job.text(u"lcForm")); },
    .adjusting = RangeDialogProfile::Adjusting::ingredientForm,
};

// Has no `formats`, so no list is made; `lcForm` is removed from the job and not published as an
// empty variable. The program's name stands twice, for printing and for adjusting, and both must
// change together.
const RangeDialogProfile shippingMarks{
    .caption = u"嘜頭標籤列印",
    .icon = u"truck",
    .viewer = u"formtypesm",
    .showsBrotherNote = true,
    .completeJob = [](Context&, Row& job) { job.remove(u"lcForm"); },
    .program = [](const Context& context,
                  const Row&) { return brotherOnlyProgram(printerKindOf(context), u"plabelsetsm"_s); },
    .adjusting = RangeDialogProfile::Adjusting::brotherProgram,
    .brotherProgram = u"plabelsetsm",
};

// The list comes from the table alone, whatever the printer, and so is never hidden. `formatTable`
// is required, because the pointer is used without a test. Blanks around the chosen name are cut
// before it is published as `lcForm`.
const RangeDialogProfile customLabels{
    .caption = u"自訂標籤列印",
    .icon = u"tags",
    .viewer = u"formtypeuf",
    .formatTable = u"userform",
    .showsBrotherNote = true,
    .formats = [](const Context&, Cursor* table) { return std::optional(formatsIn(*table)); },
    .completeJob = [](Context&, Row& job) { job.set(u"lcForm", trim(job.text(u"lcForm"))); },
    .program = [](const Context& context,
                  const Row&) { return brotherOnlyProgram(printerKindOf(context), u"plabelsetuf"_s); },
    .adjusting = RangeDialogProfile::Adjusting::brotherProgram,
    .brotherProgram = u"plabelsetuf",
};

}  // namespace rangeProfiles

}  // namespace qm
