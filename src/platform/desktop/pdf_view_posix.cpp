#include "platform/desktop/pdf_view.h"

#include <QPdfDocument>
#include <QPdfView>
#include <QVBoxLayout>

namespace qm::desktop {

struct PdfView::Pages {
    explicit Pages(QWidget* parent) : document(parent), view(new QPdfView(parent)) {}

    QPdfDocument document;
    QPdfView* view;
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
    return pages_->document.load(path) == QPdfDocument::Error::None;
}

void PdfView::close() {
    pages_->document.close();
}

int PdfView::pageCount() const {
    return pages_->document.pageCount();
}

}  // namespace qm::desktop
