#pragma once

#include <span>

#include "platform/printers/printer_libraries.h"
#include "platform/values/value.h"

namespace qm {

/// What the functions work on. The three libraries share one port, as they share the names `openport`, `closeport`
/// and `sendcommand`.
struct PrinterLibraries {
    /// Both must outlive the libraries.
    PrinterLibraries(Spooler& spooler, const Paths& files) : paths(files), port(spooler) {}

    const Paths& paths;
    QString labelPrinter;  ///< opened when a program names none
    int dpi = 203;
    OpenPort port;
    TscLibrary tsc{port};
    ArgoxLibrary argox{port};
    GodexLibrary godex{port};
};

/// One function of a printer maker's library; docs/label-programs.md describes each.
class PrinterFunction {
public:
    class Arguments;
    using Body = void (*)(PrinterLibraries&, const Arguments&);

    /// `parameters` has a letter for each: 'i' a whole number, 'c' a letter or its code, 't' text.
    PrinterFunction(QStringView name, QStringView parameters, std::optional<int> answer, Body body)
        : name_(name), parameters_(parameters), answer_(answer), body_(body) {}

    QStringView name() const { return name_; }

    /// A failure throws, so the answer is always the library's code for success. A number may stand for a text.
    Value call(PrinterLibraries& libraries, const Values& arguments) const;

private:
    QStringView name_;
    QStringView parameters_;
    std::optional<int> answer_;
    Body body_;
};

/// All 35, in the order of their binding: of two with one name, the later holds.
std::span<const PrinterFunction> printerFunctions();

}  // namespace qm
