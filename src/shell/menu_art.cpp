#include "shell/menu_art.h"

#include <QPainter>

#include <algorithm>

#include "core/context.h"
#include "platform/desktop/screen_reader.h"

namespace qm {
namespace {

constexpr int tileRadius = 14;
constexpr int shadowDepth = 3;

/// The widths of the bars and of the spaces between them, in turn.
constexpr std::string_view backdropBars = "11132112221212214111132123111411111321122211231114113212";

QColor faint(QColor colour, int alpha) {
    colour.setAlpha(alpha);
    return colour;
}

class EmblemEngine : public PaintedIconEngine {
public:
    EmblemEngine(QIcon drawing, const QColor& colour) : drawing_(std::move(drawing)), colour_(colour) {}

    void paint(QPainter* painter, const QRect& area, QIcon::Mode mode, QIcon::State) override {
        const QColor colour = mode == QIcon::Disabled ? Colours::faded : colour_;
        QLinearGradient sheen(area.topLeft(), area.bottomRight());
        sheen.setColorAt(0, colour.lighter(128));
        sheen.setColorAt(1, colour.darker(108));
        painter->setRenderHint(QPainter::Antialiasing);
        painter->setPen(Qt::NoPen);
        painter->setBrush(sheen);
        painter->drawRoundedRect(area, 52, 52, Qt::RelativeSize);
        const int inset = area.width() * 22 / 100;
        drawing_.paint(painter, area.adjusted(inset, inset, -inset, -inset));
    }

    QIconEngine* clone() const override { return new EmblemEngine(drawing_, colour_); }

private:
    QIcon drawing_;
    QColor colour_;
};

}  // namespace

QPixmap installedPixmap(const Context& context, QStringView name) {
    const QIcon picture = installedPicture(context, name.toString());
    return picture.isNull() ? QPixmap() : picture.pixmap(picture.availableSizes().value(0));
}

QIcon emblem(const Context& context, QStringView name, QStringView icon, const QColor& colour) {
    const QIcon installed = installedPicture(context, name.toString());
    return installed.isNull() ? QIcon(new EmblemEngine(builtInIcon(icon, Colours::card), colour)) : installed;
}

void paintBackdrop(QPainter& painter, const QRect& area, const Colours& colours) {
    QLinearGradient sky(area.topLeft(), area.bottomLeft());
    sky.setColorAt(0.1, colours.tint);
    sky.setColorAt(1, colours.screen);
    painter.fillRect(area, sky);

    const int module = std::max(area.height() / 180, 1);
    const int top = area.bottom() - area.height() / 8;
    QLinearGradient ink(0, top, 0, area.bottom());
    ink.setColorAt(0, faint(colours.accent, 0));
    ink.setColorAt(1, faint(colours.accent, 44));
    for (int left = area.left(), index = 0; left < area.right(); ++index) {
        const int width = module * (backdropBars[index % backdropBars.size()] - '0');
        if (index % 2 == 0) painter.fillRect(QRect(QPoint(left, top), QPoint(left + width - 1, area.bottom())), ink);
        left += width;
    }
}

PictureArea::PictureArea(const Context& context, QStringView name, QWidget* parent, const QBrush& otherwise)
    : QWidget(parent), picture_(installedPixmap(context, name)), otherwise_(otherwise) {
    setObjectName(name.toString());
}

void PictureArea::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    picture_.isNull() ? painter.fillRect(rect(), otherwise_) : painter.drawPixmap(rect(), picture_);
}

MenuTile::MenuTile(const Context& context, const ButtonFace& face, const Text& explanation, const QColor& colour,
                   QWidget* parent)
    : QAbstractButton(parent), explanation_(context.tr(explanation)), colour_(colour) {
    setObjectName(face.name.toString());
    setText(context.tr(face.caption));
    setIcon(emblem(context, face.name, face.icon, colour));
    desktop::setSpokenDescription(*this, explanation_);
    setAttribute(Qt::WA_Hover);
    setCursor(Qt::PointingHandCursor);
    setFocusPolicy(Qt::TabFocus);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
}

/// Gives the card's place, which sinks onto its shadow while it is pressed.
QRect MenuTile::paintCard(QPainter& painter) const {
    const QRect card = rect().adjusted(1, 1, -1, -1 - shadowDepth).translated(0, isDown() ? shadowDepth - 1 : 0);
    painter.setPen(Qt::NoPen);
    painter.setBrush(faint(Colours::ink, 9));
    for (int depth = 1; depth <= shadowDepth && !isDown(); ++depth)
        painter.drawRoundedRect(card.translated(0, depth), tileRadius, tileRadius);
    painter.setBrush(Colours::card);
    painter.drawRoundedRect(card, tileRadius, tileRadius);

    const bool isPointedAt = isEnabled() && (underMouse() || hasFocus() || isDown());
    painter.setPen(isPointedAt ? QPen(colour_, 2) : QPen(faint(Colours::ink, 24)));
    painter.setBrush(faint(colour_, isDown() ? 36 : isPointedAt ? 10 : 0));
    painter.drawRoundedRect(card, tileRadius, tileRadius);
    return card;
}

QFont MenuTile::fittingFont(const QString& text, int pixels, bool bold) const {
    QFont fitting = font();
    fitting.setBold(bold);
    fitting.setPixelSize(pixels);
    const int needed = QFontMetrics(fitting).horizontalAdvance(text);
    if (const int room = width() - margin; needed > room) fitting.setPixelSize(std::max(pixels * room / needed, 1));
    return fitting;
}

void MenuTile::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QRect card = paintCard(painter);

    const int side = std::min(card.width(), card.height()) * 46 / 100;
    const int captionSize = std::clamp(card.width() / 8, 17, 30);
    const int explanationSize = std::max(captionSize * 62 / 100, 13);
    const int captionHeight = captionSize * 3 / 2;
    const int explanationHeight = explanationSize * 3 / 2;
    const int space = side / 6;
    int top = card.center().y() - (side + space + captionHeight + explanationHeight) / 2 + space / 3;

    icon().paint(&painter, {card.center().x() - side / 2, top, side, side}, Qt::AlignCenter,
                 isEnabled() ? QIcon::Normal : QIcon::Disabled);
    top += side + space;
    painter.setPen(isEnabled() ? Colours::ink : Colours::faded);
    painter.setFont(fittingFont(text(), captionSize, true));
    painter.drawText(QRect(card.left(), top, card.width(), captionHeight), Qt::AlignCenter, text());
    top += captionHeight;
    painter.setPen(isEnabled() ? Colours::muted : Colours::faded);
    painter.setFont(fittingFont(explanation_, explanationSize, false));
    painter.drawText(QRect(card.left(), top, card.width(), explanationHeight), Qt::AlignCenter, explanation_);
}

}  // namespace qm
