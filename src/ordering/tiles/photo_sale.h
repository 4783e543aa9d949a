#pragma once

// The touch of the photo sales tiles: five commission rates a line, packing units, a head count for tickets.

#include "ordering/order/host.h"

namespace qm::ordering {

/// A setting that is read at one position on local tables and at another on the server.
struct ByMode {
    Switch local;
    Switch server;
};

/// What tells the three photo sales tiles apart.
struct PhotoProfile {
    ByMode packingUnits;
    bool unitsFromLocalTable = false;  ///< also on the server
    bool unitFactor = false;           ///< `pqty` of the goods, and `goodno2` and `wtradeqty` of a line
    bool datedPromotion = false;       ///< the goods' `promprice` from `bpdate` to `epdate`, on local tables
    ByMode commissions;                ///< `gdrate1` to `gdrate5` of the goods into `rate1` to `rate5`
    Switch weighing;
    bool obeysNoWeighing = false;  ///< the form set's `pnoweight`
    ByMode textReading;            ///< the scale's catties and taels
    ByMode lineAmount;             ///< `gamount`, on a new line and on one added to
    Switch changeLine;
    QStringView closingShape;  ///< clicked at the end when `changeLine` holds
};

const PhotoProfile& photoSale();          ///< `thobjp`
const PhotoProfile& switchedPhotoSale();  ///< `thobjps`
const PhotoProfile& textSale();           ///< `thobjpst`

/// The whole touch. A blank `itemCode` only selects `outp_v`.
void sellWithPhoto(const Host& host, const PhotoProfile& profile, const QString& itemCode);

}  // namespace qm::ordering
