/*
 * Registers the label screens, the scale and the reports with the context, so that the rest of the
 * program can open them by name without knowing their classes.
 */
#include "labels/labels.h"

#include "labels/format_viewer.h"
#include "labels/print_list_editor.h"
#include "labels/range_label_dialogs.h"
#include "labels/reports/reports.h"
#include "labels/scale.h"
#include "labels/weighed_label_dialog.h"

namespace qm {

void addLabels(Context& context) {
    addScale(context);
    addReports(context);

    // Each text is the lookup name of the class beside it; callers use the text, so it has to stay
    // when a class is renamed.
    addScreen<plabelg2>(context, u"plabelg2");
    addScreen<plabelg3>(context, u"plabelg3");
    addScreen<plabelg4>(context, u"plabelg4");
    addScreen<plabelgsm>(context, u"plabelgsm");
    addScreen<plabelguf>(context, u"plabelguf");
    addScreen<scr_plabelg4>(context, u"scr_plabelg4");

    addScreen<plabbrog2>(context, u"plabbrog2");
    addScreen<plabbrogsm>(context, u"plabbrogsm");

    addScreen<formtype>(context, u"formtype");
    addScreen<formtype3>(context, u"formtype3");
    addScreen<formtype4>(context, u"formtype4");
    addScreen<formtypeuf>(context, u"formtypeuf");
    addScreen<formtypesm>(context, u"formtypesm");
    addScreen<fdetail>(context, u"fdetail");
}

}  // namespace qm
