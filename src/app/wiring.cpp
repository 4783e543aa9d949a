#include "app/wiring.h"

#include "core/core_procedures.h"
#include "dialogs/dialogs.h"
#include "framework/framework.h"
#include "labels/scale.h"
#include "products/database.h"
#include "products/products.h"
#include "shell/shell.h"

namespace qm {

void wireApplication(Context& context) {
    addCoreProcedures(context);
    addFramework(context);
    addDialogs(context);
    addDatabase(context);
    addProducts(context);
    addScale(context);
    addShell(context);
}

}  // namespace qm
