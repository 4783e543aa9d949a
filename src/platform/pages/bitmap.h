#pragma once

#include <QByteArray>
#include <QImage>
#include <QRect>

#include "platform/pages/page.h"

namespace qm {

enum class Ink { black, white };

/// The dots of a thermal printer. Rows run from the top and are whole bytes; bit 7 is the leftmost dot, a black dot
/// is 1, and the bits that fill a row's last byte are 0. Whatever is drawn outside is left out.
class Bitmap {
public:
    Bitmap() = default;

    /// All white.
    explicit Bitmap(QSize size);

    /// Black where `image` is darker than that grey (0 to 255) and not transparent.
    static Bitmap fromImage(const QImage& image, int grey = 128);
    QImage toImage() const;

    QSize size() const { return size_; }
    int rowBytes() const { return (size_.width() + 7) / 8; }
    const QByteArray& bytes() const { return bytes_; }
    QByteArrayView row(int y) const { return QByteArrayView(bytes_).sliced(qsizetype{y} * rowBytes(), rowBytes()); }
    bool isBlack(int x, int y) const { return (row(y)[x / 8] & (0x80 >> (x % 8))) != 0; }

    void fill(QRect area, Ink ink = Ink::black);

    /// Puts `ink` wherever `shape`, with its top left corner at `at`, is black.
    void stamp(const Bitmap& shape, QPoint at, Ink ink = Ink::black);

    Bitmap rotated(Rotation rotation) const;

private:
    char* rowData(int y) { return bytes_.data() + qsizetype{y} * rowBytes(); }

    QSize size_{0, 0};
    QByteArray bytes_;
};

}  // namespace qm
