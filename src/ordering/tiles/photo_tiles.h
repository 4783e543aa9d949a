#pragma once

#include "ordering/tiles/image_tile.h"
#include "ordering/tiles/photo_sale.h"

namespace qm::ordering {

/// The photo sales tile.
class thobjp : public ImageTile {
    Q_OBJECT

public:
    thobjp(stdforms& form, QStringView name) : ImageTile(form, name) {}

private:
    void touch() override { sellWithPhoto(host(), photoSale(), itemCode()); }
};

/// The photo sales tile whose scale the form set's `pnoweight` switches off.
class thobjps : public ImageTile {
    Q_OBJECT

public:
    thobjps(stdforms& form, QStringView name) : ImageTile(form, name) {}

private:
    void touch() override { sellWithPhoto(host(), switchedPhotoSale(), itemCode()); }
};

/// The photo sales tile without a picture: the name on a face of its own colour, in a font set per tile.
class thobjpst : public Tile {
    Q_OBJECT
    Q_PROPERTY(QString ppath MEMBER ppath)
    Q_PROPERTY(bool pshowpic MEMBER pshowpic)
    Q_PROPERTY(bool pshowpri MEMBER pshowpri)
    Q_PROPERTY(bool pshowname MEMBER pshowname)
    Q_PROPERTY(int pshowcolor MEMBER pshowcolor)
    Q_PROPERTY(QString pshowsize MEMBER pshowsize)
    Q_PROPERTY(QString pshowfname MEMBER pshowfname)
    Q_PROPERTY(qm::Decimal ppoint MEMBER ppoint)

public:
    thobjpst(stdforms& form, QStringView name);

    void refresh() override;

    QString ppath;  ///< carried for hosts that fill every tile alike
    bool pshowpic = false;
    bool pshowpri = false;
    bool pshowname = false;
    int pshowcolor = 16114104;  ///< the colour of the face: red + 256 * green + 65536 * blue
    QString pshowsize;          ///< the name's font size; blank keeps it
    QString pshowfname;         ///< the name's font; blank keeps it
    Decimal ppoint;             ///< carried for the host

protected:
    QSize sizeHint() const override { return {128, 96}; }
    void resizeEvent(QResizeEvent* event) override;

private:
    QFrame* face_;
    DisplayBox* price_;
    DisplayBox* nameBox_;
    slabel* nameLabel_;
    QFont labelFont_;
};

}  // namespace qm::ordering
