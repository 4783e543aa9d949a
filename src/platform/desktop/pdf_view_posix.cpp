/*
 * Shows a document in a QPdfView that fills the widget, with a helper that holds the document, the
 * view and the zoom limit. Without a limit the view fits pages to its width by itself. With one,
 * the helper sets a fixed factor, which must be worked out again after each load, change of limit
 * and resize. Page sizes and images come straight from the same document.
 */
#include "platform/desktop/pdf_view.h"

#include <QPdfDocument>
#include <QPdfView>
#include <QScrollBar>
#include <QVBoxLayout>

#include <algorithm>

namespace qm::desktop {
namespace {

/// The room between labels, when they are not drawn as wide as the view.
constexpr int labelGap = 8;

}  // namespace

struct PdfView::Pages {
    explicit Pages(QWidget* parent) : document(parent), view(new QPdfView(parent)) {}

    // One factor, taken from the first page, serves the whole document. A page 144 points wide at
    // 96 dots per inch measures 192 dots: 960 dots of room would allow 5, so a limit of 2 wins,
    // while 96 dots of room give 0.5.
    void fitZoom(const QWidget& outer) {
        if (largestZoom <= 0 || document.pageCount() == 0) return view->setZoomMode(QPdfView::ZoomMode::FitToWidth);
        // As the view measures a page: in points, at the screen's resolution.
        const qreal pageWidth = document.pagePointSize(0).width() * outer.logicalDpiX() / 72.0;
        // The view's own width may not have followed the outer one yet.
        const QMargins margins = view->documentMargins();
        // The scroll bar's width is taken off whether it shows or not, so the factor does not
        // depend on it.
        const qreal room = outer.width() - 2 * view->frameWidth() - view->verticalScrollBar()->sizeHint().width() -
                           margins.left() - margins.right();
        view->setZoomMode(QPdfView::ZoomMode::Custom);
        // The lower bound of 1 avoids a division by zero for a page without width.
        view->setZoomFactor(std::min(room / std::max(pageWidth, 1.0), largestZoom));
    }

    QPdfDocument document;
    QPdfView* view;
    qreal largestZoom = 0;
};

PdfView::PdfView(QWidget* parent) : QWidget(parent), pages_(std::make_unique<Pages>(this)) {
    pages_->view->setDocument(&pages_->document);
    pages_->view->setPageMode(QPdfView::PageMode::MultiPage);
    pages_->view->setZoomMode(QPdfView::ZoomMode::FitToWidth);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins({});
    layout->addWidget(pages_->view);
}

PdfView::~PdfView() = default;

bool PdfView::load(const QString& path) {
    pages_->document.close();
    const bool loaded = pages_->document.load(path) == QPdfDocument::Error::None;
    // After a failed load there is no first page to measure, and the view goes back to fitting the
    // width.
    pages_->fitZoom(*this);
    return loaded;
}

void PdfView::close() {
    pages_->document.close();
}

int PdfView::pageCount() const {
    return pages_->document.pageCount();
}

void PdfView::setLargestZoom(qreal factor) {
    pages_->largestZoom = factor;
    if (factor > 0) pages_->view->setPageSpacing(labelGap);
    pages_->fitZoom(*this);
}

QSizeF PdfView::pagePointSize(int page) const {
    return pages_->document.pagePointSize(page);
}

QImage PdfView::render(int page, QSize size) const {
    return pages_->document.render(page, size);
}

void PdfView::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    pages_->fitZoom(*this);
}

}  // namespace qm::desktop
