/*
 * Asks the scale for a reading until one is not 0, splits it into a number and an optional text in
 * catties and taels, and takes off the tare.
 */
#include "ordering/order/weighing.h"

namespace qm::ordering {

Weight parseWeight(const Value& reading) {
    if (!reading.isText()) return {reading.number()};
    const QString text = reading.text();
    Weight weight{Decimal::leading(text)};
    if (const QString parts = text.section(u',', 1); !isBlank(parts)) {
        const QString catties = parts.section(u'.', 0, 0);
        // Zero catties are left out: "0.3,0.8.0" gives the text "8兩0".
        if (trim(catties) != u"0") weight.text = catties + u'斤';
        weight.text += parts.section(u'.', 1, 1) + u'兩' + parts.section(u'.', 2);
    }
    return weight;
}

std::optional<Weight> weigh(const Host& host, Decimal tare, const Scale& scale) {
    Context& context = host.context();
    const Values arguments{&host.member(members::scalePort), context.markNumber(scale.port)};
    // A retry mark of 0 or less still gives one try.
    for (int triesLeft = std::max(context.markNumber(scale.tries), 1); triesLeft > 0; --triesLeft) {
        Weight weight = parseWeight(context.procedures().call(u"readweight", arguments));
        if (weight.value == 0) continue;
        // The first reading ends the tries. One below the tare is entered as it comes, a negative quantity.
        weight.value -= tare;
        // A reading equal to the tare gives nothing, and the remaining tries are not used.
        if (weight.value == 0) break;
        if (!host.has(scale.textForm)) weight.text.clear();
        return weight;
    }
    return std::nullopt;
}

}  // namespace qm::ordering
