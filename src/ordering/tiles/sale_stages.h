#pragma once

// The stages of `sell`.

#include "ordering/tiles/sale.h"

namespace qm::ordering {

/// What all the stages of one touch work with.
struct Sale {
    Sale(const Host& host, const SaleProfile& profile)
        : host(host),
          profile(profile),
          source(host.context(), profile.mode),
          order(host),
          output(order, source, profile.output) {}
    Q_DISABLE_COPY_MOVE(Sale)

    /// `scost` or `cost`, as the settings say.
    Decimal costOf(const FieldReader& goods) const;

    /// Appends a line and gives its key.
    int append(const Row& values) const;

    /// Gives the current line a price, and `more` beside it.
    void reprice(Decimal price, Row more = {}) const;

    const Host& host;
    const SaleProfile& profile;
    const Source source;
    const Order order;
    const CustomerOutput output;
};

/// The goods that a tile's code stands for.
struct Item {
    QString goodno() const { return goods.text(u"goodno"); }

    Row goods;
    Price price;
    bool pricedByCode = false;  ///< a composite bar code holds the price
    QString remark;             ///< and this
};

/// Nothing when there is no such goods. Ends the touch when its sale is stopped.
std::optional<Item> findItem(const Sale& sale, const QString& itemCode);

void showPhoto(const Host& host, const FieldReader& goods);

/// The line that a touch added, or added to.
struct TouchedLine {
    int key = 0;
    bool keepsPromotedPrice = false;  ///< an earlier touch promoted it, and this one has not priced it anew
};

/// Nothing when the goods has no line afterwards, because it could not be weighed.
std::optional<TouchedLine> enterLine(const Sale& sale, const Item& item);

/// False when a promotion refuses the sale.
bool promote(const Sale& sale, const Item& item, const TouchedLine& line);

}  // namespace qm::ordering
