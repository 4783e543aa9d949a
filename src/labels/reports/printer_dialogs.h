#pragma once

// The printer set-up procedures that need the toolkit's dialogs: `setprinter`, `getPrn` and `set92pzno`.

#include "core/printer_setup.h"
#include "framework/print_panel.h"

class QPrinter;

namespace qm {

/// The page set-up of a printer as `csResult` lists it.
PageSetupValues pageSetupOf(const QPrinter& printer);

void addPrinterDialogs(Context& context);

}  // namespace qm
