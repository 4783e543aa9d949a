#include "framework/pdf_pages.h"

#include <QFileInfo>
#include <QPageSize>
#include <QPainter>
#include <QPdfView>
#include <QPrinter>
#include <QScrollBar>

#include <algorithm>

#include "framework/look.h"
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
      document_(this),
      view_(new QPdfView(this)),
      note_(new slabel(form, u"note", {})) {
    setObjectName(name.toString());
    view_->setDocument(&document_);
    view_->setPageMode(QPdfView::PageMode::MultiPage);
    view_->setZoomMode(QPdfView::ZoomMode::FitToWidth);
    note_->setAlignment(Qt::AlignCenter);
    note_->setWordWrap(true);
    addWidget(view_);
    addWidget(note_);
}

void PdfPages::load(const QString& path) {
    document_.close();
    const bool exists = QFileInfo(path).isFile();
    if (exists && document_.load(path) == QPdfDocument::Error::None) {
        setCurrentWidget(view_);
        return fitZoom();
    }
    note_->setText(form_.context().tr((exists ? unreadable : missing_).arg(path)));
    setCurrentWidget(note_);
}

void PdfPages::setLargestZoom(qreal factor) {
    largestZoom_ = factor;
    view_->setPageSpacing(largestZoom_ > 0 ? gap : view_->pageSpacing());
    fitZoom();
}

void PdfPages::resizeEvent(QResizeEvent* event) {
    QStackedWidget::resizeEvent(event);
    fitZoom();
}

void PdfPages::fitZoom() {
    if (largestZoom_ <= 0 || document_.pageCount() == 0) return view_->setZoomMode(QPdfView::ZoomMode::FitToWidth);
    // As the view measures a page: in points, at the screen's resolution.
    const qreal pageWidth = document_.pagePointSize(0).width() * logicalDpiX() / 72.0;
    // The view's own width may not have followed this one yet.
    const QMargins margins = view_->documentMargins();
    const qreal room = width() - 2 * view_->frameWidth() - view_->verticalScrollBar()->sizeHint().width() -
                       margins.left() - margins.right();
    view_->setZoomMode(QPdfView::ZoomMode::Custom);
    view_->setZoomFactor(std::min(room / std::max(pageWidth, 1.0), largestZoom_));
}

int PdfPages::pageCount() const {
    return currentWidget() == view_ ? document_.pageCount() : 0;
}

void printPdf(QPdfDocument& document, QPrinter& printer) {
    const int count = document.pageCount();
    const bool ranged = printer.printRange() == QPrinter::PageRange && printer.fromPage() > 0;
    const int first = ranged ? printer.fromPage() - 1 : 0;
    const int last = ranged ? std::min(printer.toPage(), count) - 1 : count - 1;
    // A driver makes the copies itself; a PDF printer gets each copy as pages of its own.
    const int copies = printer.supportsMultipleCopies() ? 1 : std::max(printer.copyCount(), 1);
    printer.setFullPage(true);
    QPainter painter;
    for (int copy = 0; copy < copies; ++copy) {
        for (int page = first; page <= last; ++page) {
            printer.setPageSize(QPageSize(document.pagePointSize(page), QPageSize::Point));
            printer.setPageMargins({});
            const bool started = painter.isActive() ? printer.newPage() : painter.begin(&printer);
            if (!started) throw PrinterError(printer.printerName(), {u"無法列印", u"it takes no pages"});
            const QRect paper = painter.viewport();
            const double dpi = std::min(printer.resolution(), finestDpi);
            const QSizeF inches = document.pagePointSize(page) / 72;
            const QImage dots = document.render(page, {qRound(inches.width() * dpi), qRound(inches.height() * dpi)});
            painter.drawImage(paper, dots);
        }
    }
    if (painter.isActive()) painter.end();
}

}  // namespace qm
