#pragma once

#include "core/context.h"

namespace qm {

/// When `Init` is called. Any other number does nothing.
enum class LoadType {
    shutdown,    ///< closes the tables and releases the globals
    startUp,     ///< makes the globals, restores the settings file over them and makes the working folders
    screen,      ///< in the Load of a screen: applies the date format again and sets `_xToday`
    plainStart,  ///< a start without the backup, back-end and change-log settings
};

enum class AfterInit {
    goOn,
    endProgram,  ///< the marker file `sysinit.exe` was there, and the service console has run in place of the
                 ///< application
};

/// Sets up, or takes down, the global data environment. What never varies (deleted rows hidden, shared opening, exact
/// comparison, several locks) is simply how a Workspace behaves.
///
/// A start throws when the settings file is not usable or a working folder cannot be made. The service console is the
/// procedure `qmtool`.
AfterInit Init(Context& context, LoadType loadtype);
inline AfterInit Init(Context& context, int loadtype) {
    return Init(context, static_cast<LoadType>(loadtype));
}

/// The date format that the marks ask for now.
DateFormat chosenDateFormat(const Context& context);

/// Sets `cQtydec`, `cPridec`, `cAmodec` and the input masks `cQtypic`, `cPripic`, `cAmopic` from the marks.
/// Every screen that shows quantities or prices does so when it loads.
void applyDecimals(Context& context);

}  // namespace qm
