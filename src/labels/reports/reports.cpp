/*
 * Hands one context in turn to the runner, dialogs, preview, Excel listing and printer dialogs, so
 * that a single call registers them all.
 */
#include "labels/reports/reports.h"

#include "labels/reports/excel_listing.h"
#include "labels/reports/printer_dialogs.h"
#include "labels/reports/report_dialogs.h"
#include "labels/reports/report_preview.h"
#include "labels/reports/report_runner.h"

namespace qm {

void addReports(Context& context) {
    addReportRunner(context);
    addReportDialogs(context);
    addReportPreview(context);
    addExcelListing(context);
    addPrinterDialogs(context);
}

}  // namespace qm
