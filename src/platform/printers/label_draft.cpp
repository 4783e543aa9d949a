/*
 * Collects texts, pictures and barcodes placed in dots and turns them into a page. Each add
 * function measures its item, has boxAt turn the box round the given corner, and stores it with
 * the distance that it may be shifted. Dots become lengths at that moment, so setDpi has to come
 * before the items, while the label's size is not read until page() runs.
 */
#include "platform/printers/label_draft.h"

#include <QTransform>

#include <algorithm>

#include "platform/pages/barcode.h"
#include "platform/values/files.h"

namespace qm {
namespace {

// Gives the shift, not the new start. With start -20, length 100 and room 400 it is 20 for a
// leeway of 20, but 0 for a leeway of 0. An item longer than the room is drawn toward 0, so its
// start wins over its end.
Length shiftInto(Length start, Length length, Length room, Length leeway) {
    return std::clamp(std::max(std::min(start, room - length), Length()) - start, -leeway, leeway);
}

}  // namespace

void LabelDraft::addText(QPoint at, const QString& text, const Lettering& lettering) {
    const Font font{lettering.family, dots(lettering.height).toPoints(), lettering.bold, lettering.italic,
                    lettering.underline};
    TextItem item{.text = text, .font = font, .color = lettering.inverse ? Qt::white : Qt::black};
    const Size size{typesetter_.widthOf(text, font) + dots(2), typesetter_.heightOf(item) + dots(1)};
    item.box = boxAt(at, {{}, {}, size.width, size.height}, lettering.rotation);
    item.rotation = lettering.rotation;
    // The black box goes in ahead of the white text, to lie beneath it.
    if (lettering.inverse) items_.push_back({BoxItem{.box = item.box, .fill = Qt::black}, {}});
    items_.push_back({item, {}});
}

void LabelDraft::addPicture(QPoint at, const QImage& image, Rotation rotation) {
    const Rect box = boxAt(at, {{}, {}, dots(image.width()), dots(image.height())}, rotation);
    items_.push_back({PictureItem{box, image.transformed(QTransform().rotate(static_cast<int>(rotation)))}, {}});
}

void LabelDraft::addBarcode(QPoint at, const QString& data, const Bars& bars) {
    const BarcodeExtent extent = measureBarcode(bars.symbology, data);
    const int module = std::max(bars.module, narrowestModule(dpi_));
    const Length quiet = dots(extent.quietBefore * module);
    const Length height = dots(bars.height) + (bars.caption ? barcodeCaptionHeight : Length());
    // The box begins before `at` by the quiet zone: 10 modules of 2 dots put it 20 dots back. The
    // same 20 dots are its leeway, so page() can push it back onto the label.
    const Rect box = boxAt(at, {-quiet, {}, dots(extent.total() * module), height}, bars.rotation);
    items_.push_back({BarcodeItem{box, bars.symbology, data, bars.caption, bars.rotation}, quiet});
}

Page LabelDraft::page() const {
    Page page{pageSize(), {}};
    // Taken by value, because `put` shifts the item and moves it away; page() can so be called
    // again.
    for (Placed placed : items_) {
        const auto put = [&](auto& item) {
            Rect& box = item.box;
            // On a label 400 high, an item 30 high placed at y 100 was stored with y -130 and now
            // gets 270; its lower edge is 100 above the label's.
            if (origin_ == Origin::bottomLeft) box.y += page.size.height;
            box = box.moved(shiftInto(box.x, box.width, page.size.width, placed.leeway),
                            shiftInto(box.y, box.height, page.size.height, placed.leeway));
            page.items.emplace_back(std::move(item));
        };
        std::visit(put, placed.item);
    }
    return page;
}

/// `upright` is measured from the item's own corner.
Rect LabelDraft::boxAt(QPoint at, Rect upright, Rotation rotation) const {
    if (origin_ == Origin::bottomLeft) {
        at.ry() = -at.y();
        upright.y -= upright.height;
    }
    // One clockwise quarter turn a round, as Rotation's values are degrees: {0, 0, 100, 30}
    // becomes {-30, 0, 30, 100}, then {-100, -30, 100, 30}.
    for (int turned = 0; turned < static_cast<int>(rotation); turned += 90)
        upright = {-upright.bottom(), upright.x, upright.height, upright.width};
    return upright.moved(dots(at.x()), dots(at.y()));
}

Size LabelDraft::pageSize() const {
    Size needed{1_mm, 1_mm};
    for (const Placed& placed : items_) {
        const Rect box = std::visit([](const auto& item) { return item.box; }, placed.item);
        // The width counts beside the right edge for a box that starts left of 0: from -20 and 240
        // wide it ends at 220, yet needs 240 once it is shifted in.
        needed.width = std::max({needed.width, box.right(), box.width});
        needed.height = std::max({needed.height, origin_ == Origin::topLeft ? box.bottom() : -box.y, box.height});
    }
    return {size_.width > Length() ? size_.width : needed.width,
            size_.height > Length() ? size_.height : needed.height};
}

Rotation rotationOf(int degrees) {
    if (degrees % 90 != 0)
        throw ValueError(
            Text(u"旋轉角度 %1 不是 0、90、180 或 270", u"The angle %1 is not 0, 90, 180 or 270").arg(degrees));
    // -90 gives 270, and 450 gives 90.
    return static_cast<Rotation>((degrees % 360 + 360) % 360);
}

QImage readPicture(const QString& path) {
    QImage image = QImage::fromData(readFile(path));
    if (image.isNull()) throw FileError(path, {u"不是可讀取的圖檔", u"is not a picture that can be read"});
    return image;
}

}  // namespace qm
