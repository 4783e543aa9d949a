#pragma once

// The touches of the tiles other than the sales tiles, and what most of them end with.

#include "ordering/order/customer_output.h"
#include "ordering/order/goods.h"
#include "ordering/order/totals.h"

namespace qm::ordering {

/// The sales tiles and some others have no English words for it.
inline const Text unknownGoods = noSuchGoods.in(Language::chinese);

/// Makes the line with `key` current, the last when it is gone, shows it in the host's boxes when `inBoxes`, and to the
/// customer with `total`. `more` holds further fields of the second screen's record.
void showTouchedLine(const Order& order, const Source& source, int key, Decimal total, const OutputProfile& output,
                     bool inBoxes = true, const Row& more = {});

/// The kind of attached lines in the language of the screen.
QString attachWord(const Context& context);

/// The goods' cost, or its standard cost when `standard` holds.
Decimal lineCostOf(const Host& host, const FieldReader& goods, const Switch& standard);

// ---- The touches. A blank code does nothing but what each says.

/// `thobjtax`: in a foreign currency, with a tax that needs a tax receipt.
void sellInCurrency(const Host& host, const QString& itemCode);

/// `thobjpr`: goods, or a process item whose steps the host's form chooses.
void sellProcessItem(const Host& host, const QString& itemCode);

/// `thobjr`: a rental line.
void rentOut(const Host& host, const QString& itemCode);

/// `thobje`: fills the host's entry fields for a label, with the weight from the scale.
void pickForLabel(const Host& host, const QString& itemCode);

/// `thobjmp`: goods that earn or spend member points.
void sellForPoints(const Host& host, const QString& itemCode);

/// `thobjmt`: goods sold by the minute.
void sellTime(const Host& host, const QString& itemCode);

}  // namespace qm::ordering
