#pragma once

// The panels that a report screen places to send its report somewhere: the print panel `prtseter` and the output
// chooser `pchoice_p`. Neither makes output itself: the screen gives the run procedure, which hands the output code,
// the pages and the export program on to `xReport2` with its layout's name.

#include <QButtonGroup>
#include <QLabel>
#include <QPushButton>

#include <functional>

class QPrinter;

namespace qm {

class Context;
class stdforms;

/// The printer that reports go to: the one chosen this run (`_xPrinter`), or the default.
void useCurrentPrinter(const Context& context, QPrinter& printer);

/// The list of printers; the one chosen there takes all later output.
void chooseOutputPrinter(Context& context, QWidget* parent = nullptr);

/// A row of buttons: print (right-click: a page range first), preview, convert, printer set-up (right-click: choose
/// the printer), export, program adjustment and exit.
class prtseter : public QWidget {
    Q_OBJECT
    Q_PROPERTY(QString scr_prg MEMBER scr_prg)
    Q_PROPERTY(QString export_prg MEMBER export_prg)
    Q_PROPERTY(QString rpt_prg MEMBER rpt_prg)

public:
    /// Output code (1 printer, 2 preview, 3 file, 6 export), first and last page (0 and 0 for all), export program.
    using Run = std::function<void(int code, int first, int last, const QString& exportProgram)>;

    prtseter(stdforms& form, QStringView name);

    /// The screen's click of `runbtn`; without one the buttons run nothing.
    void setRun(Run run) { run_ = std::move(run); }

    /// Disables and hides, while the login is on, the buttons that the screen's rights string refuses.
    void applyRights();

    QString scr_prg;
    QString export_prg;
    QString rpt_prg;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    QPushButton* add(QStringView name, const QString& caption, QChar key, int right);
    void runWith(int code, int first, int last, const QString& exportProgram = {}, bool busy = true);
    void printRange();
    void choosePrinter();
    void adjust();
    void leave();

    stdforms& form_;
    Run run_;
    std::vector<std::pair<QPushButton*, int>> rights_;
    QPushButton* prtbtn_;
    QPushButton* prtsetbtn_;
    QLabel* runboy_;
    QLabel* pmark_;
};

/// The option group `devset` of the output chooser, `Option1` to `Option3`: printer, screen or file. Its `value` is
/// the chosen one's number, the output code of the print panel; a program may read and set it.
class OutputOptions : public QWidget {
    Q_OBJECT
    Q_PROPERTY(int value READ value WRITE setValue)

public:
    explicit OutputOptions(QWidget* parent);

    int value() const { return options_->checkedId(); }

    /// A number that is no option changes nothing.
    void setValue(int value);

private:
    QButtonGroup* options_;
};

/// Printer, screen or file, and OK (whose click the screen gives), set-up and close.
class pchoice_p : public QWidget {
    Q_OBJECT

public:
    pchoice_p(stdforms& form, QStringView name);

    /// 1 the printer, 2 the screen, 3 a file.
    int value() const { return devset->value(); }
    QPushButton* goprnbtn() const { return goprnbtn_; }

    OutputOptions* const devset;

private:
    QPushButton* goprnbtn_;
};

/// The page set-up: the printer's own list of it (`setprinter`) where mark 85 is '1', else the toolkit's dialog.
void openPageSetup(stdforms& form);

}  // namespace qm
