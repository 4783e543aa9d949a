/*
 * Fills in the product tokens of a label text. A table pairs each token with a caption and a
 * function that works out its value. Other code gets the table through a span, and `readvar` runs
 * through it once it has found the product by its code.
 */
#include "products/label_variables.h"

#include "core/globals.h"

namespace qm {
namespace {

QString daysFromToday(const Context& context, int days) {
    return formatDate(context.get(_xToday).addDays(days), context.dateFormat());
}

constexpr LabelVariable variables[] = {
    {u"#GN", u"商品代號：", [](auto&, auto& product) { return trim(product.text(u"goodno")); }},
    {u"#GM", u"商品名稱：", [](auto&, auto& product) { return trim(product.text(u"goodname")); }},
    {u"#GU", u"商品單位：", [](auto&, auto& product) { return trim(product.text(u"unit")); }},
    {u"#GL", u"標準售價：", [](auto&, auto& product) { return product.number(u"listprice").toString(0); }},
    {u"#GD", u"今天日期：", [](auto& context, auto&) { return daysFromToday(context, 0); }},
    {u"#GK", u"商品類別：", [](auto&, auto& product) { return trim(product.text(u"gkind")); }},
    {u"#GED", u"有效日期：",
     [](auto& context, auto& product) { return daysFromToday(context, product.integer(u"effdays")); }},
};

}  // namespace

std::span<const LabelVariable> labelVariables() {
    return variables;
}

QString readvar(Context& context, const QString& text, const QString& code) {
    Workspace& workspace = context.workspace();
    const KeptSelection selection(workspace);
    Cursor& products = workspace.use(u"goods"_s);
    workspace.select(&products);
    products.setOrder(u"goodn"_s);
    if (!products.seek(trimRight(code))) return {};

    QString result = trim(text);
    // Tokens that the text lacks cost no field read. Each replacement works on the result of the
    // one before, so a product name that holds #GU gets the unit filled in too, while one that
    // holds #GN keeps it as it stands.
    for (const LabelVariable& variable : variables)
        if (result.contains(variable.token))
            result.replace(variable.token.toString(), variable.value(context, products));
    return result;
}

}  // namespace qm
