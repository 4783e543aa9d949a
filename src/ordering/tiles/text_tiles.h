#pragma once

// The tiles that show their goods as text, without a picture.

#include "ordering/tiles/image_tile.h"

namespace qm::ordering {

/// The name over a figure of the goods and its price. The touch is the `Click` of `Shape1`.
class TextTile : public Tile {
    Q_OBJECT

public:
    void refresh() override;

protected:
    TextTile(stdforms& form, QStringView name);

    /// What `Stextbox1` shows; empty for nothing.
    virtual QString figure() const = 0;
    virtual void touch() = 0;

    QSize sizeHint() const override { return {128, 96}; }
    void resizeEvent(QResizeEvent* event) override;

private:
    slabel* nameLabel_;
    DisplayBox* price_;
    TouchSurface* surface_;
    DisplayBox* figure_;
};

/// Goods that earn or spend member points.
class thobjmp : public TextTile {
    Q_OBJECT
    Q_PROPERTY(qm::Decimal ppoint MEMBER ppoint)

public:
    thobjmp(stdforms& form, QStringView name) : TextTile(form, name) {}

    Decimal ppoint;  ///< the points shown

private:
    QString figure() const override;
    void touch() override;
};

/// Goods sold by the minute.
class thobjmt : public TextTile {
    Q_OBJECT
    Q_PROPERTY(qm::Decimal ptunitqty MEMBER ptunitqty)

public:
    thobjmt(stdforms& form, QStringView name) : TextTile(form, name) {}

    Decimal ptunitqty;  ///< the minutes of a unit, shown

private:
    QString figure() const override;
    void touch() override;
};

}  // namespace qm::ordering
