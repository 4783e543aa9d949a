#pragma once

#include <QString>

#include <optional>

#include "platform/pages/length.h"
#include "platform/values/error.h"

namespace qm {

class Paths;

/// A printer that cannot be reached, or a job that it cannot take.
class PrinterError : public Error {
public:
    PrinterError(const QString& printer, const Text& problem)
        : Error(Text(u"印表機「%1」: %2", u"Printer \"%1\": %2").arg(printer, problem)) {}
};

/// Where a print job goes.
struct Port {
    enum class Kind {
        queue,
        device,
        file,      ///< each job replaces it
        pdf,       ///< a file that gets the labels as pages, whatever the printer's language
        shownPdf,  ///< a new one in the temporary folder, for want of any printer; the user is to be shown it
    };

    Kind kind = Kind::queue;
    QString name;  ///< the queue's, a port's name, or a real path

    bool isPdf() const { return kind == Kind::pdf || kind == Kind::shownPdf; }

    friend bool operator==(const Port&, const Port&) = default;
};

/// The port that a printer's name stands for: a print queue, a port's name on Windows (COM3, LPT1), or the path of a
/// device or file. Blank is the default printer. Throws PrinterError for one that is not there or takes no jobs.
Port findPort(const QString& printerName, const Paths& paths);

/// Sends the file `spooled`: bytes for the printer itself, or, when `paper` is given, a PDF for the printer's driver.
/// Gives the queue's name or the path that got it. Throws PrinterError or FileError.
QString deliver(const Port& port, const QString& spooled, std::optional<Size> paper);

}  // namespace qm
