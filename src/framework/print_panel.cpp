/*
 * Builds the button panels of report screens and opens the printer dialogs behind them. The
 * buttons of `prtseter` that produce output meet in `runWith`, which calls the `run_` callback
 * with a code for the kind of output, a page range and, for an export, a program name. Rights are
 * checked when the panel shows and again when a button takes the focus. The chosen printer is
 * shared by way of the `_xPrinter` setting, which `chooseOutputPrinter` writes and
 * `useCurrentPrinter` reads.
 */
#include "framework/print_panel.h"

#include <QEvent>
#include <QFile>
#include <QHBoxLayout>
#include <QPageSetupDialog>
#include <QPrintDialog>
#include <QPrinter>
#include <QPrinterInfo>
#include <QRadioButton>
#include <QScopeGuard>

#include "core/change_log.h"
#include "core/globals.h"
#include "core/marks.h"
#include "framework/screen_base.h"

namespace qm {
void useCurrentPrinter(const Context& context, QPrinter& printer) {
    const QString chosen = context.get(_xPrinter).trimmed();
    const QString name = chosen.isEmpty() ? QPrinterInfo::defaultPrinterName() : chosen;
    // With neither a chosen nor a default printer, `printer` stays as it was constructed.
    if (!name.isEmpty()) printer.setPrinterName(name);
}

void chooseOutputPrinter(Context& context, QWidget* parent) {
    QPrinter printer;
    useCurrentPrinter(context, printer);
    // Only the printer's name is kept, and only on acceptance; other choices in the dialog go with
    // the local `printer`.
    if (QPrintDialog dialog(&printer, parent); dialog.exec() == QDialog::Accepted)
        context.set(_xPrinter, printer.printerName());
}

void openPageSetup(stdforms& form) {
    Context& context = form.context();
    // With this mark a procedure takes over and Qt's dialog is not opened.
    if (context.markIs(marks::driverPageSetup, u'1')) {
        context.procedures().call(u"setprinter");
        return;
    }
    QPrinter printer;
    useCurrentPrinter(context, printer);
    QPageSetupDialog(&printer, &form).exec();
}

prtseter::prtseter(stdforms& form, QStringView name) : QWidget(&form), form_(form) {
    setObjectName(name.toString());
    const Context& context = form.context();
    const bool english = context.isEnglish();
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins({});
    const auto caption = [&](const char16_t* chinese, const char16_t* inEnglish) {
        return QString::fromUtf16(english ? inEnglish : chinese);
    };
    // The last argument is the number of the right that the button needs. Calls run in the order
    // of the buttons in the row, as `add` appends each to the layout.
    prtbtn_ = add(u"prtbtn", caption(u"印表列印", u"Print"), u'W', 2);
    prtbtn_->setToolTip(
        context.tr({u"按左鍵列印至印表機,按右鍵可選擇列印頁數",
                    u"Press the left button to print to a printer, right-click to select print pages"}));
    QPushButton* prvbtn = add(u"prvbtn", caption(u"螢幕預視", u"Preview"), u'V', 3);
    QPushButton* trsbtn = add(u"trsbtn", caption(u"報表轉檔", u"Convert"), u'T', 4);
    prtsetbtn_ = add(u"prtsetbtn", caption(u"印表機設定", u"Print Set"), u'X', 5);
    QPushButton* exportbtn = add(u"exportbtn", caption(u"資料匯出", u"DataExprot"), u'E', 6);
    QPushButton* prgsetbtn = add(u"prgsetbtn", caption(u"程式調整", u"Modify"), u'G', 7);
    // The 0 means that no right is needed, so the way out is there for everyone.
    QPushButton* exitbtn = add(u"exitbtn", caption(u"結束離開", u"Exit"), u'H', 0);
    auto* runbtn = new QPushButton(u"執行程序"_s, this);
    runbtn->setObjectName(u"runbtn"_s);
    runbtn->hide();
    runboy_ = new QLabel(this);
    runboy_->setObjectName(u"runboy"_s);
    runboy_->setPixmap(QIcon(u":/icons/hourglass-split.svg"_s).pixmap(32));
    runboy_->hide();
    pmark_ = new QLabel(u"   0%"_s, this);
    pmark_->setObjectName(u"pmark"_s);
    pmark_->setWordWrap(true);
    pmark_->hide();
    row->addWidget(runboy_);
    row->addWidget(pmark_);

    if (context.markIs(marks::hideAdjustButton, u'1')) {
        prgsetbtn->setEnabled(false);
        prgsetbtn->hide();
    }
    if (context.markIs(marks::hideExportButton, u'!')) exportbtn->hide();

    // The first number tells `run_` what to do: 1 prints, 2 previews, 3 converts and 6 exports.
    // The two zeros stand for no page range.
    form.on(prtbtn_, &QPushButton::clicked, [this] { runWith(1, 0, 0); });
    form.on(prvbtn, &QPushButton::clicked, [this] { runWith(2, 0, 0); });
    form.on(trsbtn, &QPushButton::clicked, [this] { runWith(3, 0, 0); });
    // On a form named `stock` the export program is `ex_stock`.
    form.on(exportbtn, &QPushButton::clicked, [this] { runWith(6, 0, 0, u"ex_"_s + form_.objectName()); });
    form.on(prtsetbtn_, &QPushButton::clicked, [this] { openPageSetup(form_); });
    form.on(prgsetbtn, &QPushButton::clicked, [this] { adjust(); });
    form.on(exitbtn, &QPushButton::clicked, [this] { leave(); });
}

QPushButton* prtseter::add(QStringView name, const QString& caption, QChar key, int right) {
    // The ampersand makes the letter a shortcut: `Print(&W)` answers to Alt+W.
    auto* button = new QPushButton(u"%1(&%2)"_s.arg(caption, key), this);
    button->setObjectName(name.toString());
    button->setMinimumHeight(44);
    // Lets `eventFilter` see the button's focus and right-click events before the button does.
    button->installEventFilter(this);
    layout()->addWidget(button);
    if (right > 0) rights_.emplace_back(button, right);
    return button;
}

void prtseter::applyRights() {
    // This only takes buttons away: a right granted later does not bring a hidden one back.
    for (const auto& [button, right] : rights_)
        if (!form_.allows(static_cast<Right>(right))) {
            button->setEnabled(false);
            button->hide();
        }
}

void prtseter::showEvent(QShowEvent* event) {
    // Done at each showing rather than in the constructor, so the rights in force at that time
    // count.
    applyRights();
    QWidget::showEvent(event);
}

bool prtseter::eventFilter(QObject* watched, QEvent* event) {
    // A refused button goes as it is about to take the focus, also when the rights changed after the panel showed.
    if (event->type() == QEvent::FocusIn) {
        for (const auto& [button, right] : rights_)
            if (button == watched && !form_.allows(static_cast<Right>(right))) {
                button->setEnabled(false);
                button->hide();
                // The event ends here, so the refused button never handles the focus.
                return true;
            }
    }
    // A right-click means something on two buttons only: on the print button it asks for pages, on
    // the setup button for a printer.
    if (event->type() == QEvent::ContextMenu && (watched == prtbtn_ || watched == prtsetbtn_)) {
        guarded(form_.context(), [&] { watched == prtbtn_ ? printRange() : choosePrinter(); });
        return true;
    }
    return QWidget::eventFilter(watched, event);
}

void prtseter::runWith(int code, int first, int last, const QString& exportProgram, bool busy) {
    if (busy) runboy_->show();
    // The hourglass goes also when `run_` throws.
    const auto done = qScopeGuard([this] { runboy_->hide(); });
    if (run_) run_(code, first, last, exportProgram);
}

void prtseter::printRange() {
    Context& context = form_.context();
    // Emptied first, so that an answer from an earlier run cannot be taken for this one's.
    context.variables().set(u"lcPagescope", QString());
    context.openForm(u"getppage", {context.tr({u"列印頁數選擇視窗", u"Print pages to select"})});
    const QString scope = context.variables().get(u"lcPagescope").text();
    if (scope != u"NOPRT") {
        // `3-7` prints pages 3 to 7. An open end such as `5-` passes 5 and 0, since an empty text
        // converts to 0. An answer without a dash passes 0 and 0, as the print button does.
        if (const qsizetype dash = scope.indexOf(u'-'); dash >= 0)
            runWith(1, scope.left(dash).trimmed().toInt(), scope.mid(dash + 1).trimmed().toInt(), {}, false);
        else
            runWith(1, 0, 0, {}, false);
    }
    // Runs after `NOPRT` too.
    form_.refresh();
}

void prtseter::choosePrinter() {
    chooseOutputPrinter(form_.context(), &form_);
}

void prtseter::adjust() {
    form_.context().openForm(form_.adjustmentName(), {form_.objectName()});
}

void prtseter::leave() {
    Context& context = form_.context();
    const bool server = context.get(_xPrgver) == u"SQL";
    // On the server the exit is always logged; locally only where the log table exists.
    if (server || QFile::exists(context.paths().resolve(u"sysqmlog.dbf"_s)))
        insertlog(context, {.sysname = form_.windowTitle(),
                            .tradeno = context.tr({u"離開列印", u"Quit print"}),
                            .cmdname = u"exitbtn"_s,
                            .store = server ? LogStore::server : LogStore::local});
    // Comes last, since the log entry takes the window's title from the form.
    form_.release();
}

OutputOptions::OutputOptions(QWidget* parent) : QWidget(parent), options_(new QButtonGroup(this)) {
    setObjectName(u"devset"_s);
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins({});
    const QString captions[]{u"印表機"_s, u"螢光幕"_s, u"檔  案"_s};
    for (int i = 0; i < 3; ++i) {
        auto* option = new QRadioButton(captions[i], this);
        option->setObjectName(u"Option%1"_s.arg(i + 1));
        option->setMinimumHeight(44);
        // The group's ids run from 1 to 3, one more than the index, so an id is also the option's
        // value.
        options_->addButton(option, i + 1);
        row->addWidget(option);
    }
    // Starts with the second option, the screen.
    setValue(2);
}

void OutputOptions::setValue(int value) {
    // A value outside 1 to 3 has no button and leaves the choice as it is.
    if (QAbstractButton* option = options_->button(value)) option->setChecked(true);
}

pchoice_p::pchoice_p(stdforms& form, QStringView name) : QWidget(&form), devset(new OutputOptions(this)) {
    setObjectName(name.toString());
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins({});
    row->setSpacing(gap);
    row->addWidget(new QLabel(u"輸出方式"_s, this));
    row->addSpacing(gap);
    row->addWidget(devset);
    goprnbtn_ = new QPushButton(u"確 定"_s, this);
    goprnbtn_->setObjectName(u"goprnbtn"_s);
    auto* prnsetbtn = new QPushButton(u"設 定"_s, this);
    prnsetbtn->setObjectName(u"prnsetbtn"_s);
    auto* exitbtn = new QPushButton(u"結 束"_s, this);
    exitbtn->setObjectName(u"exitbtn"_s);
    for (QPushButton* button : {goprnbtn_, prnsetbtn, exitbtn}) {
        button->setMinimumHeight(44);
        row->addWidget(button, 1);  // the buttons take the room, the caption and options keep together
    }
    // The lambdas hold a reference to the form itself, which as the parent of this panel outlives
    // its buttons.
    form.on(prnsetbtn, &QPushButton::clicked, [&form] { openPageSetup(form); });
    form.on(exitbtn, &QPushButton::clicked, [&form] { form.release(); });
}

}  // namespace qm
