#pragma once

#include <QTemporaryFile>

#include <functional>
#include <list>
#include <memory>

#include "platform/pages/rasteriser.h"
#include "platform/printers/languages.h"
#include "platform/printers/port.h"

namespace qm {

/// Labels on their way to one port. They wait in a temporary file, so a job of any length takes little memory, and
/// nothing reaches the printer before `send`: a job that is dropped because of a bad label has printed nothing.
class PrintJob {
public:
    /// Throws PrinterError for a driver's job to a device, which no driver stands behind.
    PrintJob(Port port, PrinterSetup setup);
    ~PrintJob();
    Q_DISABLE_COPY_MOVE(PrintJob)

    const Port& port() const { return port_; }
    const PrinterSetup& setup() const { return setup_; }

    /// Throws BarcodeError, and ValueError for a size or a number of copies that cannot be printed.
    void add(const Page& page, int copies = 1);

    // For callers that speak the printer's language themselves. A PDF gets the page and none of the bytes.
    void add(const Page& page, int copies, const std::function<QByteArray(const Bitmap&)>& commands);
    void write(QByteArrayView commands);

    /// Gives the queue's name or the path that got the job, or nothing when it was empty.
    std::optional<QString> send();

private:
    struct Pdf;

    Size onRoll(Size page) const;
    QByteArray commandsFor(const Bitmap& dots, Size page, int copies);

    Port port_;
    PrinterSetup setup_;
    QTemporaryFile spool_;
    Rasteriser rasteriser_;
    std::unique_ptr<Pdf> pdf_;  // when the job is pages, not commands
    std::optional<Size> stock_;
    bool commandsLeftOut_ = false;
};

/// The jobs that a label program has begun.
class Spooler {
public:
    /// `paths` must outlive the spooler. `show` gets the path of a PDF that was made for want of a printer.
    Spooler(const Paths& paths, std::function<void(const QString&)> show) : paths_(paths), show_(std::move(show)) {}

    /// The job that was begun last, when it is for that printer and setup; else a new one. It is valid until the
    /// jobs are sent or dropped. Throws PrinterError.
    PrintJob& jobFor(const QString& printerName, const PrinterSetup& setup);

    /// Sends the jobs, unless they are held.
    void release();

    /// Holds all jobs while `work` runs. They are sent when it returns and dropped when it throws.
    void allOrNothing(const std::function<void()>& work);

private:
    const Paths& paths_;
    std::function<void(const QString&)> show_;
    std::list<PrintJob> jobs_;
    QString lastName_;
    int holds_ = 0;
};

}  // namespace qm
