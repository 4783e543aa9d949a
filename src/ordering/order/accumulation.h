#pragma once

// Adding to a line that the order already has.

#include "ordering/order/order.h"

namespace qm::ordering {

/// What a touch adds to.
struct Accumulation {
    QString goodno;
    QString attachWord = kinds::attached;  ///< the kind of attached lines, which some controls translate
    std::optional<Decimal> price;          ///< only a line at this price will do
};

/// Whether a line is attached to another. The stored kind counts in English too: lines that other controls attach
/// always carry it.
bool isAttached(const FieldReader& line, const QString& attachWord);

/// Makes the first line of the goods current that is not attached, cancelled or an add-on, and gives its key.
std::optional<int> findLineToAddTo(const Order& order, const Accumulation& accumulation);

/// Adds to the current line, and keeps the goods' attached lines in step by their quantity per unit in `gnote15`.
void addQuantity(const Order& order, const Accumulation& accumulation, Decimal quantity);

}  // namespace qm::ordering
