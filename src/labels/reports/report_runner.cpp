/*
 * Runs a layout over the selected table and sends the resulting pages to a printer, the preview
 * window, a text file or a PDF. The entry points xReport, xReport2 and bz_rpt2pdf choose the
 * output; each builds a Report, which reads and checks the layout and holds on to the table.
 * Report::pages moves that table's record pointer, so runs share this state and start by going to
 * the top. xReport2 also counts the pages beforehand, through the variable nTotpage.
 * addReportRunner registers these entry points under their names.
 */
#include "labels/reports/report_runner.h"

#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QPrinter>
#include <QPrinterInfo>
#include <QScopeGuard>

#include "core/globals.h"
#include "core/marks.h"
#include "core/msgbox.h"
#include "core/table_access.h"
#include "framework/pdf_preview.h"
#include "labels/reports/printer_dialogs.h"
#include "platform/data/text_export.h"
#include "platform/desktop/desktop_programs.h"
#include "platform/layouts/layout_engine.h"
#include "platform/layouts/layout_file.h"
#include "platform/pages/paged_output.h"
#include "platform/printers/port.h"
#include "platform/printers/print_queue.h"
#include "platform/programs/program_runner.h"
#include "platform/values/files.h"

namespace qm {
namespace {

const Text noTableSelected{u"報表沒有選定的資料表", u"No table is selected for the report"};

// Lets callers take a reference without a check of their own; with nothing selected it throws the
// message above.
Cursor& selectedTable(Context& context) {
    Cursor* table = context.workspace().selected();
    if (!table) throw Error(noTableSelected);
    return *table;
}

/// The caller's `nTotpage`, or one of the runner's own when the caller has none.
class PageTotal {
public:
    // A missing nTotpage, or one that is not a number, leaves the total at 0, which makes
    // countPages run the report when no mark decides otherwise.
    explicit PageTotal(Context& context) : variables_(context.variables()) {
        const Value* total = variables_.find(u"nTotpage");
        if (total && total->isNumber()) {
            known_ = total->integer();
            callers_ = true;
        }
    }
    int get() const { return known_; }
    void set(int total) {
        known_ = total;
        // Written only where the caller already has the variable, so that none is created for a
        // caller without it.
        if (callers_) variables_.set(u"nTotpage", total);
    }

private:
    Variables& variables_;
    int known_ = 0;
    bool callers_ = false;
};

/// The page count before `xReport2` prints or previews: by a run, by a run into a file, or the one already known.
void countPages(Context& context, const Report& report) {
    PageTotal total(context);
    msgbox(context, {u"C報表資料整理中,請稍後!....", u"CReport data compilation, please wait!...."});
    enum class Method { none, run, file } method = Method::none;
    // A mark of 1 or 2 overrides nTotpage. Otherwise the variable's value decides: 0 or -2 counts
    // by a run, -1 by a run into a file, and a count such as 12 is taken as known, with no run.
    const bool byMark = context.markIs(marks::pageCountMethod, u'1') || context.markIs(marks::pageCountMethod, u'2');
    if (byMark)
        method = context.markIs(marks::pageCountMethod, u'1') ? Method::run : Method::file;
    else if (total.get() == 0 || total.get() == -2)
        method = Method::run;
    else if (total.get() == -1)
        method = Method::file;

    report.table().top();
    if (method == Method::run) {
        // The caller's variable holds 0 during the count, and keeps it if the run throws, so an
        // old total is not mistaken for the new one.
        total.set(0);
        total.set(report.countPages());
    } else if (method == Method::file) {
        total.set(0);
        const QString name = tempfile(context, u"F"_s);
        const QString path = context.paths().resolve(name + u".txt"_s);
        // Set up before the run and the write, so the temporary file is removed even when one of
        // them throws.
        const auto removed = qScopeGuard([&] { erasetemp(context, name); });
        const Pages pages = report.pages();
        replaceFile(path, toPlainText(pages));
        // The total comes from the pages themselves; the text file is not read back.
        total.set(int(pages.size()));
    }
    report.table().top();
}

/// `getpageno`'s answer, asked with the report's page count.
std::optional<PageRange> askPages(Context& context) {
    // Both variables start at 1, so if getpageno leaves them alone the range is page 1 to 1. They
    // are read before the frame ends.
    Variables::Frame pages(context.variables(), {{u"lnbegpageno", 1}, {u"lnendpageno", 1}});
    context.procedures().call(u"getpageno");
    const Variables& variables = context.variables();
    return PageRange{variables.get(u"lnbegpageno").integer(), variables.get(u"lnendpageno").integer()};
}

void writePlainText(Context& context, const Report& report) {
    // Only the bare name is kept for the two messages; the full path is resolved for the write.
    // The caller has built the Report by then, so a missing layout is reported before any message
    // appears.
    const QString name = tempfile(context, u"F"_s) + u".txt"_s;
    msgbox(context, Text(u"C檔案名稱:%1", u"CFilename:%1").arg(name));
    replaceFile(context.paths().resolve(name), toPlainText(report.pages()));
    msgbox(context, Text(u"S檔案名稱:%1  轉檔完成", u"SFilename:%1  Conversion to complete").arg(name));
}

// Tries three ways in turn: run the export program if it exists, else offer the raw data, else
// offer to make the program from a template. The last only copies files; the new program runs at
// the next export.
void exportData(Context& context, const QString& programName) {
    const QString program = programName.trimmed();
    if (context.programs().find(program)) {
        context.programs().run(program);
        return;
    }
    const QString file = ProgramRunner::pathOf(program);
    if (msgbox(context, Text(u"Y匯出格式檔未製作,檔名:%1  !以原始資料匯出EXCEL",
                             u"YExport format file is not produced,filename:%1  !Export raw excel data")
                            .arg(file)) == Button::yes) {
        const QString csv = context.paths().resolve(tempfile(context, u"F"_s) + u".csv"_s);
        exportCsv(selectedTable(context), csv);
        context.procedures().call(u"excelopen", {csv, 1});
        return;
    }
    if (msgbox(context,
               Text(u"Y自動產生匯出格式檔:%1", u"YAutomatically generate the export format file:%1").arg(file)) !=
        Button::yes)
        return;
    const QDir programs(context.paths().resolve(u"prg"_s));
    const QFileInfoList templates =
        programs.entryInfoList({u"stdrptexport.*"_s}, QDir::Files | QDir::CaseSensitive | QDir::NoDotAndDotDot);
    // Without this check the loop would copy nothing and the message after it would still announce
    // success.
    if (templates.isEmpty())
        throw FileError(ProgramRunner::pathOf(u"stdrptexport"_s), {u"範本不存在", u"the template does not exist"});
    for (const QFileInfo& source : templates)
        copyFile(source.filePath(), programs.filePath(program + u'.' + source.suffix()));
    msgbox(context, Text(u"S自生匯出格式檔:prg\\%1.* 已完成,修改格式請至調整功能修改",
                         u"SAutomatically generate the export format file:prg\\%1.* Completed, modify the format to "
                         u"adjust the function to modify")
                        .arg(program));
}

// A missing argument or one that is not text gives the fallback, but an empty text counts as given
// and is returned as it is.
QString option(const Values& arguments, size_t i, const QString& fallback) {
    return i < arguments.size() && arguments[i].isText() ? arguments[i].text() : fallback;
}

// " YES " counts as yes; "y" or "1" does not.
bool isYes(const QString& option) {
    return option.trimmed().compare(u"yes", Qt::CaseInsensitive) == 0;
}

}  // namespace

// Members are initialized in the order the class declares them: the trimmed name must exist before
// the layout is read by it, and a missing layout is reported before a missing table. The context
// and the table are held by reference, so both must outlive the Report.
Report::Report(Context& context, const QString& layoutName)
    : context_(context),
      name_(layoutName.trimmed()),
      layout_(readLayout(context.environment(), name_)),
      table_(selectedTable(context)) {
    checkExpressions(layout_);
}

Pages Report::pages() const {
    table_.top();
    Pages pages = LayoutEngine(layout_, context_.workspace(), context_.paths()).pages(table_);
    // Leaves the table at its first record for whatever uses it next. If the engine throws, this
    // step is skipped.
    table_.top();
    return pages;
}

int Report::countPages() const {
    table_.top();
    // Takes just the number from the run and gathers no Pages, so counting a long report does not
    // hold all of it in memory.
    const int total = LayoutEngine(layout_, context_.workspace(), context_.paths()).run(table_, {});
    table_.top();
    return total;
}

namespace {

void printOn(QPrinter& printer, const Pages& pages, const QString& title) {
    printer.setDocName(title);
    // Positions are then measured from the corner of the paper instead of the printable area. Like
    // the document name, this is set before the output starts on the printer.
    printer.setFullPage(true);
    PagedOutput output(printer, printer.printerName());
    for (const Page& page : pages) output.add(page);
    output.finish();
}

}  // namespace

void printPages(Context& context, const Pages& pages, const std::optional<PageRange>& range, const QString& title) {
    const Pages chosen = pagesIn(pages, range);
    // Nothing chosen prints nothing and gives no message, unlike the preview's exports, which
    // refuse such a range.
    if (chosen.empty()) return;
    // The PDF takes over only when the system has no default printer and _xPrinter is blank as
    // well; a name in either leads to the printer.
    if (QPrinterInfo::defaultPrinterName().isEmpty() && context.get(_xPrinter).trimmed().isEmpty()) {
        const QString path = context.paths().resolve(tempfile(context, u"F"_s) + u".pdf"_s);
        replaceFile(path, toPdf(chosen, title));
        context.messages().showStatus(
            context.tr(Text(u"沒有印表機,報表已存為 %1", u"No printer: the report is kept as %1"))
                .arg(QDir::toNativeSeparators(path)));
        showMadePdf(context, path);
        return;
    }
    QPrinter printer(QPrinter::HighResolution);
    useCurrentPrinter(context, printer);
    printOn(printer, chosen, title);
}

void writePdf(const Pages& pages, const QString& path, const QString& userPassword, const QString& ownerPassword) {
    // The document's title is the file name without its last extension: "march.v2.pdf" gives
    // "march.v2".
    QByteArray pdf = toPdf(pages, QFileInfo(path).completeBaseName());
    // One password is enough for protection. Both are trimmed, so one made only of spaces counts
    // as none. The bytes are complete before replaceFile, so an error up to there leaves an
    // existing file untouched.
    if (!userPassword.trimmed().isEmpty() || !ownerPassword.trimmed().isEmpty())
        pdf = protectedPdf(pdf, userPassword.trimmed(), ownerPassword.trimmed());
    replaceFile(path, pdf);
}

void xReport(Context& context, int mode, const QString& layout, int type) {
    // Other modes return before the layout is read, so they do nothing and raise no error.
    if (mode < 1 || mode > 3) return;
    if (mode == 3) {
        // Type 0 asks the setting, and a setting of 0 falls back to 3, plain text. Types other
        // than 1 and 3 write nothing.
        if (type == 0) type = context.markNumber(marks::reportOutputKind);
        if (type == 0) type = 3;
        if (type == 1) context.procedures().call(u"eprint");
        if (type == 3) writePlainText(context, Report(context, layout));
        return;
    }
    const Report report(context, layout);
    if (mode == 2) {
        // Passes on the name, not the pages: the preview runs the report itself over the table
        // still selected. false leaves out its export buttons.
        context.openForm(u"qmpreview", {report.name(), false});
        return;
    }
    // The range is asked before the pages are made, so the question does not wait for the run.
    const std::optional<PageRange> range = context.markIs(marks::askPageRange, u'1') ? askPages(context) : std::nullopt;
    printPages(context, report.pages(), range, report.name());
}

void xReport2(Context& context, int mode, const QString& layout, int first, int last, const QString& exportProgram) {
    // Handled before the range check below, which would turn 6 away; the data export needs no
    // layout.
    if (mode == 6) {
        exportData(context, exportProgram);
        return;
    }
    if (mode < 1 || mode > 3) return;
    const Report report(context, layout);
    // Comes before either output, so the caller's nTotpage is already set when the pages are made.
    // A report counted by a run is therefore run at least twice.
    countPages(context, report);
    if (mode == 1) {
        // 2 and 5 give pages 2 to 5, while 0 and 5 give the whole report.
        const std::optional<PageRange> range =
            first == 0 || last == 0 ? std::nullopt : std::optional(PageRange{first, last});
        printPages(context, report.pages(), range, report.name());
    } else {
        context.openForm(u"qmpreview", {report.name(), mode == 3});
    }
}

namespace {

/// Blank and "BZ" stand for the PDF printer.
bool isPdfPrinter(const QString& name) {
    return name.isEmpty() || name == u"BZ" || sameName(name, u"Bullzip PDF Printer");
}

// Turns an unknown printer into an error here, before a QPrinter is given a name it cannot use.
QString queueNamed(const QString& name) {
    const std::optional<QString> queue = findQueue(name);
    if (!queue) throw PrinterError(name, {u"找不到這台印表機", u"the printer cannot be found"});
    return *queue;
}

}  // namespace

void bz_rpt2pdf(Context& context, const Values& arguments) {
    QString file = option(arguments, 2, {}).trimmed();
    const QString saveAs = option(arguments, 6, u"never"_s).trimmed().toLower();
    // "always" asks for a file name every time, "nofile" only when none was given, and other
    // values never ask. Cancelling ends the call without an error.
    if (saveAs == u"always" || (saveAs == u"nofile" && file.isEmpty())) {
        file = QFileDialog::getSaveFileName(nullptr, context.tr({u"另存 PDF", u"Save the PDF as"}), file,
                                            u"PDF (*.pdf *.PDF)"_s);
        if (file.isEmpty()) return;
    }
    if (file.isEmpty()) throw Error({u"PDF 檔名空白", u"The PDF file has no name"});
    const QString path = context.paths().resolve(file);
    // Restores the caller's selected table on each way out from here, including a throw.
    const KeptSelection selection(context.workspace());
    const Report report(context, option(arguments, 1, {}));
    const QString printerName = option(arguments, 0, {}).trimmed();
    if (!isPdfPrinter(printerName)) {
        // The file and its options are the PDF printer's; any other printer simply prints the report.
        QPrinter printer(QPrinter::HighResolution);
        printer.setPrinterName(queueNamed(printerName));
        printOn(printer, report.pages(), report.name());
        return;
    }
    // Asked before the report runs, so a refusal costs nothing. Unless this option is yes, an
    // existing file is replaced without a question.
    if (isYes(option(arguments, 5, u"no"_s)) && QFileInfo::exists(path) &&
        msgbox(context, Text(u"Y檔案已存在,是否覆蓋:%1", u"YThe file exists. Replace it:%1").arg(file)) != Button::yes)
        return;
    if (isYes(option(arguments, 9, u"no"_s)))
        msgbox(context, Text(u"CPDF轉檔中,請稍待:%1", u"CWriting the PDF, please wait:%1").arg(file));
    writePdf(report.pages(), path, option(arguments, 3, {}), option(arguments, 4, {}));
    if (isYes(option(arguments, 10, u"no"_s)))
        msgbox(context, Text(u"SPDF轉檔完成:%1", u"SThe PDF is written:%1").arg(file));
    // Comes last, since the file must be complete before another program opens it.
    if (isYes(option(arguments, 8, u"no"_s))) desktop::openDocument(path);
}

void addReportRunner(Context& context) {
    // The plus turns the lambda into a plain function pointer. A type left out arrives as 0, which
    // lets the setting decide.
    context.addProcedure(
        u"xReport", +[](Context& c, int mode, const QString& layout, std::optional<int> type) {
            xReport(c, mode, layout, type.value_or(0));
        });
    context.addProcedure(
        u"xReport2", +[](Context& c, int mode, const QString& layout, std::optional<int> first, std::optional<int> last,
                         const std::optional<QString>& program) {
            // Page numbers left out become 0, which means the whole report.
            xReport2(c, mode, layout, first.value_or(0), last.value_or(0), program.value_or(QString()));
        });
    // Takes the raw arguments, because option() supplies the defaults by position. The context is
    // captured by reference, so it must live as long as the procedure can be called.
    context.procedures().add(u"bz_rpt2pdf", [&context](const Values& arguments) {
        bz_rpt2pdf(context, arguments);
        return Value();
    });
    // For the export programs: the selected table as comma-separated text in the temporary folder.
    context.addProcedure(
        u"copycsv", +[](Context& c) {
            QString csv = c.paths().resolve(tempfile(c, u"F"_s) + u".csv"_s);
            exportCsv(selectedTable(c), csv);
            // The caller receives the full path and has charge of the file; it is not removed
            // here.
            return csv;
        });
}

}  // namespace qm
