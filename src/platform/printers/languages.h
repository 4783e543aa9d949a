#pragma once

// The command languages of thermal printers. A label always travels as one picture of counted bytes, so nothing
// that is written on it can end or begin a command.

#include <optional>

#include "platform/pages/bitmap.h"

namespace qm {

enum class PrinterLanguage {
    driver,  ///< none of ours: the system's printer driver gets pages
    tspl,    ///< TSC
    ppla,    ///< Argox
    ezpl,    ///< Godex
};

/// "driver", "tspl", "ppla" or "ezpl", in any letter case.
std::optional<PrinterLanguage> printerLanguageNamed(QStringView name);

struct PrinterSetup {
    PrinterLanguage language = PrinterLanguage::driver;
    int dpi = 203;
    Length gap = 2_mm;       ///< between two labels; 0 for continuous stock
    bool blackMark = false;  ///< the gap is a black mark on the back
    Length gapOffset;
    std::optional<int> darkness;  ///< on the printer's own scale; when left out, its own setting holds
    std::optional<int> speed;     ///< inches a second; likewise
    bool sideways = false;        ///< the page's height lies across the roll

    friend bool operator==(const PrinterSetup&, const PrinterSetup&) = default;
};

inline constexpr int mostCopies = 9999;

// In each language, `stock` tells the printer about the roll, and `label` prints the dots that many times.

namespace tspl {
inline constexpr QByteArrayView endOfCommand = "\r\n";
QByteArray stock(Size size, const PrinterSetup& setup);
QByteArray label(const Bitmap& dots, int copies);

/// Adds the dots to what the printer's image buffer holds, and prints that.
QByteArray overprint(const Bitmap& dots, int copies);
}  // namespace tspl

namespace ppla {
QByteArray stock(Size size, const PrinterSetup& setup);
QByteArray label(const Bitmap& dots, int copies, const PrinterSetup& setup);
}  // namespace ppla

namespace ezpl {
inline constexpr QByteArrayView endOfCommand = "\r";

/// A width of 0 leaves the printer's as it is.
QByteArray stock(Size size, const PrinterSetup& setup);

/// `drawing` is further whole commands that draw on the label.
QByteArray label(const Bitmap& dots, int copies, const QByteArray& drawing = {});
}  // namespace ezpl

}  // namespace qm
