/*
 * Provides what a label program otherwise gets from a shop's data and a dialog. One function fits
 * out an empty context and opens an empty `goods`, one makes a product row, and one builds the job
 * values around such a row. The caller prepares the context first, puts the product into `goods`,
 * declares the job values as variables and then runs the program.
 */
#include "app/label_samples.h"

#include <algorithm>

#include "app/first_settings.h"
#include "app/label_files.h"
#include "app/sample_data.h"
#include "app/wiring.h"
#include "products/database.h"

namespace qm {
namespace {

// `fields` may be 0 to 14, the length of the list below, which is read without a check.
Row wine(int fields) {
    constexpr std::pair<const char16_t*, const char16_t*> userFields[]{{u"原料及配料:", u"葡萄、二氧化硫"},
                                                                       {u"葡萄品種:", u"黑后"},
                                                                       {u"產品類型:", u"不甜紅葡萄酒"},
                                                                       {u"葡萄採摘年分:", u"2022"},
                                                                       {u"生產日期:", u"#GD"},
                                                                       {u"原產國:", u"台灣"},
                                                                       {u"產區:", u"彰化二林"},
                                                                       {u"儲存方式:", u"陰涼處平放"},
                                                                       {u"生產商:", u"範例酒莊"},
                                                                       {u"進口商:", u"好鄰居食品行"},
                                                                       {u"地址:", u"台中市西區範例路100號"},
                                                                       {u"電話:", u"04-2000-0000"},
                                                                       {u"淨含量:", u"750毫升"},
                                                                       {u"酒精度:", u"12.5%"}};
    // The number is padded to three digits, so 5 fields give the code W005, the same code that
    // `sampleLabelProduct` was asked for.
    Row row{{u"goodno", u"W%1"_s.arg(fields, 3, 10, QChar(u'0'))},
            {u"goodname", u"黑后紅葡萄酒"},
            {u"eancode", u"4719876009005"},
            {u"listprice", 880}};
    // The field names count from 1 and the list from 0: `udnname1` and `udcname1` take entry 0.
    for (int n = 1; n <= fields; ++n) {
        row.set(u"udnname%1"_s.arg(n), userFields[n - 1].first);
        row.set(u"udcname%1"_s.arg(n), userFields[n - 1].second);
    }
    return row;
}

}  // namespace

Row sampleLabelProduct(const QString& code) {
    const Rows products = sampleProducts();
    const auto found = std::ranges::find(products, code, [](const Row& row) { return row.text(u"goodno"); });
    // Drops the first letter and reads the rest as the number of fields: "W014" gives 14. A rest
    // that is no number gives 0, a wine without user fields.
    return found != products.end() ? *found : wine(code.mid(1).toInt());
}

// The wiring comes first, because the editors, the settings and the layouts are all added to a
// wired context. The cursor returned belongs to the context's workspace.
Cursor& prepareForLabels(Context& context) {
    wireApplication(context);
    // Empty functions take the place of the dialogs in which a user would edit the print list, so
    // a run does not wait for anybody.
    for (const QStringView editor : {u"plabbrog2", u"plabbrogsm"}) context.forms().addTyped(editor, [] {});
    Installer installer(context, true);
    loadSettings(installer);
    installer.addBuiltInFolder(u"prg"_s);
    addLabelLayouts(installer);
    const TableDefinition& goods = databaseTable(u"GOODS");
    return context.workspace().create(context.paths().resolve(u"goods.dbf"_s), goods.fields, goods.tags);
}

Row sampleLabelJob(int printerKind, const QString& format, const QString& productCode) {
    const Row product = sampleLabelProduct(productCode);
    // A sample row need not have every field: a wine has no `gbarcode` or `wunit`, and these
    // become empty texts.
    const auto text = [&](QStringView field) { return product.has(field) ? product.text(field) : QString(); };
    // A fixed day keeps the pictures the same whenever they are made; the label is valid until 10
    // January 2024.
    const QDate packed(2024, 1, 5);
    // The first and the last product code are equal, so the range holds this one product.
    return {{u"nSertype", printerKind},
            {u"lcForm", format},
            {u"cAdjPrg1", u""},
            {u"nPcount", 1},
            {u"cQtydec", u"3"},
            {u"cPridec", u"0"},
            {u"cAmodec", u"0"},
            {u"cBgoodno", productCode},
            {u"cEgoodno", productCode},
            {u"nBartype", 2},
            {u"nBarcodelen", 13},
            {u"nGnamelen", 30},
            {u"nListplen", 10},
            {u"cGoodno", productCode},
            {u"cGoodname", text(u"goodname")},
            {u"cGbarcode", text(u"gbarcode")},
            {u"cWunit", text(u"wunit")},
            {u"cRem", u""},
            {u"nWeight", 1.25_d},
            {u"nWprice", 180},
            {u"dPackdate", packed},
            {u"dValiddate", packed.addDays(5)},
            {u"cBarcho", u"1"},
            {u"cQtycho", u"1"},
            {u"cPricho", u"0"},
            {u"cRemcho", u"0"},
            {u"nQtylen", 4},
            {u"nPricelen", 4},
            {u"nRemlen", 4}};
}

}  // namespace qm
