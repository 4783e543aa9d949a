#pragma once

#include <map>
#include <tuple>
#include <unordered_map>

#include "platform/pages/bitmap.h"
#include "platform/pages/page_painter.h"

namespace qm {

/// Draws Pages in the dots of a thermal printer: no grey and no later scaling, so bars and strokes are whole dots.
/// It remembers the characters that it has drawn: keep one for a whole job.
class Rasteriser {
public:
    explicit Rasteriser(int dpi) : dpi_(dpi) {}

    /// Throws BarcodeError.
    Bitmap rasterise(const Page& page);

private:
    struct Glyph {
        Bitmap dots;
        QPoint offset;  ///< of its top left corner from the pen
    };

    /// One font at one size in dots.
    struct Strike {
        const Glyph& glyph(QStringView character);
        Glyph drawn(const QString& character, bool chinese) const;

        Font font;
        int em = 0;
        std::unordered_map<char32_t, Glyph> glyphs;
    };

    void draw(Bitmap& target, const TextItem& item);
    void draw(Bitmap& target, const BarcodeItem& item);
    void draw(Bitmap& target, const LineItem& item);
    void draw(Bitmap& target, const BoxItem& item);
    void draw(Bitmap& target, const PictureItem& item) const;
    void drawWithToolkit(Bitmap& target, const PageItem& item) const;
    Strike& strikeOf(const Font& font);
    int strokeDots(Length thickness) const;

    int dpi_;
    Typesetter typesetter_;
    std::map<std::tuple<QString, int, bool, bool>, Strike> strikes_;
};

}  // namespace qm
