#include "framework/screen_properties.h"

namespace qm {

ScreenProperties::ScreenProperties(Variables& variables)
    : variables_(variables, {{u"thisform", this}, {u"thisformset", this}}),
      pkeyvalue(variables_.declare(u"pkeyvalue", QString())),
      pdispkey(variables_.declare(u"pdispkey", QString())) {
    // Spare slots, which only programs use.
    for (const char* name : {"pqtydec", "ptotdec", "ptotdec2", "ppridec", "pdisp2key", "pdisp3key", "pscroget",
                             "pscroloop", "pscromsg", "pscroorder", "pscrotime"})
        setProperty(name, QVariant::fromValue(Value(false)));
}

}  // namespace qm
