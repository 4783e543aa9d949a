/*
 * Builds the label layouts in code and writes them, with two small tables of label formats, where
 * the files are missing. Each layout starts as a sheet of a given size, to which fields, rules,
 * barcodes and boxes are added with positions in millimetres. Items take the condition in force
 * when they are added, so the order of the calls decides what prints when. The ingredient labels
 * hold variants for different numbers of nutrition lines on top of one another, chosen by `llines`
 * at printing.
 */
#include "app/label_files.h"

#include <cmath>

#include "platform/layouts/layout_file.h"

namespace qm {
namespace {

using Kind = LayoutItem::Kind;

constexpr Qt::Alignment left = Qt::AlignLeft | Qt::AlignVCenter;
constexpr Qt::Alignment right = Qt::AlignRight | Qt::AlignVCenter;

/// A label layout in the making. Its expressions name what prg\label_parts.js hands over.
class Sheet {
public:
    explicit Sheet(Size size) : layout_(Layout::label(size)) {}

    // Callers finish the item through the returned reference. It should be used at once, as adding
    // another item may move the earlier ones.
    LayoutItem& add(Kind kind, Rect box, const QString& content = {}) {
        return layout_.bands[BandKind::detail].items.emplace_back(
            LayoutItem{.kind = kind, .box = box, .content = content, .condition = condition_});
    }

    LayoutItem& field(Rect box, const QString& expression, Font font, Qt::Alignment alignment = left) {
        LayoutItem& item = add(Kind::field, box, expression);
        item.font = std::move(font);
        item.alignment = alignment;
        item.shrink = true;
        return item;
    }

    void rule(Length x, Length y, Length width, Length thickness = 0.12_mm) {
        add(Kind::line, {x, y, width, {}}).thickness = thickness;
    }

    /// The symbology depends on the product, so there is one barcode of each in the same place.
    void barcode(Rect box) {
        // The two conditions exclude each other, so one barcode prints. They replace whatever
        // condition was in force, and the empty one at the end makes later items unconditional.
        when(u"lean"_s).add(Kind::barcode, box, u"lbarcode"_s).symbology = Symbology::ean13;
        when(u".NOT.lean"_s).add(Kind::barcode, box, u"lbarcode"_s);
        when({});
    }

    /// The condition of the items that are added from now on.
    Sheet& when(QString condition) {
        // Replaces the former condition and does not combine with it. It stays in force until the
        // next call.
        condition_ = std::move(condition);
        return *this;
    }

    const Layout& layout() const { return layout_; }

private:
    Layout layout_;
    QString condition_;
};

Layout productLayout() {
    Sheet sheet({40_mm, 30_mm});
    // Name, rule and the row below do not overlap: the name ends at 9 mm, the rule lies at 9.3 mm
    // and the row starts at 9.6 mm.
    sheet.field({2_mm, 1.2_mm, 36_mm, 7.8_mm}, u"lname"_s, {.points = 12, .bold = true}).wrap = true;
    sheet.rule(2_mm, 9.3_mm, 36_mm, 0.25_mm);
    sheet.field({2_mm, 9.6_mm, 15_mm, 6.3_mm}, u"lspec"_s, {.points = 7}).wrap = true;
    sheet.field({18_mm, 9.6_mm, 20_mm, 6.3_mm}, u"lprice"_s, {.points = 15, .bold = true}, right);
    sheet.barcode({0_mm, 16.5_mm, 40_mm, 12.3_mm});
    return sheet.layout();
}

/// `area` has room for ten lines. With the usual eight the frame is shorter, and `lfoot` stands under it.
void addNutritionTable(Sheet& sheet, Rect area) {
    constexpr int mostLines = 10;
    constexpr int usualLines = 8;
    constexpr Length padding = 0.2_mm;
    // Thirteen steps: title, serving and column heads, then ten lines. The five paddings are one
    // at the top, one for each of the three rules and one at the bottom. On the small label the
    // area is 25.2 mm high, so a step is (25.2 - 1) / 13, about 1.86 mm.
    const Length step = (area.height - padding * 5) / (mostLines + 3);
    // The step in points is divided by a line height of 1.15 and rounded down to a quarter point,
    // so that a line fits its step. The small label's 1.86 mm is about 5.28 points, which gives
    // 4.5.
    const Font font{.points = std::floor(step.toPoints() / 1.15 * 4) / 4};
    const Length x = area.x + 0.5_mm;
    const Length inner = area.width - 1_mm;
    Length y = area.y + padding;
    // Prints at the current `y`. The shares 0.35, 0.32 and 0.33 of the inner width add up to the
    // whole, the first being left for the note.
    const auto addValues = [&](const QString& first, const QString& second) {
        sheet.field({x + inner * 0.35, y, inner * 0.32, step}, first, font, right);
        sheet.field({x + inner * 0.67, y, inner * 0.33, step}, second, font, right);
    };
    const auto ruleOff = [&] {
        // Moves past the row first, so that the rule falls in the middle of the padding between
        // the rows.
        y += step + padding;
        sheet.rule(area.x, y - padding / 2, area.width);
    };

    sheet.when(u"llines>0"_s);
    // The heading is fixed wording and not an expression, so the field is turned into text.
    sheet.field({x, y, inner, step}, u"營 養 標 示"_s, font, Qt::AlignCenter).kind = Kind::text;
    ruleOff();
    sheet.field({x, y, inner, step}, u"lserving"_s, font);
    ruleOff();
    addValues(u"lhead1"_s, u"lhead2"_s);
    ruleOff();
    for (int line = 1; line <= mostLines; ++line, y += step) {
        sheet.when(u"llines>=%1"_s.arg(line)).field({x, y, inner * 0.35, step}, u"lnote%1"_s.arg(line), font);
        addValues(u"lfirst%1"_s.arg(line), u"lsecond%1"_s.arg(line));
    }

    // The height of the two lines beyond the usual eight, about 3.7 mm on the small label. Up to
    // eight lines, the frame ends that much higher and `lfoot` takes the space.
    const Length spare = step * (mostLines - usualLines);
    sheet.when(u"llines>%1"_s.arg(usualLines)).add(Kind::box, area).thickness = 0.15_mm;
    // Complements the condition above: nine or ten lines get the full frame, one to eight the
    // short one, and none gets neither.
    sheet.when(u"llines>0.AND.llines<=%1"_s.arg(usualLines));
    sheet.add(Kind::box, {area.x, area.y, area.width, area.height - spare}).thickness = 0.15_mm;
    sheet.field({area.x, area.bottom() - spare + padding, area.width, spare}, u"lfoot"_s, font);
}

/// The name, and under it the ingredients beside the nutrition table, down to `bottom`.
Sheet ingredientSheet(Size size, Length nameHeight, Length tableWidth, Length bottom) {
    constexpr Length margin = 1_mm;
    const Length inner = size.width - margin * 2;
    const Length top = 0.6_mm + nameHeight;
    Sheet sheet(size);
    sheet.field({margin, 0.4_mm, inner, nameHeight}, u"lname"_s, {.points = 9, .bold = true}).wrap = true;
    // Without nutrition lines the text has the full width in 8 points, with a rule under the name.
    sheet.when(u"llines=0"_s).rule(margin, top, inner, 0.25_mm);
    sheet
        .field({margin, top + 0.6_mm, inner, bottom - top - 0.6_mm}, u"ltext"_s, {.points = 8},
               Qt::AlignLeft | Qt::AlignTop)
        .wrap = true;
    // The same text again, for labels with a table. It keeps what the table leaves: on the small
    // label 38 - 25.5 - 0.6 = 11.9 mm, in 5 points, since that label is narrower than 50 mm.
    sheet.when(u"llines>0"_s);
    sheet
        .field({margin, top, inner - tableWidth - 0.6_mm, bottom - top}, u"ltext"_s,
               {.points = size.width < 50_mm ? 5.0 : 6.0}, Qt::AlignLeft | Qt::AlignTop)
        .wrap = true;
    addNutritionTable(sheet, {size.width - margin - tableWidth, top, tableWidth, bottom - top});
    return sheet;
}

Layout smallIngredientLayout() {
    return ingredientSheet({40_mm, 30_mm}, 3.5_mm, 25.5_mm, 29.3_mm).layout();
}

Layout largeIngredientLayout() {
    Sheet sheet = ingredientSheet({50_mm, 40_mm}, 4_mm, 28_mm, 32.2_mm);
    // Fits below the 32.2 mm where text and table end. `barcode` sets its own conditions, so the
    // one left over from the nutrition table does not reach it.
    sheet.barcode({0_mm, 32.8_mm, 50_mm, 6.6_mm});
    return sheet.layout();
}

void addFormatTable(Installer& installer, const QString& name,
                    std::initializer_list<std::pair<const char16_t*, const char16_t*>> formats) {
    const QString file = name + u".dbf"_s;
    // An existing table is left as it is, whatever it holds.
    if (!installer.lacks(file)) return;
    Context& context = installer.context();
    Workspace workspace(context.environment());
    Cursor& table = workspace.create(context.paths().resolve(file), parseFields(u"formtype C(20), format C(20)"));
    Transaction transaction(workspace);
    for (const auto& [format, size] : formats) table.append({{u"formtype", format}, {u"format", size}});
    transaction.commit();
    installer.noteAdded(file);
}

}  // namespace

void addLabelLayouts(Installer& installer) {
    // Functions and not finished layouts, so that a layout is built only when its file is missing.
    // `udf_lplabelg` starts with the same layout as `lplabelg3g`, but in a file of its own.
    const std::pair<QStringView, Layout (*)()> layouts[]{{u"lplabelg2", productLayout},
                                                         {u"lplabelg2g", smallIngredientLayout},
                                                         {u"lplabelg3g", largeIngredientLayout},
                                                         {u"udf_lplabelg", largeIngredientLayout}};
    // The folder has to be there before the layouts are written into it.
    installer.addFolder(u"rpt"_s);
    for (const auto& [name, layout] : layouts) {
        const QString file = uR"(rpt\%1.dbf)"_s.arg(name);
        if (!installer.lacks(file)) continue;
        writeLayout(installer.context().environment(), installer.context().paths().resolve(file), layout());
        installer.noteAdded(file);
    }
}

// Each pair is a format's name and its label size as text. Both go into columns of 20 characters,
// which limits the length of further entries.
void addLabelFormatTables(Installer& installer) {
    addFormatTable(installer, u"ingredient"_s,
                   {{u"標準", u"50x40mm"},
                    {u"飲料1", u"50x40mm"},
                    {u"飲料2", u"29x50mm"},
                    {u"食品1", u"40x50mm"},
                    {u"食品2", u"50x40mm"}});
    addFormatTable(installer, u"userform"_s,
                   {{u"產品售價", u"50x29mm"},
                    {u"酒類成分1", u"40x50mm"},
                    {u"酒類成分2", u"50x40mm"},
                    {u"酒類成分3", u"50x40mm"},
                    {u"產品成分", u"40x50mm"}});
}

}  // namespace qm
