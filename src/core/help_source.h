#pragma once

#include "platform/programs/variables.h"

namespace qm {

inline constexpr Variable<QString> helpSource{u"_Helpsource"};  ///< the table of help topics; empty for none
inline constexpr Variable<QString> _xsethelp{u"_xsethelp"};     ///< the one that was in force before the start

}  // namespace qm
