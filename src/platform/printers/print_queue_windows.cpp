/*
 * Finds a printer by name among those Windows knows and prints a file on it. `findQueue` compares
 * names loosely but gives back the printer's exact name, which the other calls need.
 * `submitToQueue` then takes one of two ways: raw bytes go through the spooler past the driver,
 * while a PDF is rendered page by page and painted through it. Spooler and painter failures end in
 * `failJob`, unreadable files in a FileError.
 */
#include <poppler-qt6.h>
#include <windows.h>
// Those that need its types:
#include <winspool.h>

#include <QFile>
#include <QPageSize>
#include <QPainter>
#include <QPrinter>
#include <QScopeGuard>

#include <vector>

#include "platform/printers/port.h"
#include "platform/printers/print_queue.h"

namespace qm {
namespace {

/// A paused printer keeps its jobs, where labels would wait unnoticed.
bool isPaused(const QString& name) {
    HANDLE printer = nullptr;
    std::wstring wide = name.toStdWString();
    if (!OpenPrinterW(wide.data(), &printer, nullptr)) return false;  // the job says why
    const auto close = qScopeGuard([&] { ClosePrinter(printer); });
    // The first call has no buffer and fails on purpose: it only tells how many bytes the second
    // needs. The strings of the structure lie in the same buffer, so it must outlive
    // `information`.
    DWORD needed = 0;
    GetPrinterW(printer, 2, nullptr, 0, &needed);
    std::vector<BYTE> buffer(needed);
    if (needed == 0 || !GetPrinterW(printer, 2, buffer.data(), needed, &needed)) return false;
    const auto* information = reinterpret_cast<const PRINTER_INFO_2W*>(buffer.data());
    return (information->Status & (PRINTER_STATUS_PAUSED | PRINTER_STATUS_PENDING_DELETION)) != 0;
}

QStringList printerNames() {
    // Printers installed on this machine and the user's connections to shared ones.
    constexpr DWORD which = PRINTER_ENUM_LOCAL | PRINTER_ENUM_CONNECTIONS;
    DWORD needed = 0;
    DWORD count = 0;
    EnumPrintersW(which, nullptr, 4, nullptr, 0, &needed, &count);
    std::vector<BYTE> buffer(needed);
    // With no printers the first call needs 0 bytes, so the list is empty, as it is when the
    // second call fails.
    if (needed == 0 || !EnumPrintersW(which, nullptr, 4, buffer.data(), needed, &needed, &count)) return {};
    QStringList names;
    const auto* printers = reinterpret_cast<const PRINTER_INFO_4W*>(buffer.data());
    for (DWORD i = 0; i < count; ++i) names << QString::fromWCharArray(printers[i].pPrinterName);
    return names;
}

std::optional<QString> defaultPrinter() {
    DWORD size = 0;
    // Asks for the length in characters, the closing null included; it stays 0 when no default is
    // set.
    GetDefaultPrinterW(nullptr, &size);
    if (size == 0) return std::nullopt;
    std::vector<wchar_t> name(size);
    if (!GetDefaultPrinterW(name.data(), &size)) return std::nullopt;
    return QString::fromWCharArray(name.data());
}

// The error code is read while the exception is being built, before unwinding runs the guards,
// whose ClosePrinter could replace it.
[[noreturn]] void failJob(const QString& queue) {
    throw PrinterError(
        queue,
        Text(u"無法送出列印工作 (%1)", u"the job was not accepted (%1)").arg(qt_error_string(int(GetLastError()))));
}

/// The bytes go to the printer as they are, in the spooler's data type "RAW".
void submitRaw(const QString& queue, const QString& file) {
    QFile source(file);
    if (!source.open(QIODevice::ReadOnly)) throw FileError(file, source.errorString());
    HANDLE printer = nullptr;
    std::wstring name = queue.toStdWString();
    if (!OpenPrinterW(name.data(), &printer, nullptr)) failJob(queue);
    const auto close = qScopeGuard([&] { ClosePrinter(printer); });
    std::wstring title = L"Labels";
    std::wstring type = L"RAW";
    DOC_INFO_1W document{title.data(), nullptr, type.data()};
    if (StartDocPrinterW(printer, 1, reinterpret_cast<BYTE*>(&document)) == 0) failJob(queue);
    // From here on a failure is only noted in `isWhole`, so that the page and the document that
    // were begun are also ended.
    bool isWhole = StartPagePrinter(printer);
    while (isWhole && !source.atEnd()) {
        // A file of 150 KB goes in chunks of 64, 64 and 22 KB. An empty chunk before the end means
        // a read error; it stops the loop, which would otherwise run forever.
        const QByteArray chunk = source.read(64 * 1024);
        DWORD written = 0;
        isWhole = !chunk.isEmpty() &&
                  WritePrinter(printer, const_cast<char*>(chunk.constData()), DWORD(chunk.size()), &written) &&
                  written == DWORD(chunk.size());
    }
    // EndPagePrinter stands first because `&&` would skip it after a failed write.
    isWhole = EndPagePrinter(printer) && isWhole;
    if (!EndDocPrinter(printer) || !isWhole) failJob(queue);
}

/// Windows prints no PDF of itself: each page is drawn through the printer's driver, unscaled, on paper of its size.
void submitPdf(const QString& queue, const QString& file, Size paper) {
    const std::unique_ptr<Poppler::Document> document = Poppler::Document::load(file);
    if (!document || document->isLocked()) throw FileError(file, {u"無法讀取 PDF", u"the PDF cannot be read"});
    document->setRenderHint(Poppler::Document::Antialiasing, false);
    QPrinter printer(QPrinter::HighResolution);
    printer.setPrinterName(queue);
    if (!printer.isValid()) failJob(queue);
    // Puts the painter's origin at the corner of the paper instead of the printable area, so the
    // page image can be drawn at 0,0.
    printer.setFullPage(true);
    printer.setPageSize(QPageSize(QSizeF(paper.width.toMillimetres(), paper.height.toMillimetres()),
                                  QPageSize::Millimeter, {}, QPageSize::ExactMatch));
    printer.setPageMargins({}, QPageLayout::Millimeter);
    printer.setDocName(u"Labels"_s);
    QPainter painter;
    if (!painter.begin(&printer)) failJob(queue);
    for (int number = 0; number < document->numPages(); ++number) {
        // Beginning the painter has already opened the first page; a new one before it would feed
        // a blank label.
        if (number > 0 && !printer.newPage()) failJob(queue);
        const std::unique_ptr<Poppler::Page> page = document->page(number);
        // Rendered at the printer's own resolution, one pixel of the image is one dot of the
        // device: at 203 dpi a page 4 inches wide becomes 812 pixels, drawn 1:1.
        const QImage image = page->renderToImage(printer.resolution(), printer.resolution());
        painter.drawImage(QRect(QPoint(), image.size()), image);
    }
    if (!painter.end()) failJob(queue);
}

}  // namespace

std::optional<QString> findQueue(const QString& name) {
    std::optional<QString> found;
    if (name.isEmpty()) {
        found = defaultPrinter();
    } else {
        QString wanted = name;
        wanted.replace(u' ', u'_');
        // "Label Printer" finds "label_printer". If several names agree, the last one listed is
        // taken.
        for (const QString& printer : printerNames())
            if (QString(printer).replace(u' ', u'_').compare(wanted, Qt::CaseInsensitive) == 0) found = printer;
    }
    if (found && isPaused(*found))
        throw PrinterError(*found, {u"已暫停或不接受列印工作", u"it is paused or does not accept jobs"});
    return found;
}

void submitToQueue(const QString& queue, const QString& file, std::optional<Size> paper) {
    if (paper)
        submitPdf(queue, file, *paper);
    else
        submitRaw(queue, file);
}

}  // namespace qm
