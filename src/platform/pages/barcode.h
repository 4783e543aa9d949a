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
    QString caption;  ///< with the check digit that was added, if any
    QRect captionBox;
};

/// Lays `item` out for a printer of that resolution. Throws BarcodeError.
BarcodeShape shapeBarcode(const BarcodeItem& item, int dpi);

/// Throws the BarcodeError that printing `page` at that resolution would.
void checkBarcodes(const Page& page, int dpi);

}  // namespace qm
