/*
 * Builds the sub-form for a product's ingredients, servings and nutrition table. The constructor
 * stacks two cards: the upper one holds the texts and numbers, the lower one ten lines with a name
 * and two contents. Each box is tied to its product field by name, and the table computes those
 * names in a loop, so a change to that arithmetic moves a box to another field.
 */
#include "products/nutrition_form.h"

#include "core/globals.h"
#include "framework/panels.h"
#include "products/screen_parts.h"

namespace qm {
namespace {

constexpr QStringView numerals = u"一二三四五六七八九十";
constexpr int lineSpacing = 2;
constexpr int numberColumns = 7;

}  // namespace

gcomp::gcomp(Context& context)
    : ProductSubForm(context, u"gcomp", {u"成分標示建立", u"Nutrition facts"}, u"card-list") {
    body().addWidget(makeTexts());
    body().addWidget(makeTable());
    body().addStretch(1);  // on a large display the lines stay under their headings
    addTitleButtons();
}

QWidget* gcomp::makeTexts() {
    auto* card = new Card(*this);
    auto* texts = new FieldGrid(card->body(), 2);
    texts->add(textField(31, u"rem"_s, {u"成分說明", u"Ingredients"}));
    texts->add(textField(32, u"remark"_s, {u"備註說明", u"Remark"}));

    auto* row = new QHBoxLayout;
    row->setSpacing(2 * gap);
    card->body().addLayout(row);
    // Five boxes share one line: the numbers are as wide as each other, and the units take what is left.
    const auto addNumber = [&](int number, QStringView field, const Text& caption) {
        LabelledField* made = numberField(*this, number, caption, context().get(cQtypic));
        made->bind(product(), field);
        made->text1->setColumns(numberColumns);
        row->addWidget(made);
        return made;
    };
    addNumber(33, u"effdays", {u"有效天數", u"Days good"});
    addNumber(34, u"ftqty", {u"本包裝含", u"Servings"})->addBeside(new slabel(*this, u"Slabel1", {u"份", u""}));
    addNumber(35, u"ftqty2", {u"每一份量", u"Size"});
    row->addWidget(textField(36, u"ftunit1"_s, {u"營養標示單位1", u"Unit 1"}), 1);
    row->addWidget(textField(37, u"ftunit2"_s, {u"營養標示單位2", u"Unit 2"}), 1);
    return card;
}

QWidget* gcomp::makeTable() {
    auto* card = new Card(*this);
    auto* table = new QGridLayout;
    table->setHorizontalSpacing(gap);
    table->setVerticalSpacing(lineSpacing);
    card->body().addLayout(table);

    const Text headings[] = {
        {u"營養標示名稱", u"Nutrient"}, {u"營養標示含量1", u"Content 1"}, {u"營養標示含量2", u"Content 2"}};
    for (int column = 0; const Text& heading : headings) {
        // The numbering starts at Slabel2, since `makeTexts` has given Slabel1 to the unit beside
        // the servings.
        table->addWidget(new slabel(*this, u"Slabel%1"_s.arg(column + 2), heading, Role::heading), 0, column,
                         Qt::AlignCenter);
        table->setColumnStretch(column, column == 0 ? 4 : 3);
        ++column;
    }

    for (int line = 1; line <= numerals.size(); ++line) {
        const Text caption =
            Text(u"標 示 %1", u"Line %1").arg(Text(numerals.mid(line - 1, 1), u"%1"_s.arg(line, 2, 10, QChar(u'0'))));
        table->addWidget(textField(line, u"ftnote%1"_s.arg(line), caption), line, 0);
        for (const int column : {1, 2}) {
            getkey* content = textField(10 * column + line, u"ftnqty%1"_s.arg(column == 1 ? line : 20 + line), {});
            content->label1->hide();
            table->addWidget(content, line, column);
        }
    }
    return card;
}

}  // namespace qm
