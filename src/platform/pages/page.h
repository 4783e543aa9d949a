#pragma once

// One label or one sheet of a report, as plain data. Every output is made from it: the screen, a PDF and a printer
// driver by page_painter.h, a thermal printer's dots by rasteriser.h.

#include <QColor>
#include <QImage>
#include <QString>

#include <variant>
#include <vector>

#include "platform/pages/length.h"

namespace qm {

/// Clockwise, in degrees. An item's box is where it lies on the page after the turn.
enum class Rotation { none = 0, quarter = 90, half = 180, threeQuarters = 270 };

/// The size that something turned into a box of `size` has when it stands upright.
constexpr Size upright(Size size, Rotation rotation) {
    const bool sideways = rotation == Rotation::quarter || rotation == Rotation::threeQuarters;
    return sideways ? Size{size.height, size.width} : size;
}

struct Font {
    QString family;  ///< blank, or one that is not installed: the application's own Chinese font
    double points = 10;
    bool bold = false;
    bool italic = false;
    bool underline = false;

    friend bool operator==(const Font&, const Font&) = default;
};

/// Text never leaves its box: what still does not fit after wrapping and shrinking ends in "…".
struct TextItem {
    Rect box;
    QString text;  ///< a line break begins a new line
    Font font;
    Qt::Alignment alignment = Qt::AlignLeft | Qt::AlignTop;
    bool wrap = false;
    bool shrink = false;  ///< whether the font may get smaller, down to what can still be read
    Rotation rotation = Rotation::none;
    QColor color = Qt::black;

    friend bool operator==(const TextItem&, const TextItem&) = default;
};

struct LineItem {
    Point from;
    Point to;
    Length thickness = 0.25_mm;
    QColor color = Qt::black;

    friend bool operator==(const LineItem&, const LineItem&) = default;
};

/// The frame lies inside the box.
struct BoxItem {
    Rect box;
    Length thickness = 0.25_mm;  ///< 0: no frame
    Length radius;
    QColor color = Qt::black;
    QColor fill = Qt::transparent;

    friend bool operator==(const BoxItem&, const BoxItem&) = default;
};

struct PictureItem {
    Rect box;
    QImage image;
    bool stretch = false;  ///< fills the box; otherwise it keeps its proportions, in the box's middle

    friend bool operator==(const PictureItem&, const PictureItem&) = default;
};

enum class Symbology { code128, code39, code93, ean13, ean8, upcA, interleaved2of5, codabar, qrCode };

/// The box holds the bars, their quiet zones and the caption. The bars are as wide as whole dots allow, in the box's
/// middle. They are never cut or squeezed: data that is invalid or needs more room throws BarcodeError (barcode.h).
struct BarcodeItem {
    Rect box;
    Symbology symbology = Symbology::code128;
    QString data;
    bool caption = true;  ///< the data in plain writing under the bars
    Rotation rotation = Rotation::none;

    friend bool operator==(const BarcodeItem&, const BarcodeItem&) = default;
};

using PageItem = std::variant<TextItem, LineItem, BoxItem, PictureItem, BarcodeItem>;

struct Page {
    Size size;
    std::vector<PageItem> items;  ///< later items lie on top

    friend bool operator==(const Page&, const Page&) = default;
};

using Pages = std::vector<Page>;

}  // namespace qm
