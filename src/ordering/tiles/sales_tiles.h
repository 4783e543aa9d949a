#pragma once

#include "ordering/tiles/image_tile.h"
#include "ordering/tiles/sale.h"

namespace qm::ordering {

/// The sales tile on local tables.
class thobj : public ImageTile {
    Q_OBJECT

public:
    thobj(stdforms& form, QStringView name) : ImageTile(form, name) {}

private:
    void touch() override { sell(host(), localSale(), itemCode()); }
};

/// The sales tile on the database server.
class thobjs : public ImageTile {
    Q_OBJECT

public:
    thobjs(stdforms& form, QStringView name) : ImageTile(form, name) {}

private:
    void touch() override { sell(host(), serverSale(), itemCode()); }
};

}  // namespace qm::ordering
