#pragma once

// What the main menu is drawn with. A picture of the same name in `jpg` replaces each of these drawings.

#include <QAbstractButton>

#include "framework/buttons.h"

namespace qm {

/// The installation's picture `name` in its own size; null when there is none.
QPixmap installedPixmap(const Context& context, QStringView name);

/// The installation's picture `name`, or else the built-in `icon` in white on a rounded square of that colour.
QIcon emblem(const Context& context, QStringView name, QStringView icon, const QColor& colour);

/// A soft sky in the screen colour, with a barcode along its foot.
void paintBackdrop(QPainter& painter, const QRect& area, const Colours& colours);

/// A member named after the picture that fills it, when the installation has that picture.
class PictureArea : public QWidget {
public:
    PictureArea(const Context& context, QStringView name, QWidget* parent, const QBrush& otherwise = {});

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QPixmap picture_;
    QBrush otherwise_;
};

/// One entry of the tile panel: an emblem over a caption and a line that explains it, all growing with the tile.
class MenuTile : public QAbstractButton {
    Q_OBJECT

public:
    MenuTile(const Context& context, const ButtonFace& face, const Text& explanation, const QColor& colour,
             QWidget* parent);

    QSize minimumSizeHint() const override { return {2 * touchSize, 2 * touchSize}; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QRect paintCard(QPainter& painter) const;
    QFont fittingFont(const QString& text, int pixels, bool bold) const;

    QString explanation_;
    QColor colour_;
};

}  // namespace qm
