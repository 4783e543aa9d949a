#pragma once

// The printer set-up procedures that need the toolkit's dialogs: `setprinter`, `getPrn` and `set92pzno`.

#include "core/printer_setup.h"

class QPrinter;

namespace qm {

/// The page set-up of a printer as `csResult` lists it.
PageSetupValues pageSetupOf(const QPrinter& printer);

/// The printer that reports go to: the one chosen this run (`_xPrinter`), or the default.
void useCurrentPrinter(const Context& context, QPrinter& printer);

void addPrinterDialogs(Context& context);

}  // namespace qm
