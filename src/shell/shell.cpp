#include "shell/shell.h"

#include "shell/advanced_settings.h"
#include "shell/company_title.h"
#include "shell/general_settings.h"
#include "shell/main_menu.h"
#include "shell/manual_viewer.h"
#include "shell/table_pickers.h"

namespace qm {

void addShell(Context& context) {
    addScreen<funlabel>(context, u"funlabel");
    addScreen<setmark>(context, u"setmark");
    addScreen<settitle>(context, u"settitle");
    addScreen<advmark>(context, u"advmark");
    addScreen<ebook>(context, u"ebook");
    addScreen<lookpdf>(context, u"lookpdf");
    addScreen<lookyear>(context, u"lookyear");
}

}  // namespace qm
