/*
 * Adds three form classes to a context, each under the name of its class.
 */
#include "framework/framework.h"

#include "framework/default_forms.h"

namespace qm {

void addFramework(Context& context) {
    addScreen<lookphrase>(context, u"lookphrase");
    addScreen<showphoto>(context, u"showphoto");
    addScreen<scr_stdadj>(context, u"scr_stdadj");
}

}  // namespace qm
