/*
 * Draws dots into packed rows, eight to a byte, and converts them to and from QImage. Both fill
 * and stamp clip to the bitmap, then change bytes through put with a mask of dots, so neighbouring
 * dots stay as they are and the spare bits at a row's end stay 0. A rotation goes through toImage
 * and fromImage, with Qt turning the picture in between.
 */
#include "platform/pages/bitmap.h"

#include <QTransform>

#include <cstring>

namespace qm {
namespace {

void put(char& byte, unsigned dots, Ink ink) {
    byte = static_cast<char>(ink == Ink::black ? byte | dots : byte & ~dots);
}

/// The bits of the byte that holds dot `x`: from that dot on, and up to and with it.
unsigned fromDot(int x) {
    // Dot 10 is the third dot of byte 1: this gives 0x3F, and throughDot(10) gives 0xE0.
    return 0xFFU >> (x % 8);
}
unsigned throughDot(int x) {
    return (0xFF00U >> (x % 8 + 1)) & 0xFFU;
}

}  // namespace

// rowBytes() reads size_, so size_ must stay declared before bytes_.
Bitmap::Bitmap(QSize size) : size_(size.expandedTo({0, 0})), bytes_(qsizetype{rowBytes()} * size_.height(), '\0') {}

Bitmap Bitmap::fromImage(const QImage& image, int grey) {
    const QImage colours = image.convertToFormat(QImage::Format_ARGB32);
    Bitmap result(colours.size());
    for (int y = 0; y < colours.height(); ++y) {
        const auto* pixels = reinterpret_cast<const QRgb*>(colours.constScanLine(y));
        char* row = result.rowData(y);
        for (int x = 0; x < colours.width(); ++x)
            if (qAlpha(pixels[x]) >= 128 && qGray(pixels[x]) < grey) put(row[x / 8], 0x80U >> (x % 8), Ink::black);
    }
    return result;
}

QImage Bitmap::toImage() const {
    QImage image(size_, QImage::Format_Mono);
    if (image.isNull()) return image;
    image.setColorTable({qRgb(255, 255, 255), qRgb(0, 0, 0)});
    // Copied row by row, because QImage pads its lines to four bytes and these rows are not
    // padded.
    for (int y = 0; y < size_.height(); ++y) std::memcpy(image.scanLine(y), row(y).data(), rowBytes());
    return image;
}

void Bitmap::fill(QRect area, Ink ink) {
    if (area.isEmpty()) return;
    area &= QRect({}, size_);
    if (area.isEmpty()) return;
    const int first = area.left() / 8;
    const int last = area.right() / 8;
    // Dots 3 to 12 take 0x1F in byte 0 and 0xF8 in byte 1. When both ends fall in one byte, one
    // mask cuts both.
    const unsigned firstDots = fromDot(area.left()) & (first == last ? throughDot(area.right()) : 0xFFU);
    const unsigned lastDots = throughDot(area.right());
    const int stride = rowBytes();
    char* row = rowData(area.top());
    for (int rows = area.height(); rows > 0; --rows, row += stride) {
        put(row[first], firstDots, ink);
        if (first == last) continue;
        for (int i = first + 1; i < last; ++i) put(row[i], 0xFFU, ink);
        put(row[last], lastDots, ink);
    }
}

void Bitmap::stamp(const Bitmap& shape, QPoint at, Ink ink) {
    const QRect area = QRect(at, shape.size_) & QRect({}, size_);
    if (area.isEmpty()) return;
    const int last = rowBytes() - 1;
    const unsigned lastDots = throughDot(size_.width() - 1);
    // At x = -3 the shift is 5 and the index starts at -1, so the shape's first three dots fall
    // away and its fourth lands on dot 0.
    const int shift = at.x() & 7;
    for (int y = area.top(); y <= area.bottom(); ++y) {
        char* row = rowData(y);
        const auto putAt = [&](int index, unsigned dots) {
            if (index >= 0 && index <= last) put(row[index], index == last ? dots & lastDots : dots, ink);
        };
        int index = at.x() >> 3;
        for (const char byte : shape.row(y - at.y())) {
            if (const unsigned dots = static_cast<unsigned char>(byte); dots != 0) {
                putAt(index, dots >> shift);
                putAt(index + 1, (dots << (8 - shift)) & 0xFFU);
            }
            ++index;
        }
    }
}

Bitmap Bitmap::rotated(Rotation rotation) const {
    if (rotation == Rotation::none) return *this;
    return fromImage(toImage().transformed(QTransform().rotate(static_cast<int>(rotation))));
}

}  // namespace qm
