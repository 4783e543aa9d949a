/*
 * Registers the product screens and their pickers with the context, each under a name equal to its
 * class name, and `readvar` as a procedure.
 */
#include "products/products.h"

#include "products/import_screen.h"
#include "products/label_variables.h"
#include "products/nutrition_form.h"
#include "products/phrase_screen.h"
#include "products/pickers.h"
#include "products/product_screen.h"
#include "products/product_search.h"
#include "products/user_field_forms.h"

namespace qm {

void addProducts(Context& context) {
    context.addProcedure(u"readvar", readvar);

    // Other code opens screens by these strings: `searchProduct` asks for `goodsfmt`, and
    // `gooduser` for `samplein` and `gooduserex`. A name changed here has to change in those calls
    // too.
    addScreen<goods>(context, u"goods");
    addScreen<scr_goods>(context, u"scr_goods");
    addScreen<gcomp>(context, u"gcomp");
    addScreen<gooduser>(context, u"gooduser");
    addScreen<samplein>(context, u"samplein");
    addScreen<gooduserex>(context, u"gooduserex");
    addScreen<phrase>(context, u"phrase");
    addScreen<goodsin>(context, u"goodsin");

    addScreen<seekgood>(context, u"seekgood");
    addScreen<goodsfmt>(context, u"goodsfmt");
    addScreen<lookgood>(context, u"lookgood");
    addScreen<goodref>(context, u"goodref");
    addScreen<lookunit>(context, u"lookunit");
    addScreen<lookgkind>(context, u"lookgkind");
    addScreen<seekphra>(context, u"seekphra");
}

}  // namespace qm
