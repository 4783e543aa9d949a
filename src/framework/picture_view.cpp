/*
 * Paints a picture stretched over its frame or fitted into it, with an icon in place of a null
 * picture. `setPicture` only stores the image and asks for a repaint; scaling happens at each
 * paint.
 */
#include "framework/picture_view.h"

#include <QPainter>

#include "framework/screen_base.h"

namespace qm {

PictureView::PictureView(stdforms& form, QStringView name, PictureFit fit)
    : QWidget(&form), border_(coloursOf(form.context()).line), fit_(fit) {
    setObjectName(name.toString());
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
}

void PictureView::setPicture(QImage picture) {
    picture_ = std::move(picture);
    update();
}

void PictureView::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.fillRect(rect(), Colours::card);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    if (picture_.isNull()) {
        QRect place({}, QSize(touchSize, touchSize));
        place.moveCenter(rect().center());
        builtInIcon(u"image", Colours::faded).paint(&painter, place);
    } else if (fit_ == PictureFit::stretch) {
        // One pixel is left free on each side for the border.
        painter.drawImage(rect().adjusted(1, 1, -1, -1), picture_);
    } else {
        // A square picture in a frame of 280 by 200 becomes 200 by 200, centred.
        QRect place({}, picture_.size().scaled(size(), Qt::KeepAspectRatio));
        place.moveCenter(rect().center());
        painter.drawImage(place, picture_);
    }
    painter.setPen(border_);
    // An outline reaches one pixel beyond its rectangle, hence the smaller one.
    painter.drawRect(rect().adjusted(0, 0, -1, -1));
}

}  // namespace qm
