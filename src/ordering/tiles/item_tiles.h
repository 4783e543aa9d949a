#pragma once

// The image tiles of the sales, rental and weigh-and-label screens beside the two sales tiles.

#include "ordering/tiles/image_tile.h"
#include "ordering/tiles/tile_touches.h"

namespace qm::ordering {

/// The sales tile in a foreign currency, with tax receipts.
class thobjtax : public ImageTile {
    Q_OBJECT

public:
    thobjtax(stdforms& form, QStringView name) : ImageTile(form, name) {}

private:
    void touch() override { sellInCurrency(host(), itemCode()); }
};

/// The sales tile for goods and process items.
class thobjpr : public ImageTile {
    Q_OBJECT

public:
    thobjpr(stdforms& form, QStringView name) : ImageTile(form, name) {}

private:
    void touch() override { sellProcessItem(host(), itemCode()); }
};

/// The rental tile.
class thobjr : public ImageTile {
    Q_OBJECT

public:
    thobjr(stdforms& form, QStringView name) : ImageTile(form, name) {}

private:
    void touch() override { rentOut(host(), itemCode()); }
};

/// The weigh-and-label pick tile.
class thobje : public ImageTile {
    Q_OBJECT

public:
    thobje(stdforms& form, QStringView name) : ImageTile(form, name) {}

private:
    void touch() override { pickForLabel(host(), itemCode()); }
};

}  // namespace qm::ordering
