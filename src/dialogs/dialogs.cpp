#include "dialogs/dialogs.h"

#include "dialogs/qmkeyboard.h"

namespace qm {

void addDialogs(Context& context) {
    addScreen<qmkeyboard>(context, u"qmkeyboard");
    context.addProcedure(u"kybclose", kybclose);
}

}  // namespace qm
