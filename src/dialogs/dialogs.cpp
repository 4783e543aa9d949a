#include "dialogs/dialogs.h"

#include "dialogs/calendar.h"
#include "dialogs/qmkeyboard.h"

namespace qm {

void addDialogs(Context& context) {
    addScreen<calendar>(context, u"calendar");
    addScreen<calendar>(context, u"qmcalendar");  // what a double-click on a date field opens
    addScreen<qmkeyboard>(context, u"qmkeyboard");
    context.addProcedure(u"kybclose", kybclose);
}

}  // namespace qm
