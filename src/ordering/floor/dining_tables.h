#pragma once

// The writes of the floor plan kept one row a table (`tstable`). Each that changes more than one row is one
// transaction: another station sees all of it or none, and a failure leaves every row as it was.

#include "ordering/order/source.h"

namespace qm::ordering {

/// Where a table's row is found.
struct TablePlace {
    QString area;
    QString number;  ///< `tableno`
};

/// What a station finds of the occupancy of a table.
struct Occupancy {
    bool marked = false;  ///< a station is ordering at it
    QString station;      ///< which one
    bool checkoutLock = false;
};

std::optional<Row> tableByNumber(const Source& source, const TablePlace& place);
std::optional<Row> tableByKey(const Source& source, QStringView area, int key);

Occupancy occupancyOf(const std::optional<Row>& row);

/// Marks the table as ordered at by `station`, in one step that no other station can come between. False when another
/// station holds it by now; a table that has no row takes no mark.
bool takeTable(const Source& source, const TablePlace& place, const QString& station);
void leaveTable(const Source& source, const TablePlace& place);

/// The checkout lock of a table on the server.
void setCheckoutLock(const Source& source, const TablePlace& place, bool locked);

// ---- Change of table

inline const Text destinationGone{u"W本桌已撤桌無法執行換桌作業,請重新選擇"};
inline const Text destinationTaken{u"W本桌不是空桌,無法執行換桌作業,請重新點選"};

/// Moves the open order `order` from table `from` to `to` (numbers in any area): the order headers' table number, and
/// the status, time seated, diners, amount, print mark and main table of the row. Gives the refusal, and changes
/// nothing, when `to` has no row or is no longer free.
std::optional<Text> moveTable(const Source& source, QStringView order, QStringView from, QStringView to);

// ---- Splitting

/// A table that a split makes, as the split form drew it.
struct SplitPart {
    Row drawn;  ///< its row in the work table
    int key = 0;
    bool isMother = false;
};

/// Writes the split of the mother `mother` into `drawn` (the work table's rows, the mother's own number among them)
/// and gives each part with its key. Child keys follow both the area's last key and every key in use in the area.
std::vector<SplitPart> split(const Source& source, const Row& mother, const Rows& drawn);

/// The rows of a split, mother and children, by number descending.
Rows splitRows(const Source& source, QStringView area, int mother);

/// Removes the children of the split of `mother` and returns the mother to a free single table. Gives the refusal,
/// and changes nothing, when a part of the split is dined at by now.
std::optional<Text> undoSplit(const Source& source, QStringView area, int mother);

}  // namespace qm::ordering
