#pragma once

#include "ordering/tiles/image_tile.h"

namespace qm::ordering {

/// `gsobj`: a touch puts its goods into the basket of ten picks that the host's form set keeps in `gtempno1` to
/// `gtempno10`, `gtempname...`, `gtemppath...` and `gtempqty...`. A right-click opens the host's form `goods` on it.
class gsobj : public Tile {
    Q_OBJECT
    Q_PROPERTY(QString ppath MEMBER ppath)

public:
    static constexpr int slots = 10;

    gsobj(stdforms& form, QStringView name);

    void refresh() override;

    QString ppath;  ///< the goods' picture

protected:
    QSize sizeHint() const override { return {128, 128}; }
    void resizeEvent(QResizeEvent* event) override;

private:
    void pick() const;
    void openGoods() const;
    void fitName();

    Picture* picture_;
    slabel* code_;
    slabel* name_;
    slabel* price_;
};

/// One pick of the basket.
struct Pick {
    QString goodno;
    QString name;
    QString path;
    Decimal quantity;
};

/// The picks of the host's basket, closed up. There are at most gsobj::slots.
std::vector<Pick> basketOf(const Host& host);

}  // namespace qm::ordering
