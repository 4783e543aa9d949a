#pragma once

// Our own layer behind the functions of the printer makers' libraries, which older label programs call.
// Whatever they draw is drawn by us and sent as a picture; only `sendcommand` passes text to the printer.

#include <map>

#include "platform/printers/label_draft.h"
#include "platform/printers/print_job.h"
#include "platform/values/text.h"

namespace qm {

/// The printer that a library has opened.
class OpenPort {
public:
    explicit OpenPort(Spooler& spooler) : spooler_(spooler) {}

    void open(const QString& printerName, int dpi);
    void close();

    int dpi() const { return dpi_; }

    /// Throws Error when no port is open.
    PrintJob& job();

private:
    Spooler& spooler_;
    std::optional<QString> name_;
    int dpi_ = 203;
};

/// One command of a program's own, in Big5 and without its line end. Throws ValueError when it holds a line break or
/// another control character, with which a text built into it could begin a second command.
QByteArray checkedCommand(const QString& command);

/// TSC: speaks TSPL.
class TscLibrary {
public:
    explicit TscLibrary(OpenPort& port) : port_(port) {}

    void setUp(Size size, const PrinterSetup& setup);
    void clear();
    void print(int copies);

    /// SIZE, CLS and PRINT also act on the draft.
    void send(const QString& command);

    /// Stores a file in the printer's memory.
    void download(const QByteArray& content, const QString& name);

    LabelDraft& draft();

private:
    OpenPort& port_;
    LabelDraft draft_;
};

/// Argox: speaks PPLA, whose positions count from the label's bottom left corner.
class ArgoxLibrary {
public:
    explicit ArgoxLibrary(OpenPort& port) : port_(port) {}

    void setDarkness(int darkness) { setup_.darkness = darkness; }

    /// Prints the draft and begins a new one.
    void print(int copies);

    LabelDraft& draft();

private:
    OpenPort& port_;
    PrinterSetup setup_;
    LabelDraft draft_{LabelDraft::Origin::bottomLeft};
};

/// Godex: speaks EZPL.
class GodexLibrary {
public:
    explicit GodexLibrary(OpenPort& port) : port_(port) {}

    void beginJob(Length labelLength, const PrinterSetup& setup);

    /// Prints what has been drawn and not yet printed.
    void endJob();
    bool inJob() const { return inJob_; }

    /// ^W, ^P, ^L, Y (a stored picture) and E also act on the draft.
    void send(const QString& command);

    void store(const QString& name, const QImage& picture) { pictures_[name] = picture; }
    bool hasStored(const QString& name) const { return pictures_.contains(name); }
    void putStored(QPoint at, const QString& name, Rotation rotation);

    LabelDraft& draft();

private:
    void print();

    OpenPort& port_;
    LabelDraft draft_;
    std::map<QString, QImage, NameOrder> pictures_;
    std::optional<QByteArray> drawing_;  // the program's own commands since ^L
    int copies_ = 1;
    bool inJob_ = false;
};

}  // namespace qm
