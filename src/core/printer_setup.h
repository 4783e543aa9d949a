#pragma once

// What the page set-up gives: the rows of `csResult` for `setprinter`, and the printer lines that `set92pzno` writes
// into a report layout file. The dialogs themselves stand above, in the report library.

#include "core/context.h"

namespace qm {

/// The page set-up as the rows name it. Lengths of the page and the margins are in hundredths of a millimetre, those
/// of the printer data in tenths.
struct PageSetupValues {
    int paperWidth = 0;
    int paperHeight = 0;
    int minMargins[4]{};  ///< left, top, right, bottom
    int margins[4]{};
    QString deviceName;
    QString formName;
    int driverVersion = 0;
    int structureSize = 156;
    int orientation = 1;  ///< 1 portrait, 2 landscape
    int paperSize = 0;    ///< the paper's number, 9 for A4
    int paperLength = 0;
    int paperWidthTenths = 0;
    int scale = 100;
    int copies = 1;
    int defaultSource = 7;  ///< the automatic bin
    int printQuality = 0;
    int yResolution = 0;
    int mediaType = 0;
    int ditherType = 0;
    QString driverName;
    QString outputPort;
    bool isDefault = false;
};

/// The 29 rows, in their order, with the names in that language; sizes of paper divided by 10.
Rows pageSetupRows(const PageSetupValues& setup, Language language);

/// Makes `csResult` anew with the rows and selects it.
Cursor& makePageSetupResult(Context& context, const PageSetupValues& setup);

/// The current printer's paper, for `set92pzno`.
struct PrinterPaper {
    int size = 0;    ///< the paper's number
    int width = 0;   ///< tenths of a millimetre
    int length = 0;  ///< tenths of a millimetre
    int source = 7;
    int copies = 1;
};

/// The printer lines of a layout's `expr` rebuilt for the paper: up to the first empty line, each trimmed and ended
/// with a carriage return, the five keys given the printer's values.
QString printerLinesFor(const QString& expr, const PrinterPaper& paper);

/// Writes the printer lines into the report layout file and empties its driver data, unless mark 92 is '0'.
/// Keeps the selected work area. Throws FileError for a file that is missing or cannot be had alone.
void set92pzno(Context& context, const QString& reportFile, const PrinterPaper& paper);

}  // namespace qm
