// `thobje`: a touch copies the goods into the host's label entry and weighs it; it enters no order line.

#include "ordering/order/weighing.h"
#include "ordering/tiles/marks.h"
#include "ordering/tiles/tile_touches.h"

namespace qm::ordering {
namespace {

/// The entry fields of the host, and the goods field that each takes.
constexpr std::array<std::pair<QStringView, QStringView>, 6> entryFields{{
    {u"fgetkey2.text1", u"goodno"},
    {u"getkey4.text1", u"goodname"},
    {u"getkey1.text1", u"spec"},
    {u"getkey3.text1", u"unit"},
    {u"getkey5.text1", u"wunit"},
    {u"getkey8.text1", u"wgprice"},
}};

/// The weight as the scale gives it, with no tare taken off; 0 after a message when it gives none.
Decimal weightOf(const Host& host) {
    if (!host.context().markIs(marks::labelScaleOn, u'1')) return 1;
    const Scale scale{.port = marks::labelScalePort, .tries = marks::labelScaleTries, .textForm = {}};
    if (const std::optional<Weight> weight = weigh(host, 0, scale)) return weight->value;
    host.say(zeroWeight);
    return 0;
}

}  // namespace

void pickForLabel(const Host& host, const QString& itemCode) {
    if (isBlank(itemCode)) return;
    const Source source(host.context(), Source::Mode::local);
    if (const std::optional<Row> goods = goodsByCodeOrBarcode(source, itemCode)) {
        for (const auto& [box, field] : entryFields) host.setBox(box, goods->get(field));
        host.setBox(u"getkey7.text1", 1);
        host.setBox(u"getkey6.text1", weightOf(host));
    }
    host.focus(u"stextbox4");
    host.setBox(u"stextbox4", QString());
    host.setBox(u"stextbox5", u"商品"_s);
}

}  // namespace qm::ordering
