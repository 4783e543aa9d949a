/*
 * Gathers labels in a temporary spool file and hands it to its port when the job is complete. A
 * PrintJob rasterises each page, then either adds the dots to a PDF, for a driver or a PDF port,
 * or writes printer commands; send() finishes the file and delivers it. The Spooler keeps the jobs
 * in the order they were begun and opens another when the printer's name or setup changes.
 * allOrNothing holds them back until its work succeeds and drops them when it throws.
 */
#include "platform/printers/print_job.h"

#include <QPdfWriter>
#include <QScopeGuard>

#include <algorithm>
#include <exception>
#include <utility>

#include "platform/pages/paged_output.h"

namespace qm {
namespace {

// Runs before the page is rasterised, so an absurd size does not cost a huge bitmap. Sides of
// exactly 1 mm and 1000 mm pass.
void checkPrintable(Size size, int copies) {
    constexpr Length longest = 1000_mm;
    if (std::min(size.width, size.height) < 1_mm || std::max(size.width, size.height) > longest)
        throw ValueError({u"標籤尺寸不正確", u"The size of the label is not valid"});
    if (copies < 1 || copies > mostCopies)
        throw ValueError(
            Text(u"列印數量必須在 1 至 %1 之間", u"The number of copies must be from 1 to %1").arg(mostCopies));
}

}  // namespace

struct PrintJob::Pdf {
    explicit Pdf(QFile& file) : writer(&file), output(writer, file.fileName()) {}

    // Declared before `output`, which is built on it and must be destroyed first.
    QPdfWriter writer;
    PagedOutput output;
};

PrintJob::PrintJob(Port port, PrinterSetup setup) : port_(std::move(port)), setup_(setup), rasteriser_(setup.dpi) {
    const bool byDriver = setup_.language == PrinterLanguage::driver;
    if (byDriver && port_.kind == Port::Kind::device)
        throw PrinterError(port_.name, {u"此機種須透過驅動程式列印, 請改填印表機的安裝名稱",
                                        u"this kind prints through its driver; give the name of its print queue"});
    if (setup_.dpi < 100 || setup_.dpi > 1200)
        throw ValueError(Text(u"印表機解析度 %1 不正確", u"%1 dpi is no printer's resolution").arg(setup_.dpi));
    if (!spool_.open()) throw FileError(spool_.fileTemplate(), spool_.errorString());
    if (byDriver || port_.isPdf()) pdf_ = std::make_unique<Pdf>(spool_);
}

// Defaulted here, where Pdf is complete and can be deleted.
PrintJob::~PrintJob() = default;

void PrintJob::add(const Page& page, int copies) {
    add(page, copies, [&](const Bitmap& dots) { return commandsFor(dots, page.size, copies); });
}

void PrintJob::add(const Page& page, int copies, const std::function<QByteArray(const Bitmap&)>& commands) {
    checkPrintable(page.size, copies);
    const Bitmap dots = rasteriser_.rasterise(page);
    // For a PDF, `commands` is not called at all; the page's dots are what counts.
    if (!pdf_) return write(commands(dots));
    // A driver, too, gets the printer's own dots: no grey edge for it to dither, and what is shown is what prints.
    pdf_->output.add(dots, page.size, copies);
    // The first page's size stands for the whole PDF and becomes the paper that send() passes on.
    if (!stock_) stock_ = onRoll(page.size);
}

void PrintJob::write(QByteArrayView commands) {
    // Commands have no place in a PDF. They are dropped but remembered, so that send() can refuse
    // a job that held nothing else.
    if (pdf_)
        commandsLeftOut_ = true;
    else if (spool_.write(commands.data(), commands.size()) != commands.size())
        throw FileError(spool_.fileName(), spool_.errorString());
}

std::optional<QString> PrintJob::send() {
    if (pdf_ && !stock_ && commandsLeftOut_)
        throw PrinterError(port_.name, {u"印表機指令無法輸出為 PDF", u"printer commands cannot be put into a PDF"});
    // Has to come before the checks below, as finishing may still write to the spool.
    if (pdf_) pdf_->output.finish();
    // The PDF writer does not tell of a full disk, but its file remembers it.
    if (spool_.error() != QFile::NoError || !spool_.flush()) throw FileError(spool_.fileName(), spool_.errorString());
    // Nothing was spooled, so the port is not touched and there is no target to name.
    if (spool_.size() == 0) return std::nullopt;
    return deliver(port_, spool_.fileName(), pdf_ ? stock_ : std::nullopt);
}

Size PrintJob::onRoll(Size page) const {
    return upright(page, setup_.sideways ? Rotation::quarter : Rotation::none);
}

QByteArray PrintJob::commandsFor(const Bitmap& dots, Size page, int copies) {
    const Bitmap turned = dots.rotated(setup_.sideways ? Rotation::quarter : Rotation::none);
    const Size size = onRoll(page);
    // The exchange compares and remembers in one step. Labels of 50 x 30, 50 x 30 and 40 x 30 mm
    // get stock commands before the first, when stock_ is still empty, and before the third.
    const bool newStock = std::exchange(stock_, size) != size;
    const auto stock = [&](auto commands) { return newStock ? commands(size, setup_) : QByteArray(); };
    if (setup_.language == PrinterLanguage::ppla) return stock(ppla::stock) + ppla::label(turned, copies, setup_);
    if (setup_.language == PrinterLanguage::ezpl) return stock(ezpl::stock) + ezpl::label(turned, copies);
    // TSPL is what remains: with the driver's setup pdf_ is set, and add() asks for no commands.
    return stock(tspl::stock) + tspl::label(turned, copies);
}

PrintJob& Spooler::jobFor(const QString& printerName, const PrinterSetup& setup) {
    // Looks at the last job alone, to keep the printing order: printers A, B, A make three jobs.
    if (jobs_.empty() || lastName_ != printerName || jobs_.back().setup() != setup) {
        const Port port = findPort(printerName, paths_);
        const bool replaces = port.kind == Port::Kind::file || port.kind == Port::Kind::pdf;
        // Delivery replaces such a file, so a second job would wipe out the first. Queues and
        // devices may get several.
        if (replaces && std::ranges::count(jobs_, port, &PrintJob::port) > 0)
            throw PrinterError(printerName, {u"同一個檔案只能存放一種設定的列印工作",
                                             u"a file holds one job, with one printer setup"});
        jobs_.emplace_back(port, setup);
        // Set last: if the port or the job fails, the name still belongs to the job at the back.
        lastName_ = printerName;
    }
    return jobs_.back();
}

void Spooler::release() {
    if (holds_ > 0) return;
    std::exception_ptr unshown;  // a PDF that cannot be shown keeps no later job from its printer
    // Emptied before sending, so after a failed send neither that job nor the later ones are tried
    // again by the next release.
    for (PrintJob& job : std::exchange(jobs_, {})) {
        const auto target = job.send();
        if (!target || job.port().kind != Port::Kind::shownPdf) continue;
        try {
            show_(*target);
        } catch (const Error&) {
            if (!unshown) unshown = std::current_exception();
        }
    }
    if (unshown) std::rethrow_exception(unshown);
}

void Spooler::allOrNothing(const std::function<void()>& work) {
    if (holds_ == 0) jobs_.clear();  // what a typed command began and never closed
    try {
        ++holds_;
        // Lets go at the end of the try block, before release(), which does nothing while holds_
        // is above 0. In nested calls the inner release() returns at once, and the outermost one
        // sends.
        const auto letGo = qScopeGuard([this] { --holds_; });
        work();
    } catch (...) {
        // Drops all the waiting jobs, those of an enclosing call included.
        jobs_.clear();
        throw;
    }
    release();
}

}  // namespace qm
