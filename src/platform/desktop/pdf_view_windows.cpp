/*
 * Draws each page with poppler into a label and stacks the labels in a scrolling column. A load, a
 * new zoom limit or a changed viewport width discards all the labels and draws them again; the
 * width last used is remembered, so that other resizes cost nothing. The document stays open
 * between drawings, for these redraws and for page sizes and images.
 */
#include "platform/desktop/pdf_view.h"

#include <poppler-qt6.h>

#include <QEvent>
#include <QLabel>
#include <QScrollArea>
#include <QScrollBar>
#include <QVBoxLayout>

#include <algorithm>

namespace qm::desktop {
namespace {

constexpr int pageGap = 6;

}  // namespace

/// Each page is drawn at the width of the view, again when that changes.
struct PdfView::Pages : public QObject {
    explicit Pages(PdfView& view) : area(new QScrollArea(&view)), column(new QWidget), layout(new QVBoxLayout(column)) {
        area->setWidgetResizable(true);
        area->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        // A scroll bar that came and went with the pages' height would change the width they are drawn at, and so
        // their height, without end.
        area->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
        // The scroll area takes ownership of the column, and with it of the layout and labels.
        area->setWidget(column);
        // The viewport is watched, not the area, because its width already leaves out the frame
        // and the scroll bar.
        area->viewport()->installEventFilter(this);
        layout->setSpacing(pageGap);
        layout->setContentsMargins(pageGap, pageGap, pageGap, pageGap);
        auto* outer = new QVBoxLayout(&view);
        outer->setContentsMargins({});
        outer->addWidget(area);
    }

    bool eventFilter(QObject* watched, QEvent* event) override {
        // A change of height alone keeps the pictures. The event is passed on in any case, so the
        // scroll area still gets it.
        if (event->type() == QEvent::Resize && document && area->viewport()->width() != drawnWidth) draw();
        return QObject::eventFilter(watched, event);
    }

    void clear() {
        // takeAt() hands over the item but does not delete its widget, so both are deleted here.
        // The stretch at the end has no widget, and deleting null does nothing.
        while (QLayoutItem* item = layout->takeAt(0)) {
            delete item->widget();
            delete item;
        }
        drawnWidth = 0;
    }

    // Needs a document; the callers see to that. The width is recorded after clear(), which sets
    // it to 0.
    void draw() {
        clear();
        drawnWidth = area->viewport()->width();
        const int width = drawnWidth - 2 * pageGap;
        // A viewport of 12 dots or less has no room between the margins, and no page is drawn.
        for (int number = 0; width > 0 && number < document->numPages(); ++number) {
            const std::unique_ptr<Poppler::Page> page = document->page(number);
            // The resolution that makes the page fill the width: 144 points across 600 dots give
            // 300 dots per inch. A limit of 2 on a screen of 96 lowers that to 192, and the label,
            // 384 dots wide, is centred.
            double dotsPerInch = 72.0 * width / page->pageSizeF().width();
            if (largestZoom > 0) dotsPerInch = std::min(dotsPerInch, largestZoom * area->logicalDpiX());
            auto* shown = new QLabel;
            shown->setPixmap(QPixmap::fromImage(page->renderToImage(dotsPerInch, dotsPerInch)));
            layout->addWidget(shown, 0, Qt::AlignHCenter);
        }
        // Takes up spare height, so that a short document stays at the top.
        layout->addStretch();
    }

    QScrollArea* area;
    QWidget* column;
    QVBoxLayout* layout;
    std::unique_ptr<Poppler::Document> document;
    int drawnWidth = 0;
    qreal largestZoom = 0;
};

PdfView::PdfView(QWidget* parent) : QWidget(parent), pages_(std::make_unique<Pages>(*this)) {}

PdfView::~PdfView() = default;

bool PdfView::load(const QString& path) {
    // The old document goes first, so a failed load leaves the view empty.
    close();
    std::unique_ptr<Poppler::Document> document = Poppler::Document::load(path);
    // A locked document still wants a password, and counts as unreadable.
    if (!document || document->isLocked()) return false;
    document->setRenderHint(Poppler::Document::Antialiasing);
    document->setRenderHint(Poppler::Document::TextAntialiasing);
    pages_->document = std::move(document);
    pages_->draw();
    return true;
}

void PdfView::close() {
    pages_->clear();
    pages_->document.reset();
}

int PdfView::pageCount() const {
    return pages_->document ? pages_->document->numPages() : 0;
}

void PdfView::setLargestZoom(qreal factor) {
    pages_->largestZoom = factor;
    if (pages_->document) pages_->draw();
}

QSizeF PdfView::pagePointSize(int page) const {
    // A page number out of range gives an empty size, and in render() a null image.
    if (!pages_->document || page < 0 || page >= pageCount()) return {};
    return pages_->document->page(page)->pageSizeF();
}

QImage PdfView::render(int page, QSize size) const {
    if (!pages_->document || page < 0 || page >= pageCount()) return {};
    const std::unique_ptr<Poppler::Page> drawn = pages_->document->page(page);
    const QSizeF points = drawn->pageSizeF();
    // Each direction has its own resolution, so the page is stretched to the size asked for: 144
    // by 72 points at 288 by 288 dots is drawn at 144 dots per inch across and 288 down.
    return drawn->renderToImage(72.0 * size.width() / points.width(), 72.0 * size.height() / points.height());
}

// The pages follow the width of the view through the scroll area's viewport.
void PdfView::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
}

}  // namespace qm::desktop
