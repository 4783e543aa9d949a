#pragma once

#include "support/testing.h"

namespace qm {

/// While it lives, the only programs along PATH are the stand-ins added to it, and on Linux the user's home and
/// settings folders are scratch ones: no test touches the real desktop. A stand-in notes its arguments and ends.
class StandInPrograms {
public:
    StandInPrograms();
    ~StandInPrograms();
    Q_DISABLE_COPY_MOVE(StandInPrograms)

    /// A program that notes its arguments; on Linux it then runs the shell commands `script` (Windows runs none).
    void add(const QString& name, const QByteArray& script = {}) const;

    /// The arguments of the program's latest run. Waits for a run that was not asked about yet.
    QStringList argumentsOf(const QString& name) const;

    QString home() const { return folder_.path(); }

    /// Stands in for the program that the desktop opens documents whose name ends in `extension` (".pdf") with.
    void addDocumentOpener(const QString& extension) const;

    /// The document that it was handed last. Waits for it.
    QString openedDocument() const;

    /// Stands in for the desktop's spreadsheet program and word processor.
    void addOfficePrograms() const;

    /// The file that the spreadsheet program, or the word processor, was started for last. Waits for a start.
    QString openedInSpreadsheet() const;
    QString openedInWordProcessor() const;

    // Windows finds some programs by what they do, in the registry, not along PATH. These stand-ins stay registered
    // in the Wine prefix of the tests (they are the same for every test, so tests that run at once agree); on a real
    // Windows they would replace the user's own.

    /// Windows: the stand-in `name` is the program that opens files whose name ends in `extension` (".pdf").
    void opensFiles(const QString& extension, const QString& name) const;

    /// Windows: the stand-in mail client of Simple MAPI (registered while any StandInPrograms lives, and then as if
    /// there were no mail program) takes mails; what a mail holds is noted as the arguments of "mail". It gives
    /// Simple MAPI's `answer` (0 for a mail sent, 1 for one that the user closed unsent).
    void addMailClient(int answer = 0);

    /// Windows, under Wine only: the fax printer "Shop Fax" of the Windows Fax service, which is taken away again at
    /// the end, and a stand-in for the service's client, winfax.dll, in the system's folder; what a fax is sent with
    /// is noted as the arguments of "fax".
    void addFaxService();

private:
    /// What the system keeps beyond this object's life.
    void takeAwayWhatWasAdded();
    void replace(const char* variable, const QString& value);

    ScratchFolder folder_;
    std::vector<std::pair<const char*, QByteArray>> replaced_;
    bool hasFaxPrinter_ = false;
};

}  // namespace qm
