// The touch on a goods button: the item, its options, its lines, promotions, totals and the customer's display.

#include "ordering/buttons/restaurant_buttons.h"

namespace qm::ordering {

void orderGoods(const Host&, const gmenubtn&) {}

}  // namespace qm::ordering
