#pragma once

// The settings of start-up, the library and the framework. A position is named once: here, or in the marks header
// of the one folder that uses it.

#include "core/mark.h"

namespace qm::marks {

inline constexpr Mark serverDialect{MarkString::main, 21};        ///< '2': the server has no first-rows limit
inline constexpr Mark renumberAfterDelete{MarkString::main, 26};  ///< '0': a detail grid numbers its lines anew
inline constexpr Mark hideBrowseButton{MarkString::main, 29};     ///< '!'
inline constexpr Mark dateFormat{MarkString::main, 31};  ///< '1' m/d/y, '2' y/m/d, '3' d/m/y, else the Taiwan year
inline constexpr Mark statusBar{MarkString::main, 38};   ///< '1'
inline constexpr Mark closeAllAtShutdown{MarkString::main, 39};     ///< '1'
inline constexpr Mark login{MarkString::main, 40};                  ///< '1': the login and the rights are in force
inline constexpr Mark listingRowsPerPage{MarkString::main, 55, 3};  ///< 0 means 60
inline constexpr Mark reportOutputKind{MarkString::main, 58};       ///< 1 the Excel listing; 0 and 3 plain text
inline constexpr Mark printerChooser{MarkString::main, 60};   ///< '0': the set-up dialog, else the list of printers
inline constexpr Mark keysByQuery{MarkString::main, 61};      ///< '1': range pickers query instead of moving the table
inline constexpr Mark nullDisplay{MarkString::main, 62};      ///< '0': null shows as empty text
inline constexpr Mark afterFailedSave{MarkString::main, 64};  ///< '0': back to browsing; '1': the entries are kept
inline constexpr Mark softDelete{MarkString::main, 76};       ///< '1'
inline constexpr Mark listingHiddenWhileFilled{MarkString::main, 77};  ///< '0': Excel shows the listing as it grows
inline constexpr Mark askPageRange{MarkString::main, 78};              ///< '1'
inline constexpr Mark upperCaseCodes{MarkString::main, 80};            ///< '1'
inline constexpr Mark transactionTries{MarkString::main, 81, 3};       ///< 0 means 20
inline constexpr Mark driverPageSetup{MarkString::main, 85};           ///< '1': the print panels list the page set-up
inline constexpr Mark paperNumber{MarkString::main, 92};               ///< '0': `set92pzno` does nothing
inline constexpr Mark lookupTries{MarkString::main, 101, 3};           ///< 0 means no limit
inline constexpr Mark changeLog{MarkString::main, 104};                ///< '1' on, '0' off
inline constexpr Mark versionCheck{MarkString::main, 105};             ///< '0': check at the start
inline constexpr Mark phraseSource{MarkString::main, 106};      ///< '0' `seekphra`, '2' the server, else a local list
inline constexpr Mark showMarkChanges{MarkString::main, 107};   ///< '!'
inline constexpr Mark hideExportButton{MarkString::main, 108};  ///< '!'
inline constexpr Mark hideAdjustButton{MarkString::main, 111};  ///< '1'
inline constexpr Mark pageCountMethod{MarkString::main, 112};   ///< '1' a run without output, '2' into a file
inline constexpr Mark skipContinueQuestion{MarkString::main, 113};  ///< '1': nothing is asked after a save
inline constexpr Mark quantityDecimals{MarkString::main, 250};
inline constexpr Mark priceDecimals{MarkString::main, 251};
inline constexpr Mark amountDecimals{MarkString::main, 252};
inline constexpr Mark touchLayout{MarkString::main, 328};  ///< '1': a window of 1024 x 728

inline constexpr Mark english{MarkString::zero, 97};                 ///< '!'
inline constexpr Mark switchKeyboardLayouts{MarkString::zero, 129};  ///< '!'

}  // namespace qm::marks
