#pragma once

#include "ordering/controls/touch_control.h"

namespace qm::ordering {

/// What every tile is told about its goods. The host sets the properties and then refreshes the tile.
class Tile : public TouchControl {
    Q_OBJECT
    Q_PROPERTY(QString pgoodno MEMBER pgoodno)
    Q_PROPERTY(QString pgoodname MEMBER pgoodname)
    Q_PROPERTY(qm::Decimal pprice MEMBER pprice)

public:
    QString pgoodno;  ///< the goods code or bar code; blank for an empty tile
    QString pgoodname;
    Decimal pprice;  ///< only shown: a touch takes the price from the tables

protected:
    using TouchControl::TouchControl;

    QString itemCode() const { return trim(pgoodno); }
};

/// A tile that shows its goods as a picture over the name, or as the name alone, with or without the price,
/// as the form set's `pshowpic` and `pshowpri` say.
class ImageTile : public Tile {
    Q_OBJECT
    Q_PROPERTY(QString ppath MEMBER ppath)
    Q_PROPERTY(bool pshowpic MEMBER pshowpic)
    Q_PROPERTY(bool pshowpri MEMBER pshowpri)
    Q_PROPERTY(bool pshowname MEMBER pshowname)

public:
    void refresh() override;

    QString ppath;  ///< the goods' picture

    // Taken from the form set at each refresh
    bool pshowpic = false;
    bool pshowpri = false;
    bool pshowname = false;

protected:
    ImageTile(stdforms& form, QStringView name);

    /// What a touch on `Shape3` does.
    virtual void touch() = 0;

    QSize sizeHint() const override { return {128, 128}; }
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    QFrame* addBand(QStringView name, const QColor& colour);
    void arrange();

    // From the back to the front
    Picture* picture_;
    slabel* nameLabel_;
    QFrame* priceBand_;
    DisplayBox* price_;
    QFrame* nameBand_;
    DisplayBox* nameUnderPicture_;
};

}  // namespace qm::ordering
