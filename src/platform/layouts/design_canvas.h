#pragma once

#include <QWidget>

#include "platform/layouts/layout.h"
#include "platform/pages/page_painter.h"
#include "platform/values/text.h"

namespace qm {

Text nameOf(BandKind band);

/// Shows a layout's bands one below the other, and lets the mouse and the arrow keys select, move and resize items.
class DesignCanvas : public QWidget {
    Q_OBJECT

public:
    DesignCanvas(Layout& layout, Language language);

    /// The band that was clicked last, and the item in it, if any.
    BandKind currentBand() const { return band_; }
    LayoutItem* currentItem();

    /// Adds the item to the current band and selects it.
    void add(LayoutItem item);
    void removeCurrent();

    /// After the layout was changed from outside.
    void layoutChanged();
    void fitWidth(int pixels, int maxHeight);

Q_SIGNALS:
    /// The selection, or the selected item's box.
    void changed();

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    QRectF areaOf(BandKind band) const;
    QRectF areaOf(BandKind band, const LayoutItem& item) const;
    void paintBand(QPainter& painter, BandKind kind);
    void selectAt(QPointF position);
    void shift(const Rect& from, Length dx, Length dy, bool resizing);

    Layout& layout_;
    Language language_;
    PagePainter painter_;
    double dpi_ = 96;
    BandKind band_ = BandKind::detail;
    int item_ = -1;

    struct Drag {
        QPointF start;
        Rect box;
        bool resizing = false;
    } drag_;
};

}  // namespace qm
