#include "products/label_variables.h"

#include "platform/programs/program_runner.h"
#include "shop.h"

namespace qm {
namespace {

using LabelVariables = ShopTest;

TEST_F(LabelVariables, AreReplacedOneAfterAnother) {
    store(u"goods"_s, {{{u"goodno", u"A001"},
                        {u"goodname", u" 米#GN#GD"},
                        {u"unit", u"包"},
                        {u"gkind", u"雜糧"},
                        {u"listprice", 12.5_d},
                        {u"effdays", 30}},
                       {{u"goodno", u"A002"}, {u"listprice", -12.49_d}}});
    const struct {
        QString text, code, result;
    } cases[] = {
        {u"  #GN / #GKX  "_s, u"A001      "_s, u"A001 / 雜糧X"_s},
        {u"#GM"_s, u"A001"_s, u"米#GN2024/01/05"_s},
        {u"#GL元/#GU #gl"_s, u"A001"_s, u"13元/包 #gl"_s},
        {u"#GD-#GEDX"_s, u"A001"_s, u"2024/01/05-2024/02/04X"_s},
        {u"#GL #GED #GM"_s, u"A002"_s, u"-12 2024/01/05 "_s},
        {u"text"_s, u"A00"_s, {}},
        {u"text"_s, u"a001"_s, {}},
    };
    for (const auto& [text, code, result] : cases) EXPECT_EQ(readvar(context, text, code), result);
}

TEST_F(LabelVariables, MoveTheProductsAndKeepTheSelection) {
    storeProducts();
    Workspace& workspace = context.workspace();
    Cursor& products = workspace.open(u"goods"_s, {.order = u"goodna"_s});
    Cursor& other = workspace.open(u"phrase"_s);
    workspace.select(&other);

    EXPECT_EQ(context.programs().runCommand(u"return readvar('#GM', 'B001')"_s), Value(u"黑豆蔭油"));
    EXPECT_EQ(products.order(), u"goodn"_s);
    EXPECT_EQ(products.text(u"goodno"), u"B001"_s);
    readvar(context, u"#GM"_s, u"Z"_s);
    EXPECT_TRUE(products.eof());
    EXPECT_EQ(workspace.selected(), &other);
}

}  // namespace
}  // namespace qm
