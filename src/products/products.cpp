#include "products/products.h"

#include "products/label_variables.h"
#include "products/pickers.h"
#include "products/product_search.h"

namespace qm {

void addProducts(Context& context) {
    context.addProcedure(u"readvar", readvar);

    addScreen<seekgood>(context, u"seekgood");
    addScreen<goodsfmt>(context, u"goodsfmt");
    addScreen<lookgood>(context, u"lookgood");
    addScreen<goodref>(context, u"goodref");
    addScreen<lookunit>(context, u"lookunit");
    addScreen<lookgkind>(context, u"lookgkind");
    addScreen<seekphra>(context, u"seekphra");
}

}  // namespace qm
