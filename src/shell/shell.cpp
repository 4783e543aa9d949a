#include "shell/shell.h"

#include "shell/advanced_settings.h"
#include "shell/company_title.h"
#include "shell/data_maintenance.h"
#include "shell/general_settings.h"
#include "shell/header_repair.h"
#include "shell/main_menu.h"
#include "shell/manual_viewer.h"
#include "shell/service_console.h"
#include "shell/table_pickers.h"
#include "shell/weekday_backup.h"

namespace qm {

void addShell(Context& context) {
    addScreen<funlabel>(context, u"funlabel");
    addScreen<setmark>(context, u"setmark");
    addScreen<settitle>(context, u"settitle");
    addScreen<advmark>(context, u"advmark");
    addScreen<ebook>(context, u"ebook");
    addScreen<lookpdf>(context, u"lookpdf");
    addScreen<lookyear>(context, u"lookyear");
    addDataMaintenance(context);
    addWeekdayBackup(context);
    addHeaderRepair(context);
    addServiceConsole(context);
}

}  // namespace qm
