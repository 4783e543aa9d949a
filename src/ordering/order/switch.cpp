/*
 * Builds conditions as closures that hold their mark and flag and read the settings from the
 * context passed at each call, not when they are built.
 */
#include "ordering/order/switch.h"

namespace qm::ordering {

Switch always() {
    return Switch([](const Context&) { return true; });
}

Switch is(Mark mark, char16_t flag) {
    return Switch([=](const Context& context) { return context.markIs(mark, flag); });
}

Switch isNot(Mark mark, char16_t flag) {
    return Switch([=](const Context& context) { return !context.markIs(mark, flag); });
}

// Both sides are captured by copy, so temporaries may be combined; when `left` is off, `right` is
// not tested.
Switch operator&&(const Switch& left, const Switch& right) {
    return Switch([=](const Context& context) { return left(context) && right(context); });
}

Switch operator||(const Switch& left, const Switch& right) {
    return Switch([=](const Context& context) { return left(context) || right(context); });
}

}  // namespace qm::ordering
