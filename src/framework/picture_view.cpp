#include "framework/picture_view.h"

#include <QPainter>

#include "framework/stdforms.h"

namespace qm {

PictureView::PictureView(stdforms& form, QStringView name) : QWidget(&form), border_(coloursOf(form.context()).line) {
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
    QRect place({},
                picture_.isNull() ? QSize(touchSize, touchSize) : picture_.size().scaled(size(), Qt::KeepAspectRatio));
    place.moveCenter(rect().center());
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    if (picture_.isNull())
        builtInIcon(u"image", Colours::faded).paint(&painter, place);
    else
        painter.drawImage(place, picture_);
    painter.setPen(border_);
    painter.drawRect(rect().adjusted(0, 0, -1, -1));
}

}  // namespace qm
