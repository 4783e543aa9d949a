#pragma once

#include <QList>
#include <QRect>

#include <optional>

#include "platform/pages/page.h"
#include "platform/values/error.h"

namespace qm {

/// Barcode data that is empty or invalid, or that needs more room than it has.
class BarcodeError : public Error {
public:
    using Error::Error;
};

/// "code128", "code39", "code93", "ean13", "ean8", "upca", "itf", "codabar", "qr": as layouts and programs write them.
QString nameOf(Symbology symbology);
std::optional<Symbology> symbologyNamed(QStringView name);
std::vector<Symbology> allSymbologies();

/// A barcode in dots, upright, from the top left corner of its box.
struct BarcodeShape {
    QList<QRect> bars;
    std::optional<TextItem> caption;  ///< with the check digit that was added, if any
};

/// How many modules (widths of the narrowest bar) a barcode takes.
struct BarcodeExtent {
    int quietBefore = 0;
    int bars = 0;
    int quietAfter = 0;

    int total() const { return quietBefore + bars + quietAfter; }
};

/// Throws BarcodeError for data that is empty or invalid.
BarcodeExtent measureBarcode(Symbology symbology, const QString& data);

/// The fewest dots that make a module which shop scanners read.
int narrowestModule(int dpi);

/// What a caption takes of the box's height, at most.
inline constexpr Length barcodeCaptionHeight = 2.8_mm;

/// Lays `item` out for a printer of that resolution. Throws BarcodeError.
BarcodeShape shapeBarcode(const BarcodeItem& item, int dpi);

/// Throws BarcodeError when the edge of a page of that size would cut `item`.
void checkOnPage(const BarcodeItem& item, Size page);

/// Throws the BarcodeError that printing `page` at that resolution would.
void checkBarcodes(const Page& page, int dpi);

}  // namespace qm
