/*
 * Shows a PDF file in a stack of two widgets, the page view and a note, and prints such a
 * document. load() decides which of the two is in front, and pageCount() relies on that choice.
 * printPdf() is independent of the stack: it renders each page to an image and paints it over the
 * whole sheet.
 */
#include "framework/pdf_pages.h"

#include <QFileInfo>
#include <QPageSize>
#include <QPainter>
#include <QPrinter>

#include <algorithm>

#include "framework/screen_base.h"
#include "framework/simple_controls.h"
#include "platform/printers/port.h"

namespace qm {
namespace {

const Text unreadable{u"這個檔案無法顯示\n%1", u"This file cannot be shown\n%1"};

/// Pages are drawn at the printer's resolution, but no finer: a label's dots are coarser still.
constexpr int finestDpi = 600;

}  // namespace

PdfPages::PdfPages(stdforms& form, QStringView name, const Text& missing)
    : QStackedWidget(&form),
      form_(form),
      missing_(missing),
      view_(new desktop::PdfView(this)),
      note_(new slabel(form, u"note", {})) {
    setObjectName(name.toString());
    note_->setAlignment(Qt::AlignCenter);
    note_->setWordWrap(true);
    addWidget(view_);
    addWidget(note_);
}

void PdfPages::load(const QString& path) {
    // The former document is closed first, whether or not the new path can be shown.
    view_->close();
    const bool exists = QFileInfo(path).isFile();
    if (exists && view_->load(path)) return setCurrentWidget(view_);
    note_->setText(form_.context().tr((exists ? unreadable : missing_).arg(path)));
    setCurrentWidget(note_);
}

void PdfPages::setLargestZoom(qreal factor) {
    view_->setLargestZoom(factor);
}

int PdfPages::pageCount() const {
    // After a failed load the note is in front, so the count is 0 whatever the view would answer.
    return currentWidget() == view_ ? view_->pageCount() : 0;
}

void printPdf(const desktop::PdfView& document, QPrinter& printer) {
    const int count = document.pageCount();
    // Printer pages count from 1 and a `fromPage` of 0 means that none is set. Pages 2 to 9 of a
    // document of five give the indices 1 to 4; a range that starts behind the end prints nothing.
    const bool ranged = printer.printRange() == QPrinter::PageRange && printer.fromPage() > 0;
    const int first = ranged ? printer.fromPage() - 1 : 0;
    const int last = ranged ? std::min(printer.toPage(), count) - 1 : count - 1;
    // A driver makes the copies itself; a PDF printer gets each copy as pages of its own.
    const int copies = printer.supportsMultipleCopies() ? 1 : std::max(printer.copyCount(), 1);
    printer.setFullPage(true);
    QPainter painter;
    for (int copy = 0; copy < copies; ++copy) {
        for (int page = first; page <= last; ++page) {
            // Size and margins apply to the page begun next, so they are set before begin() or
            // newPage().
            printer.setPageSize(QPageSize(document.pagePointSize(page), QPageSize::Point));
            printer.setPageMargins({});
            const bool started = painter.isActive() ? printer.newPage() : painter.begin(&printer);
            if (!started) throw PrinterError(printer.printerName(), {u"無法列印", u"it takes no pages"});
            const QRect paper = painter.viewport();
            const double dpi = std::min(printer.resolution(), finestDpi);
            // A PDF point is 1/72 inch. A page 144 points wide is 2 inches, which on a printer of
            // 1200 dpi is rendered at 600, so 1200 dots wide, and stretched to the paper by
            // drawImage().
            const QSizeF inches = document.pagePointSize(page) / 72;
            const QImage dots = document.render(page, {qRound(inches.width() * dpi), qRound(inches.height() * dpi)});
            painter.drawImage(paper, dots);
        }
    }
    // The painter was never begun if the range held no page.
    if (painter.isActive()) painter.end();
}

}  // namespace qm
