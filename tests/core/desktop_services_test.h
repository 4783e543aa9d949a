#pragma once

#include "core/core_procedures.h"
#include "core/desktop_services.h"
#include "support/stand_in_programs.h"
#include "support/workstation.h"

namespace qm {

/// The procedures that reach the desktop, called by name as programs call them, with stand-ins for its programs.
class DesktopServices : public WorkstationTest {
protected:
    DesktopServices() { addCoreProcedures(context); }

    Value call(QStringView procedure, const Values& arguments = {}) {
        return context.procedures().call(procedure, arguments);
    }

    StandInPrograms programs;
};

}  // namespace qm
