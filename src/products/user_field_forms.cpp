/*
 * Shows the product's fifteen pairs of field name and content, and lets a template fill in the
 * names. `gooduser` declares fifteen variables, opens `samplein`, which writes the chosen names
 * into them, and then copies them into its boxes. `gooduserex` is a plain help page listing the
 * label variables.
 */
#include "products/user_field_forms.h"

#include "core/init.h"
#include "framework/panels.h"
#include "products/field_templates.h"
#include "products/label_variables.h"
#include "products/screen_parts.h"

namespace qm {
namespace {

const ButtonFace templateFace{u"samplein", u"journal-text", {u"範本代入", u"Template"}};
const ButtonFace helpFace{u"help", u"question-circle", {u"變數說明", u"Variables"}};

constexpr int pairsInColumn = 8;
constexpr int captionSize = 15;
constexpr int chooserWidth = 320;

// Both sides of the exchange build the variable names here, so that `takeTemplate` and `samplein`
// cannot drift apart: 3 gives `lcUdnname3`.
QString handBackVariable(int number) {
    return u"lcUdnname%1"_s.arg(number);
}

/// Thirty boxes fit the smallest display only with their captions over them.
getkey* withCaptionAbove(getkey* field) {
    // The cast is unchecked and relies on the field laying out its caption and box in a
    // `QBoxLayout`.
    auto* layout = static_cast<QBoxLayout*>(field->layout());
    layout->setDirection(QBoxLayout::TopToBottom);
    layout->setSpacing(2);
    field->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    setRole(*field->label1, Role::hint);
    setFontSize(*field->label1, captionSize);
    return field;
}

}  // namespace

gooduser::gooduser(Context& context)
    : ProductSubForm(context, u"gooduser", {u"自訂欄位建立", u"User fields"}, u"ui-checks-grid") {
    auto* card = new Card(*this);
    auto* grid = new QGridLayout;
    grid->setHorizontalSpacing(2 * margin);
    grid->setVerticalSpacing(gap);
    card->body().addLayout(grid);
    body().addWidget(card);
    body().addStretch(1);

    for (int number = 1; number <= userFieldCount; ++number) {
        // The number is padded to two digits, so field 3 is captioned 03.
        const Text caption =
            Text(u"自訂欄位(%1)名稱", u"Name of field %1").arg(u"%1"_s.arg(number, 2, 10, QChar(u'0')));
        getkey* name = names_.emplace_back(textField(number, u"udnname%1"_s.arg(number), caption));
        // Contents are numbered after all the names: the first pair is `getkey1` with `getkey16`,
        // the last `getkey15` with `getkey30`.
        getkey* content = textField(userFieldCount + number, u"udcname%1"_s.arg(number), {u"內容", u"Content"});
        QHBoxLayout* pair = rowOf({withCaptionAbove(name), withCaptionAbove(content)});
        pair->setStretch(0, 1);
        pair->setStretch(1, 2);
        // Pairs run down the first column and then the second: number 8 lands in row 7 of column
        // 0, number 9 in row 0 of column 1, and number 15 in row 6 of column 1.
        grid->addLayout(pair, (number - 1) % pairsInColumn, (number - 1) / pairsInColumn);
    }

    // Only the template button is gated, since it changes the names; the help can be opened while
    // browsing too.
    titleRow().addWidget(whileEditing(*this, acceptButton(templateFace, [this] { takeTemplate(); })));
    titleRow().addWidget(button(helpFace, [this] { this->context().openForm(u"gooduserex"); }));
    addTitleButtons();
}

void gooduser::takeTemplate() {
    // `picked` points at variables of this frame and is read after the chooser has closed, so the
    // frame has to last to the end of the method.
    Variables::Frame variables(context().variables());
    std::vector<const Value*> picked;
    for (int number = 1; number <= userFieldCount; ++number)
        picked.push_back(&variables.declare(handBackVariable(number), QString()));
    context().openForm(u"samplein", {toValue(pcondflag.value())});

    // Closing the chooser without a pick empties all fifteen names, as a template with none would; the product
    // screen's undo brings them back.
    for (size_t i = 0; i < names_.size(); ++i) names_[i]->setValue(*picked[i]);
}

samplein::samplein(Context& context) : stdforms(context, u"samplein", {u"範本資料代入", u"Template"}, u"journal-text") {
    Init(context, LoadType::screen);
    auto* list = new combo(*this, u"combo1");
    // The entries keep the order of `fieldTemplates()`, because `onChange` uses the position in
    // the list as index into it.
    for (const FieldTemplate& offered : fieldTemplates()) list->addItem(offered.kind + u'　' + offered.name);
    // Nothing is chosen at first, and as `onChange` is not yet set, this writes no names.
    list->setCurrentIndex(-1);
    list->setMinimumWidth(chooserWidth);
    // Each pick is handed back at once, so OK has only to close the window and the last pick
    // counts.
    list->onChange = [&context, list] {
        if (list->currentIndex() < 0) return;
        const QStringList& names = fieldTemplates().at(list->currentIndex()).fieldNames;
        // `value` gives an empty string past the end of the list. A template with five names thus
        // blanks `lcUdnname6` to `lcUdnname15` and leaves nothing behind from an earlier pick.
        for (int number = 1; number <= userFieldCount; ++number)
            context.variables().setIfDeclared(handBackVariable(number), names.value(number - 1));
    };

    auto* card = new Card(*this);
    (new FieldGrid(card->body()))->add(new slabel(*this, u"Slabel1", {u"範本格式", u"Template"}), list);
    body().addWidget(card);
    buttonRow().addWidget(reachableByKeys(closeButton(faces::ok)));
}

gooduserex::gooduserex(Context& context) : stdforms(context, u"gooduserex", u"變數說明", u"question-circle") {
    Init(context, LoadType::screen);
    auto* card = new Card(*this);
    card->body().addWidget(new slabel(*this, u"Slabel1",
                                      u"此頁面提供條碼標籤列印時，可使用之變數查詢。旨在提供列印\n"
                                      u"時，使用變數設計想要呈現的條碼標籤內容。可依需求，事先在商品\n"
                                      u"自訂欄位的內容輸入相對應的變數，就可以在列印時，代出該變數所\n"
                                      u"代表的欄位內容。變數列表如下："));
    auto* rule = new QFrame(card);
    rule->setFrameShape(QFrame::HLine);
    rule->setFrameShadow(QFrame::Sunken);
    card->body().addWidget(rule);

    auto* list = new FieldGrid(card->body());
    // The rows come from `labelVariables()`, so a variable added there shows up here without
    // further work.
    for (const LabelVariable& variable : labelVariables())
        list->add(new slabel(*this, {}, variable.caption.toString()),
                  new slabel(*this, {}, variable.token.toString(), Role::heading));
    body().addWidget(card);
    buttonRow().addWidget(reachableByKeys(closeButton(faces::ok)));
}

}  // namespace qm
