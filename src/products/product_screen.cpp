/*
 * Runs the product master screen and the small form that adjusts its program. Two cursors work
 * side by side: `products_` is the buffered row behind the fields, `listed_` the view behind the
 * list, and the product code ties them together. A click in the list seeks that code in
 * `products_`; after a save, a removal or a search, `highlight` reads the view again and seeks the
 * code there. The toolbar carries out the edits, and this class adds the checks before them and
 * the focus and list position after them. Values picked, copied or issued go into the fields and
 * wait for the save.
 */
#include "products/product_screen.h"

#include "core/globals.h"
#include "core/init.h"
#include "framework/code_fields.h"
#include "framework/detail_grid.h"
#include "framework/panels.h"
#include "platform/programs/program_editor.h"
#include "platform/programs/program_runner.h"
#include "products/ean_numbers.h"
#include "products/product_queries.h"
#include "products/product_search.h"
#include "products/screen_parts.h"

namespace qm {
namespace {

const ButtonFace pageUp{u"pageup", u"chevron-double-up", {u"上頁(&B)", u"PgUp(&B)"}};
const ButtonFace pageDown{u"pagedown", u"chevron-double-down", {u"下頁(&N)", u"PgDn(&N)"}};
const ButtonFace nutritionFace{u"gcomp", u"card-list", {u"成份標示", u"Nutrition facts"}};
const ButtonFace userFieldsFace{u"gooduser", u"ui-checks-grid", {u"自訂欄位", u"User fields"}};
const ButtonFace copyFace{u"copy", u"files", {u"資料拷貝", u"Copy from..."}};
const ButtonFace adjustFace{u"adjust", commands::adjust.face.icon, {u"調整(&O)", u"Modi(&O)"}};

const Text noCodeToSave{u"S 商品代號沒有輸入", u"S The product code has not been entered"};
const Text noCodeToCopyTo{u"S 商品代號無法為空白", u"S The product code cannot be blank"};
const Text noProducts{u"S 查無資料", u"S No data found"};
const Text eanTip{u"按二下產生國際編號", u"Double-click to issue an EAN-13 number"};
const Text willCompile{u"S請按確定鈕開始編譯程式!", u"SPress OK to compile the program!"};
const Text noProgram{u"S欄位名稱調整檔(%1),不存在", u"SThe adjustment program (%1) does not exist"};

}  // namespace

goods::goods(Context& context)
    : RecordScreen(context, u"goods", {u"貨品基本資料管理系統", u"Product master"}, u"box-seam"),
      products_(workspace().open(u"goods"_s, {.order = u"goodn"_s, .buffering = Buffering::row})),
      listed_(workspace().open(u"goods_bv"_s)) {
    applyDecimals(context);
    workspace().select(&products_);
    peoffile = products_.alias();
    setTitle({u"商品資料建立", u"Products"});

    auto* sides = new QHBoxLayout;
    sides->setSpacing(margin);
    sides->addWidget(makeList(), 1);
    sides->addWidget(makeFields(), 2);
    body().addLayout(sides);
    wireBars();
}

// ---- Building

QWidget* goods::makeList() {
    list_ = new xbrowse(*this);
    list_->setSource(listed_, {{u"goodno"_s, {u"商品代號", u"Code"}, 10}, {u"goodname"_s, {u"商品名稱", u"Name"}, 14}});
    list_->makeReadOnly();
    on(list_->grid1, &CursorGrid::rowClicked, [this] { showListedProduct(); });
    on(list_->grid1, &CursorGrid::enterPressed, [this] { showListedProduct(); });
    return whileBrowsing(*this, list_);
}

QWidget* goods::makeFields() {
    auto* card = new Card(*this);
    auto* grid = new FieldGrid(card->body(), 2);

    code_ = new fgetkey(*this, u"fgetkey1", {u"商品代號", u"Code"});
    code_->text1->selectsOnEntry = false;
    code_->bind(products_, u"goodno");
    code_->lookUpIn(u"goods", u"goodn", u"goodno", u"seekgood");
    code_->pmainkey = true;
    grid->add(code_, 2);
    grid->add(name_ = makeField(1, u"goodname", {u"商品名稱", u"Name"}, true), 2);
    grid->add(makeField(2, u"spec", {u"商品規格", u"Spec."}, true), 2);
    grid->add(makeField(3, u"gbarcode", {u"條碼編號", u"Barcode"}, false));
    grid->add(eanNumber_ = makeField(4, u"eancode", {u"國際編號", u"EAN-13"}, false));
    eanNumber_->label1->setToolTip(context().tr(eanTip));
    // The double-click is taken on the caption, not in the box, and `giveEanNumber` ignores it
    // outside an edit.
    on(eanNumber_->label1, &slabel::doubleClicked, [this] { giveEanNumber(); });

    grid->add(makePickedField(5, u"unit", {u"計量單位", u"Unit"}, u"unit"_s, u"lookunit"));
    // The weight unit is picked from the values of `unit`, not of `wunit`, so both boxes offer the
    // same list.
    grid->add(makePickedField(6, u"wunit", {u"重量單位", u"Weight unit"}, u"unit"_s, u"lookunit"));
    grid->add(makePickedField(7, u"gkind", {u"商品類別", u"Category"}, u"gkind"_s, u"lookgkind"));

    const auto addNumber = [&](int number, QStringView field, const Text& caption, Variable<QString> mask) {
        LabelledField* made = numberField(*this, number, caption, context().get(mask));
        made->bind(products_, field);
        grid->add(made);
    };
    addNumber(8, u"listprice", {u"標準售價", u"Price"}, cPripic);
    addNumber(9, u"wgprice", {u"重量單價", u"By weight"}, cPripic);
    addNumber(10, u"gw", {u"載具重量", u"Tare"}, cQtypic);

    auto* description = new textget(*this, u"textget1");
    description->bind(products_, u"desc2");
    description->penablephrase = true;
    grid->add(new slabel(*this, u"Slabel1", {u"商品描述", u"Description"}), description, 2);
    grid->setRowStretch(grid->rowCount() - 1, 1);

    card->body().addLayout(makeProductButtons());
    return card;
}

getkey* goods::makeField(int number, QStringView field, const Text& caption, bool hasPhrases) {
    getkey* made = phraseField(*this, number, caption);
    made->penablephrase = hasPhrases;
    made->bind(products_, field);
    made->text1->selectsOnEntry = false;  // entering a box only names it as the keyboard's target
    return made;
}

/// With a button that opens `list` on the values that the products have in `source`.
getkey* goods::makePickedField(int number, QStringView field, const Text& caption, const QString& source,
                               QStringView list) {
    getkey* made = makeField(number, field, caption, true);
    // The handler outlives this call, so it holds copies of the pointer and of the source name.
    // The copy of `list` still points at the caller's characters, which must last as long as the
    // button; string literals do.
    made->addBeside(whileEditing(*this, pickerButton(*this, [=, this] { pickValue(*made, source, list); })));
    return made;
}

QLayout* goods::makeProductButtons() {
    const auto subForm = [this](const ButtonFace& face) {
        // The face is captured by reference, so it must outlive the button. The two passed below
        // are constants of this namespace; a temporary would not do. The edit state is read at
        // each click, and the sub-form opens with the one in force then.
        return button(face, [this, &face] { context().openForm(face.name, {toValue(pcondflag.value())}); });
    };
    return rowOf({whileEditing(*this, acceptButton(copyFace, [this] { copyFromAnother(); })), nullptr,
                  subForm(nutritionFace), subForm(userFieldsFace)});
}

void goods::wireBars() {
    workOn(products_, u"goodno"_s);
    toolbar().onEdit = [this] { edit(); };
    toolbar().onSave = [this] { save(); };
    toolbar().onDelete = [this] { remove(); };
    toolbar().onSearch = [this] { search(); };
    // An answer with a text stops the write and gives the reason; an empty one lets it go on.
    toolbar().beforeWrite = [this] { return refuseTakenCode(); };
    navigator().addExtraButton(button(pageUp, [this] { list_->grid1->pageUp(); }));
    navigator().addExtraButton(button(pageDown, [this] { list_->grid1->pageDown(); }));
    titleRow().insertWidget(titleRow().count() - 2, button(adjustFace, [this] { toolbar().adjust(); }));
}

// ---- The toolbar

void goods::edit() {
    // The focus moves only when the toolbar has really started the edit. The caret then goes
    // behind the name, so typing adds to it instead of replacing it.
    if (!toolbar().edit()) return;
    name_->setFocus();
    name_->text1->end(false);
}

void goods::save() {
    // The code is kept from before the save, so `highlight` looks for this product whatever the
    // box holds afterwards.
    const QString code = code_->value().text();
    if (isBlank(code)) {
        msgbox(context(), noCodeToSave);
        return code_->setFocus();
    }
    toolbar().save();
    highlight(code);
}

/// The code box has asked already, but another workstation may have taken the code since.
std::optional<Text> goods::refuseTakenCode() const {
    // Only adding is checked, for in an edit the lookup would find the product itself. It sees
    // saved products alone, so the new row in the buffer does not count as taken.
    const bool taken = pcondflag == EditState::adding && storedProduct(workspace(), products_.text(u"goodno"));
    return taken ? std::optional(codeAlreadyThere) : std::nullopt;
}

void goods::remove() {
    toolbar().remove();
    // The list follows `products_` to wherever the toolbar has left it, be that a neighbour or the
    // same product.
    highlight(products_.text(u"goodno"));
}

void goods::search() {
    // A blank answer leaves the product and the list where they are. When the code that was found
    // no longer exists, the first product is shown.
    if (const QString code = searchProduct(context()); !isBlank(code)) {
        if (!products_.seek(code)) products_.top();
        highlight(products_.text(u"goodno"));
        list_->grid1->focusColumn(0);
        navigator().onoffbtn(fpointer::inBetween);
    }
    refresh();
}

// ---- The list

void goods::showListedProduct() {
    // A seek would take `products_` off the row being edited, so the list has no effect until the
    // edit ends. A listed product may have been deleted since the view was read, in which case the
    // first one is shown.
    if (isEditing() || listed_.eof()) return;
    if (!products_.seek(listed_.text(u"goodno"))) products_.top();
    navigator().onoffbtn(fpointer::inBetween);
    refresh();
}

void goods::highlight(const QString& code) {
    // The view keeps its rows as last read. Without the requery a product just saved would not be
    // found, and a deleted one would still be listed.
    listed_.requery();
    listed_.seek(code);
    list_->grid1->refresh();
}

// ---- Filling the fields

void goods::pickValue(getkey& field, const QString& source, QStringView list) {
    if (!hasProducts(workspace())) return void(msgbox(context(), noProducts));
    // The list is drawn from stored products, so a new unit typed here is offered only once it has
    // been saved. An empty answer leaves the field as it is.
    const Value answer = openOnList(context(), list, valuesInUse(workspace(), source));
    if (answer.isEmpty()) return;
    field.setValue(answer);
    field.setFocus();
}

void goods::copyFromAnother() {
    if (code_->value().isEmpty()) return void(msgbox(context(), noCodeToCopyTo));
    const QString code = context().openForm(u"goodref").text();
    if (isBlank(code)) return;
    // The source is fetched as a separate row, which keeps `products_` on the product being
    // edited.
    const std::optional<Row> reference = storedProduct(workspace(), code);
    if (!reference) return notify(context(), MessageBox::Icon::stop, codeNotThere);
    // The copied values go into the buffered row and replace what was typed in those fields;
    // nothing is stored before the save.
    products_.set(copiedValues(*reference));
    refresh();
}

void goods::giveEanNumber() {
    if (!isEditing()) return;
    const QString typed = trim(eanNumber_->value().text());
    try {
        // An empty box asks for the next number, while a typed text is handed over as the start of
        // the numbering. Either way the number that comes back goes into the box. When the call
        // throws, the box is not touched and the message tells why.
        eanNumber_->setValue(typed.isEmpty() ? issueEanNumber(context()) : startEanNumbers(context(), typed));
    } catch (const SerialError& error) {
        msgbox(context(), Text(u"W") + error.text());
    }
}

// ---- The adjustment form

scr_goods::scr_goods(Context& context) : stdforms(context, u"scr_goods", {u"調整處理視窗", u"Adjustment"}, u"sliders") {
    pcondflag = EditState::editing;
    psetbackcolor = 0;

    const Text captions{u"欄位名稱調整(Screen)", u"Field captions (Screen)"};
    auto* choice = new opkey(*this, u"opkey1", {captions, captions});
    // The choice is given two captions, and the second option, a repeat of the first, is hidden:
    // one item is left to adjust.
    choice->option(2)->hide();
    auto* card = new Card(*this);
    (new FieldGrid(card->body()))->add(new slabel(*this, u"Slabel1", {u"調整項目", u"Adjust"}), choice);
    body().addWidget(card);

    PictureButton* cancel = closeButton(faces::cancel);
    buttonRow().addWidget(reachableByKeys(button(faces::ok, [this] { edit(); })));
    buttonRow().addWidget(cancel);
    pressOnEscape(cancel);
}

void scr_goods::edit() {
    // The program is the one named in `pscrprg` or, when that is blank, the one that bears this
    // form's object name.
    const QString path = ProgramRunner::pathOf(isBlank(pscrprg) ? objectName() : trim(pscrprg));
    if (!context().paths().exists(path)) return void(msgbox(context(), noProgram.arg(forDisplay(path))));
    // The editor gets the resolved path and the compiler the one from `pathOf`. Compiling has to
    // come last, or it would work on the program as it was before the editing.
    editProgram(context().paths().resolve(path), context().language(), this);
    msgbox(context(), willCompile);
    context().programs().compile(path);
}

}  // namespace qm
