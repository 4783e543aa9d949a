#pragma once

#include <QRectF>

#include "platform/pages/typesetter.h"

class QPainter;

namespace qm {

/// Draws Pages with the toolkit: on the screen, into a PDF (where the text stays text) or through a printer driver.
class PagePainter {
public:
    /// Bars are whole dots of a printer with this resolution, whatever they are drawn on.
    explicit PagePainter(int barcodeDpi = 600) : barcodeDpi_(barcodeDpi) {}

    /// Draws the items, not the paper, from the painter's origin; `dpi` of the painter's units make an inch.
    /// Throws BarcodeError.
    void paint(QPainter& painter, const Page& page, double dpi);
    void paint(QPainter& painter, const PageItem& item, double dpi);

    /// The page on white paper, with smooth edges.
    QImage picture(const Page& page, double dpi);

private:
    void draw(QPainter& painter, const TextItem& item);
    void draw(QPainter& painter, const BarcodeItem& item);
    static void draw(QPainter& painter, const LineItem& item);
    static void draw(QPainter& painter, const BoxItem& item);
    static void draw(QPainter& painter, const PictureItem& item);

    int barcodeDpi_;
    Typesetter typesetter_;
};

/// `box` in units of which `dpi` make an inch.
QRectF toRectF(const Rect& box, double dpi);
QRect toDots(const Rect& box, int dpi);

}  // namespace qm
