/*
 * Draws a page's items with a QPainter, whatever the resolution of the device beneath. Each item
 * is painted between a save and a restore, on a scale where one unit is a point, and std::visit
 * picks the draw overload for its type. Barcodes switch to a finer unit, one dot at barcodeDpi_,
 * so that their bars keep whole-dot widths. The picture method runs the same path on a white
 * image.
 */
#include "platform/pages/page_painter.h"

#include <QPaintEngine>
#include <QPainter>
#include <QPainterPath>
#include <QScopeGuard>

#include "platform/pages/barcode.h"

namespace qm {
namespace {

/// Items are drawn in points.
constexpr double pointsInInch = 72;

QPointF toPointF(Point point) {
    return {point.x.toPoints(), point.y.toPoints()};
}

/// Moves the origin to the corner of `box` where the top left corner of its turned content lies.
void enter(QPainter& painter, const QRectF& box, Rotation rotation) {
    // After a clockwise quarter turn the content's x runs down the page and its y runs left, so
    // its origin belongs in the box's top right corner. The other turns follow in the same way.
    switch (rotation) {
        case Rotation::none: painter.translate(box.topLeft()); break;
        case Rotation::quarter: painter.translate(box.topRight()); break;
        case Rotation::half: painter.translate(box.bottomRight()); break;
        case Rotation::threeQuarters: painter.translate(box.bottomLeft()); break;
    }
    // The turn comes after the move, so that it goes round the new origin; the other way round,
    // the move itself would be turned. The enumerators' values are the degrees.
    painter.rotate(static_cast<int>(rotation));
}

}  // namespace

void PagePainter::paint(QPainter& painter, const Page& page, double dpi) {
    // This comes before the first item is drawn, so a barcode that it rejects leaves the painter
    // untouched.
    checkBarcodes(page, barcodeDpi_);
    for (const PageItem& item : page.items) paint(painter, item, dpi);
}

void PagePainter::paint(QPainter& painter, const PageItem& item, double dpi) {
    painter.save();
    // The guard also runs when a draw throws. Scale, origin, pen and hints set for one item would
    // otherwise carry over to the next.
    const auto restore = qScopeGuard([&] { painter.restore(); });
    painter.scale(dpi / pointsInInch, dpi / pointsInInch);
    std::visit([&, this](const auto& each) { this->draw(painter, each); }, item);
}

QImage PagePainter::picture(const Page& page, double dpi) {
    // The size is rounded to whole pixels: 100 mm at 203 dpi is 799.2, which gives 799.
    QImage image(toRectF({{}, {}, page.size.width, page.size.height}, dpi).size().toSize(), QImage::Format_RGB32);
    // An empty size, or one too large to allocate, gives a null image, on which no painter can
    // begin.
    if (image.isNull()) throw Error({u"頁面大小不正確", u"The size of the page is not valid"});
    image.fill(Qt::white);
    QPainter painter(&image);
    painter.setRenderHints(QPainter::Antialiasing | QPainter::TextAntialiasing | QPainter::SmoothPixmapTransform);
    paint(painter, page, dpi);
    painter.end();
    // An inch is 0.0254 m, so 300 dpi is stored as 11811 dots a metre.
    const int dotsInMetre = qRound(dpi / 0.0254);
    image.setDotsPerMeterX(dotsInMetre);
    image.setDotsPerMeterY(dotsInMetre);
    return image;
}

void PagePainter::draw(QPainter& painter, const TextItem& item) {
    const SetText text = typesetter_.set(item);
    if (text.lines.empty()) return;
    // Characters are drawn at the pixel size at which they were measured and then scaled to their
    // points, so drawn and measured widths agree.
    const double scale = text.font.points / Typesetter::referencePixels;
    QFont font = Typesetter::toolkitFont(text.font, Typesetter::referencePixels);
    font.setUnderline(text.font.underline);
    font.setStyleStrategy(QFont::StyleStrategy(font.styleStrategy() | QFont::NoSubpixelAntialias));
    enter(painter, toRectF(item.box, pointsInInch), item.rotation);
    painter.scale(scale, scale);
    painter.setFont(font);
    painter.setPen(item.color);
    // In pixels, the toolkit thickens bold text by the same amount at any scale, which fills small characters up.
    const bool asOutlines = font.bold() && painter.paintEngine()->type() == QPaintEngine::Raster;
    // Strokes of one character may overlap. The winding rule keeps the overlap filled, where the
    // default odd-even rule would leave a hole.
    QPainterPath outlines;
    outlines.setFillRule(Qt::WindingFill);
    // The painter already multiplies by the scale, so each baseline, which is in points, is
    // divided by it first.
    for (const SetText::Line& line : text.lines) {
        if (asOutlines)
            outlines.addText(toPointF(line.baseline) / scale, font, line.text);
        else
            painter.drawText(toPointF(line.baseline) / scale, line.text);
    }
    if (!asOutlines) return;
    painter.setRenderHint(QPainter::Antialiasing);
    painter.fillPath(outlines, item.color);
}

void PagePainter::draw(QPainter& painter, const BarcodeItem& item) {
    const BarcodeShape shape = shapeBarcode(item, barcodeDpi_);
    // At 600 dpi a dot is 72 / 600 = 0.12 points. After this scale the box and the bars are given
    // in whole dots.
    const double dot = pointsInInch / barcodeDpi_;
    painter.scale(dot, dot);
    const QRect box = toDots(item.box, barcodeDpi_);
    // White goes under the whole box, so that earlier items do not show between the bars.
    painter.fillRect(box, Qt::white);
    enter(painter, box, item.rotation);
    QPainterPath bars;
    for (const QRect& bar : shape.bars) bars.addRect(bar);
    painter.fillPath(bars, Qt::black);
    // The caption is measured in real lengths, not dots. Painting it at barcodeDpi_ scales by 600
    // / 72, which cancels the 0.12 above and brings the unit back to one point.
    if (shape.caption) paint(painter, *shape.caption, barcodeDpi_);
}

void PagePainter::draw(QPainter& painter, const LineItem& item) {
    painter.setPen(QPen(item.color, item.thickness.toPoints(), Qt::SolidLine, Qt::FlatCap));
    painter.drawLine(toPointF(item.from), toPointF(item.to));
}

void PagePainter::draw(QPainter& painter, const BoxItem& item) {
    // A pen covers half its width on either side of its path. The path is therefore drawn in by
    // that half and its radius reduced as much: a 1 point frame with radius 5 follows a path of
    // radius 4.5. A thickness of 0 needs NoPen, since a QPen of width 0 still draws a hairline.
    const double half = item.thickness.toPoints() / 2;
    const double radius = std::max(item.radius.toPoints() - half, 0.0);
    painter.setPen(half > 0 ? QPen(item.color, 2 * half, Qt::SolidLine, Qt::SquareCap, Qt::MiterJoin)
                            : QPen(Qt::NoPen));
    painter.setBrush(item.fill.alpha() > 0 ? QBrush(item.fill) : QBrush());
    painter.drawRoundedRect(toRectF(item.box, pointsInInch).adjusted(half, half, -half, -half), radius, radius);
}

void PagePainter::draw(QPainter& painter, const PictureItem& item) {
    if (item.image.isNull()) return;
    const QRectF box = toRectF(item.box, pointsInInch);
    // With its proportions kept, a 200 × 100 image in a box of 50 × 50 points becomes 50 × 25,
    // centred below.
    QRectF target(
        {}, QSizeF(item.image.size()).scaled(box.size(), item.stretch ? Qt::IgnoreAspectRatio : Qt::KeepAspectRatio));
    target.moveCenter(box.center());
    painter.drawImage(target, item.image);
}

QRectF toRectF(const Rect& box, double dpi) {
    return {box.x.toInches() * dpi, box.y.toInches() * dpi, box.width.toInches() * dpi, box.height.toInches() * dpi};
}

// Position and size are rounded separately, so the far edge can be a dot off its own rounding: x
// 1.4 and width 1.4 give 1 + 1 = 2, while 2.8 would give 3.
QRect toDots(const Rect& box, int dpi) {
    return {box.x.toDots(dpi), box.y.toDots(dpi), box.width.toDots(dpi), box.height.toDots(dpi)};
}

}  // namespace qm
