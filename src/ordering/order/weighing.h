#pragma once

#include "ordering/order/host.h"
#include "ordering/order/marks.h"

namespace qm::ordering {

inline const Text zeroWeight{u"S 讀取重量為0,請重試!"};

/// Goods sold by weight are weighed.
inline const Switch scaleIsOn = is(marks::scaleConnected, u'1') && is(marks::scaleSource, u'0');

/// Where a control finds its scale.
struct Scale {
    Mark port = marks::scalePort;
    Mark tries = marks::scaleRetries;
    Switch textForm = is(marks::scaleGivesText, u'1');  ///< a reading's catties and taels are kept
};

struct Weight {
    Decimal value;
    QString text;  ///< in catties and taels, "2斤8兩0"; empty from a scale that gives a plain number
};

/// A reading: a number, or a text such as "1.5,2.8.0" (the weight, then catties, taels and the rest).
Weight parseWeight(const Value& reading);

/// The first reading other than 0, less `tare`; nothing when every try gave 0 or the reading was the tare.
///
/// It asks the procedure `readweight` by name, with the host's `qmmscomqty` and the port number, so that a host with
/// a scale that reports catties can put its own reader in that place.
std::optional<Weight> weigh(const Host& host, Decimal tare = {}, const Scale& scale = {});

}  // namespace qm::ordering
