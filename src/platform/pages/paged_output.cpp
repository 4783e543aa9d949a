/*
 * Sends pages to a paged device through a single painter, which opens with the first page and
 * stays open until finish(). Both ways of adding a page go through beginPage first, then draw in
 * the device's own resolution. Call finish() after the last page, since that is where a failure to
 * end the output is reported.
 */
#include "platform/pages/paged_output.h"

#include <QBitmap>
#include <QBuffer>
#include <QPdfWriter>

#include "platform/values/error.h"

namespace qm {

PagedOutput::PagedOutput(QPagedPaintDevice& device, QString name, int barcodeDpi)
    : device_(device), name_(std::move(name)), pages_(barcodeDpi) {}

void PagedOutput::add(const Page& page) {
    beginPage(page.size);
    pages_.paint(painter_, page, device_.logicalDpiX());
}

void PagedOutput::add(const Bitmap& dots, Size size, int copies) {
    // Drawn without loss, the dots stay black and white; one bitmap for all copies is stored once.
    const QBitmap bitmap = QBitmap::fromImage(dots.toImage(), Qt::MonoOnly | Qt::ThresholdDither);
    for (int copy = 0; copy < copies; ++copy) {
        beginPage(size);
        // A QBitmap is drawn in the pen's colour where its bits are set and leaves the rest alone.
        painter_.setPen(Qt::black);
        painter_.setRenderHint(QPainter::LosslessImageRendering);
        painter_.drawPixmap(QRectF(toRectF({{}, {}, size.width, size.height}, device_.logicalDpiX())), bitmap,
                            QRectF(bitmap.rect()));
    }
}

void PagedOutput::beginPage(Size size) {
    const QSizeF millimetres(size.width.toMillimetres(), size.height.toMillimetres());
    const QPageSize paper(millimetres, QPageSize::Millimeter, {}, QPageSize::ExactMatch);
    // The layout must be set before the page starts, because it applies to the page begun next.
    device_.setPageLayout(QPageLayout(paper, QPageLayout::Portrait, {}));
    // Beginning the painter already opens the first page; newPage() there would add a blank one.
    if (!(painter_.isActive() ? device_.newPage() : painter_.begin(&device_))) fail();
}

void PagedOutput::finish() {
    // Without any page the painter was never begun, and there is nothing to end.
    if (painter_.isActive() && !painter_.end()) fail();
}

void PagedOutput::fail() const {
    throw FileError(name_, {u"無法輸出頁面", u"the pages cannot be written"});
}

QByteArray toPdf(const Pages& pages, const QString& title) {
    QBuffer bytes;
    bytes.open(QIODevice::WriteOnly);
    QPdfWriter writer(&bytes);
    writer.setTitle(title);
    PagedOutput output(writer, title);
    for (const Page& page : pages) output.add(page);
    // Ending the painter completes the PDF, so the bytes are read after it.
    output.finish();
    return bytes.data();
}

}  // namespace qm
