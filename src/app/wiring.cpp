/*
 * Registers the application's procedures and forms with one context, area by area from the core to
 * the shell, before anything calls them by name.
 */
#include "app/wiring.h"

#include "core/core_procedures.h"
#include "dialogs/dialogs.h"
#include "framework/framework.h"
#include "labels/labels.h"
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
    addLabels(context);
    addShell(context);
}

}  // namespace qm
