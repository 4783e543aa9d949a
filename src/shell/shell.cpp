#include "shell/shell.h"

#include "shell/main_menu.h"

namespace qm {

void addShell(Context& context) {
    addScreen<funlabel>(context, u"funlabel");
}

}  // namespace qm
