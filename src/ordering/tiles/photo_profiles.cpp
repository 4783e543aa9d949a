// What tells the photo sales tiles apart.

#include "ordering/order/weighing.h"
#include "ordering/tiles/marks.h"
#include "ordering/tiles/photo_sale.h"

namespace qm::ordering {
namespace {

// Both marks must be '1'. The profiles hold such switches as conditions, which a touch tests
// through its host.
const Switch byGoodsCommissions = is(marks::photoCommissions, u'1') && is(marks::photoCommissionsByGoods, u'1');
const Switch textScale = is(marks::scaleGivesText, u'1');

}  // namespace

// In the paired settings the first switch serves local tables, the second the server. The dated
// promotion takes effect on local tables only, since priceOf returns before it on the server.
const PhotoProfile& photoSale() {
    // Static, because a sale keeps only a reference to its profile.
    static const PhotoProfile profile{
        .packingUnits = {is(marks::photoUnitsLocally, u'1'), is(marks::photoUnitsOnServer, u'1')},
        .unitFactor = true,
        .datedPromotion = true,
        .commissions = {byGoodsCommissions, byGoodsCommissions},
        .weighing = scaleIsOn && is(marks::photoWeighedElsewhere, u'0'),
        .textReading = {textScale, always()},
        .lineAmount = {{}, always()},
        .changeLine = is(marks::photoChangeLine, u'1'),
        .closingShape = members::changeLine,
    };
    return profile;
}

// Without a unit factor, lines get neither `goodno2` nor `wtradeqty`. The host's `pnoweight` can
// stop the weighing even with the scale on.
const PhotoProfile& switchedPhotoSale() {
    static const PhotoProfile profile{
        .commissions = {byGoodsCommissions,
                        is(marks::serverCommissions, u'1') && is(marks::serverCommissionsByGoods, u'1')},
        .weighing = scaleIsOn && is(marks::photoWeighedElsewhere, u'0'),
        .obeysNoWeighing = true,
        .textReading = {always(), always()},
        .lineAmount = {always(), always()},
        .changeLine = is(marks::photoChangeLine, u'1') || is(marks::photoAlsoChangeLine, u'1'),
        .closingShape = members::changeLine,
    };
    return profile;
}

// Units come from the local table in both modes, so one mark governs both. No line amount is set,
// so `gamount` is not written here.
const PhotoProfile& textSale() {
    static const PhotoProfile profile{
        .packingUnits = {is(marks::photoUnitsLocally, u'1'), is(marks::photoUnitsLocally, u'1')},
        .unitsFromLocalTable = true,
        .unitFactor = true,
        .commissions = {byGoodsCommissions, byGoodsCommissions},
        .weighing = scaleIsOn,
        .textReading = {textScale, textScale},
        .changeLine = is(marks::photoChangeLine, u'1'),
        .closingShape = u"shape64",
    };
    return profile;
}

}  // namespace qm::ordering
