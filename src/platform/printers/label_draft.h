#pragma once

#include "platform/pages/typesetter.h"

namespace qm {

/// A label as the printer makers' functions draw it: placed by corners in dots, and not always of a known size.
class LabelDraft {
public:
    /// Which corner of the label positions count from, and which corner of an item they give.
    enum class Origin { topLeft, bottomLeft };

    struct Lettering {
        QString family;
        int height = 0;  ///< in dots
        Rotation rotation = Rotation::none;
        bool bold = false;
        bool italic = false;
        bool underline = false;
        bool inverse = false;
    };

    struct Bars {
        Symbology symbology = Symbology::code128;
        int height = 0;  ///< in dots, without the caption
        int module = 2;  ///< in dots; never less than scanners read
        Rotation rotation = Rotation::none;
        bool caption = true;
    };

    explicit LabelDraft(Origin origin = Origin::topLeft) : origin_(origin) {}

    void setDpi(int dpi) { dpi_ = dpi; }

    /// A side of 0 is not known, and becomes as long as the items need.
    Size size() const { return size_; }
    void setSize(Size size) { size_ = size; }

    // A turned item swings clockwise round its corner.
    void addText(QPoint at, const QString& text, const Lettering& lettering);
    void addPicture(QPoint at, const QImage& image, Rotation rotation = Rotation::none);

    /// `at` is where the bars begin. They move inward when their quiet zone would lie off the label.
    void addBarcode(QPoint at, const QString& data, const Bars& bars);

    void clear() { items_.clear(); }
    bool isEmpty() const { return items_.empty(); }
    Page page() const;

private:
    struct Placed {
        std::variant<TextItem, BoxItem, PictureItem, BarcodeItem> item;
        Length leeway;  ///< how far it may move to get onto the label
    };

    Rect boxAt(QPoint at, Rect upright, Rotation rotation) const;
    Size pageSize() const;
    Length dots(int count) const { return Length::dots(count, dpi_); }

    Origin origin_;
    int dpi_ = 203;
    Size size_;
    std::vector<Placed> items_;  // from the bottom left origin, their y is negative
    Typesetter typesetter_;
};

/// Throws ValueError for an angle that is no quarter turn.
Rotation rotationOf(int degrees);

/// Throws FileError for a file that is no picture.
QImage readPicture(const QString& path);

}  // namespace qm
