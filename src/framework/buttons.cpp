/*
 * Draws buttons with an icon and a caption, makes plain buttons that Enter can press, and lets a
 * button answer to a second name. A `PictureButton` takes its caption, icon and colour from a
 * `ButtonFace`. Its size hints and its painting both rest on `contentSize`, so a change to the
 * arrangement has to be made in the measure and in the painting alike.
 */
#include "framework/buttons.h"

#include <QKeyEvent>
#include <QStyleOptionButton>
#include <QStylePainter>

#include "framework/control.h"
#include "framework/screen_base.h"

namespace qm {
namespace {

constexpr int builtInIconSize = 22;
constexpr int installedPictureSize = 34;
constexpr int tallCaptionSize = 15;

QColor captionColour(Role role) {
    return role == Role::primary ? Colours::card : role == Role::danger ? Colours::danger : Colours::ink;
}

}  // namespace

PictureButton::PictureButton(const Context& context, const ButtonFace& face, QWidget* parent)
    : QPushButton(context.tr(face.caption), parent), colour_(captionColour(face.role)) {
    setObjectName(face.name.toString());
    setFocusPolicy(Qt::NoFocus);
    setAutoDefault(false);
    setRole(*this, face.role);

    const QIcon installed = installedPicture(context, (face.picture.isEmpty() ? face.name : face.picture).toString());
    // An installed picture is shown larger than a built-in icon and as it is; the colour below
    // applies to the built-in one.
    const int side = installed.isNull() ? builtInIconSize : installedPictureSize;
    const QColor iconColour = face.role == Role::plain ? coloursOf(context).accent : colour_;
    setIcon(installed.isNull() ? builtInIcon(face.icon, iconColour) : installed);
    setIconSize({side, side});
}

void PictureButton::setShape(Shape shape) {
    shape_ = shape;
    if (shape == Shape::tall) setFontSize(*this, tallCaptionSize);
    updateGeometry();
}

// A tall button with an icon of 22 by 22 and a caption of 40 by 18 needs a width of 40 and a
// height of 22 + gap / 2 + 18; a wide one needs 22 + gap + 40 by 22.
QSize PictureButton::contentSize() const {
    if (text().isEmpty()) return iconSize();
    const QSize caption = fontMetrics().size(Qt::TextShowMnemonic, text());
    if (shape_ == Shape::tall)
        return {std::max(iconSize().width(), caption.width()), iconSize().height() + gap / 2 + caption.height()};
    return {iconSize().width() + gap + caption.width(), std::max(iconSize().height(), caption.height())};
}

// The padding on top of the minimum is what a layout may take back when room is short.
QSize PictureButton::sizeHint() const {
    const int padding = text().isEmpty() ? 0 : shape_ == Shape::tall ? 2 * gap : 3 * gap;
    return minimumSizeHint() + QSize(padding, 0);
}

QSize PictureButton::minimumSizeHint() const {
    const QSize padding(margin, shape_ == Shape::tall ? margin : gap);
    return (contentSize() + padding).expandedTo({touchSize, touchSize});
}

void PictureButton::paintEvent(QPaintEvent*) {
    QStylePainter painter(this);
    QStyleOptionButton option;
    initStyleOption(&option);
    // The style draws just the bevel. Icon and caption are placed by hand at opposite ends of the
    // centred content, as the style would put them side by side in either shape.
    painter.drawControl(QStyle::CE_PushButtonBevel, option);

    const bool isTall = shape_ == Shape::tall;
    const QRect content = QStyle::alignedRect(Qt::LeftToRight, Qt::AlignCenter, contentSize(), rect());
    const Qt::Alignment iconPlace = isTall ? Qt::AlignTop | Qt::AlignHCenter : Qt::AlignLeft | Qt::AlignVCenter;
    const Qt::Alignment captionPlace = isTall ? Qt::AlignBottom | Qt::AlignHCenter : Qt::AlignRight | Qt::AlignVCenter;
    icon().paint(&painter, QStyle::alignedRect(Qt::LeftToRight, iconPlace, iconSize(), content), Qt::AlignCenter,
                 isEnabled() ? QIcon::Normal : QIcon::Disabled);
    painter.setPen(isEnabled() ? colour_ : Colours::faded);
    painter.drawText(content, captionPlace.toInt() | Qt::TextShowMnemonic | Qt::TextDontClip, text());
}

scmdbtn::scmdbtn(stdforms& form, QStringView name, const Text& caption)
    : QPushButton(form.context().tr(caption), &form) {
    setObjectName(name.toString());
    setFocusPolicy(Qt::TabFocus);
    setAutoDefault(false);
}

void scmdbtn::keyPressEvent(QKeyEvent* event) {
    // With auto-default off, `QPushButton` does not press itself on Enter.
    if (isEnterKey(*event)) return click();
    QPushButton::keyPressEvent(event);
}

// The alias is a child of the button and is deleted with it, so its reference cannot outlive the
// button.
ButtonAlias::ButtonAlias(QAbstractButton& button, QStringView name) : QObject(&button), button_(button) {
    setObjectName(name.toString());
}

QString ButtonAlias::caption() const {
    return button_.text();
}

void ButtonAlias::setCaption(const QString& caption) {
    button_.setText(caption);
}

bool ButtonAlias::isEnabled() const {
    return button_.isEnabled();
}

void ButtonAlias::setEnabled(bool enabled) {
    button_.setEnabled(enabled);
}

bool ButtonAlias::isVisible() const {
    return button_.isVisible();
}

void ButtonAlias::setVisible(bool visible) {
    button_.setVisible(visible);
}

void ButtonAlias::click() {
    button_.click();
}

void ButtonAlias::animateClick() {
    button_.animateClick();
}

}  // namespace qm
