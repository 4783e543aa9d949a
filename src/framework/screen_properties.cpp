#include "framework/screen_properties.h"

namespace qm {

ScreenProperties::ScreenProperties(Variables& variables)
    : variables_(variables, {{u"thisform", this}, {u"thisformset", this}}),
      pkeyvalue(variables_.declare(u"pkeyvalue", QString())),
      pdispkey(variables_.declare(u"pdispkey", QString())) {}

}  // namespace qm
