/*
 * The base of the touch buttons: a painted face, the labels and boxes on it, and a see-through
 * surface on top that takes the touch. A click on the surface runs its function through the host's
 * `touch`. Setters for colour and state store the value and ask for a repaint, and the drawing
 * happens in the paint events. Pictures are looked up through the context's paths and scaled down
 * as they are loaded.
 */
#include "ordering/controls/touch_control.h"

#include <QEvent>
#include <QImageReader>
#include <QPainter>

#include "framework/screen_base.h"

namespace qm::ordering {
namespace {

void drawFace(QWidget& widget, const QPen& pen, const QColor& fill) {
    QPainter painter(&widget);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(pen);
    painter.setBrush(fill);
    // Half the pen's width, so that the outline lies wholly inside the widget and isn't clipped at
    // its edge.
    const qreal inset = pen.widthF() / 2;
    painter.drawRoundedRect(QRectF(widget.rect()).adjusted(inset, inset, -inset, -inset), TouchControl::cornerRadius,
                            TouchControl::cornerRadius);
}

/// A camera's photo is many times a tile's size; kept whole, a page of them would take hundreds of megabytes.
QPixmap reducedPicture(const QString& path) {
    constexpr QSize largest(640, 640);
    QImageReader reader(path);
    reader.setAutoTransform(true);
    // True when either side is over 640: a photo of 4000 by 3000 is read as 640 by 480. A size
    // that the reader can't tell is invalid and passes unscaled. The limit is square, so it holds
    // for a photo that is turned as well.
    if (const QSize size = reader.size(); size.boundedTo(largest) != size)
        reader.setScaledSize(size.scaled(largest, Qt::KeepAspectRatio));
    return QPixmap::fromImageReader(&reader);
}

}  // namespace

// Red is in the lowest byte, then green, then blue: 33023 is 255 + 128 * 256, so red 255, green
// 128, blue 0. `numberOf` is the reverse and drops the alpha.
QColor colourOf(int number) {
    return {number & 255, number >> 8 & 255, number >> 16 & 255};
}

int numberOf(const QColor& colour) {
    return colour.red() | colour.green() << 8 | colour.blue() << 16;
}

// Tries bold sizes downwards from `largestPixels` until the wrapped text fits the label's present
// size, so the label must be laid out first. At 12 it stops, whether the text fits or not.
void fitText(QLabel& label, int largestPixels) {
    constexpr int smallestPixels = 12;
    const auto fits = [&label](int pixels) {
        QFont font = label.font();
        font.setPixelSize(pixels);
        font.setBold(true);
        const QSize needed = QFontMetrics(font).boundingRect(label.rect(), Qt::TextWordWrap, label.text()).size();
        return needed.boundedTo(label.size()) == needed;
    };
    int pixels = largestPixels;
    while (pixels > smallestPixels && !fits(pixels)) --pixels;
    setFontSize(label, pixels, true);
}

TouchSurface::TouchSurface(QWidget& control, QStringView name) : QAbstractButton(&control) {
    setObjectName(name.toString());
    setFocusPolicy(Qt::NoFocus);
    setGeometry(control.rect());
    // The surface lies in no layout, so it watches its control's resize events to go on covering
    // it. Add it after the labels and boxes, since a later child lies above the earlier ones.
    control.installEventFilter(this);
}

void TouchSurface::paintEvent(QPaintEvent*) {
    // Darkens the control while it is pressed; otherwise nothing is drawn and the control shows
    // through.
    if (isDown()) drawFace(*this, Qt::NoPen, QColor(0, 0, 0, 40));
}

bool TouchSurface::eventFilter(QObject*, QEvent* event) {
    if (event->type() == QEvent::Resize) setGeometry(parentWidget()->rect());
    // False lets the event go on to the control, which has its own resizing to do.
    return false;
}

Picture::Picture(const Context& context, QStringView name, QWidget* parent) : QLabel(parent), context_(context) {
    setObjectName(name.toString());
    setScaledContents(true);
    setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Ignored);
}

void Picture::setPicture(const QString& path) {
    path_ = path;
    const QString real = isBlank(path) ? QString() : context_.paths().find(trim(path)).value_or(QString());
    // Compares the files found, not the paths given, so a refresh with the same picture doesn't
    // decode it again. A blank or unknown path clears the picture.
    if (std::exchange(loaded_, real) != real) setPixmap(real.isEmpty() ? QPixmap() : reducedPicture(real));
}

DisplayBox::DisplayBox(stdforms& form, QStringView name, QWidget* parent) : stextbox(form, name) {
    setParent(parent);
    setDisplayOnly();
    setEnabled(false);
    setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Fixed);
    // The look would make it as high as a box that a finger must hit.
    setStyleSheet(u"QLineEdit { border: none; padding: 0; min-height: 0; }"_s);
}

void DisplayBox::setInk(int number) {
    ink_ = colourOf(number);
    update();
}

void DisplayBox::paintEvent(QPaintEvent*) {
    constexpr int smallestPixels = 12;
    const QRect room = rect().adjusted(2, 0, -2, 0);
    // A long name is drawn smaller before it is cut short.
    QFont font = this->font();
    // Works on a copy of the font, so each paint starts from the full size and a shorter text
    // later is drawn large again.
    while (font.pixelSize() > smallestPixels && QFontMetrics(font).horizontalAdvance(text()) > room.width())
        font.setPixelSize(font.pixelSize() - 1);
    QPainter painter(this);
    painter.setFont(font);
    painter.setPen(ink_);
    painter.drawText(room, side | Qt::AlignVCenter,
                     QFontMetrics(font).elidedText(text(), Qt::ElideRight, room.width()));
}

TouchControl::TouchControl(stdforms& form, QStringView name) : QFrame(&form), Control(form), host_(form) {
    setObjectName(name.toString());
    setMinimumSize(touchSize, touchSize);
}

void TouchControl::setBackColor(int number) {
    face_ = colourOf(number);
    update();
}

void TouchControl::setOpaque(bool opaque) {
    opaque_ = opaque;
    update();
}

void TouchControl::setSunken(bool sunken) {
    sunken_ = sunken;
    update();
}

TouchSurface* TouchControl::addTouchSurface(QStringView name, std::function<void()> touch) {
    auto* surface = new TouchSurface(*this, name);
    // With `this` as the context object, the connection ends when the control is destroyed.
    connect(surface, &QAbstractButton::clicked, this, [this, touch = std::move(touch)] { host_.touch(touch); });
    return surface;
}

slabel* TouchControl::addLabel(QStringView name) {
    return adoptLabel(new slabel(form(), name, QString()));
}

slabel* TouchControl::adoptLabel(slabel* label) {
    // The control becomes the label's owner and deletes it with its other children.
    label->setParent(this);
    label->setWordWrap(true);
    label->setAlignment(Qt::AlignCenter);
    // A long name must not make its control larger than its neighbours.
    label->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Ignored);
    return label;
}

DisplayBox* TouchControl::addDisplayBox(QStringView name, const QColor& ink) {
    auto* box = new DisplayBox(form(), name, this);
    box->setInk(numberOf(ink));
    return box;
}

void TouchControl::paintEvent(QPaintEvent*) {
    // A control that isn't opaque draws no face and no outline, so a sunken state doesn't show on
    // it either.
    if (!opaque_) return;
    const Colours colours = coloursOf(context());
    drawFace(*this, sunken_ ? QPen(colours.accent, 3) : QPen(colours.line, 1), sunken_ ? face_.darker(108) : face_);
}

}  // namespace qm::ordering
