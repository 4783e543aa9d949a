/*
 * Runs the table buttons of a floor plan where one row holds a whole area and its tables sit in
 * numbered column groups, so a table has to be turned into an area and a slot before it can be
 * read or written. `run` passes a command on to ordering, changing or clearing. A change of table
 * takes two presses: with the host's `poldpkno` at 0 the pressed table is chosen as the source,
 * and with a key there the order moves to the pressed table through `moveSlot`. Claims and moves
 * judge the area row under a lock, because the screen may be behind the table.
 */
#include "ordering/floor/area_row_button.h"

#include "core/globals.h"
#include "ordering/floor/marks.h"

namespace qm::ordering {
namespace {

const Table& areaFile = tables::areaRows;
constexpr int slotsInAnArea = 25;

QString slotField(QStringView name, int slot) {
    return numbered(name, slot);
}

/// The slot of a table number in its area's row; 0 for none.
int slotOf(const Row& area, QStringView number) {
    for (int slot = 1; slot <= slotsInAnArea; ++slot)
        if (trim(optionalField(area, slotField(u"tabno", slot)).text()) == number) return slot;
    // Slots count from 1, so 0 is free to mean none; `order` tests for it before it builds a
    // column name.
    return 0;
}

// The first character of a table number is its area: "A12" lies in area "A". A blank number gives
// an empty area.
QString areaOf(QStringView number) {
    return trim(number).left(1);
}

const Text destinationGone{u"W本桌已撤桌無法執行換桌作業,請重新選擇",
                           u"WThis table has been removed,please choice another"};
const Text noSlot{u"W本桌%1不在%2區的桌位中,無法點餐,請檢查區域桌位設定",
                  u"WThe table %1 has no place in area %2,can not order,please check the area's tables"};
const Text destinationTaken{u"W本桌不是空桌,無法執行換桌作業,請重新點選",
                            u"WThis table not empty table,can not perform,please choice another"};

/// Moves the slot `from` of one area's row, and the open order, to the free slot `to` of another or the same, as one
/// transaction. Gives the refusal, and changes nothing, when the new area has no row or the slot is taken by now.
std::optional<Text> moveSlot(const Source& source, QStringView order, QStringView fromNumber, int from,
                             QStringView toNumber, int to) {
    const Row oldArea{{u"areano", areaOf(fromNumber)}};
    const Row newArea{{u"areano", areaOf(toNumber)}};
    std::optional<Text> refusal;
    source.transact([&] {
        const Rows destinations = source.lockedRows(areaFile, newArea);
        if (destinations.empty()) return void(refusal = destinationGone);
        // This looks at the locked row, so a table seated since the user pressed it is refused
        // here, before the first write.
        if (!isBlank(destinations.front().text(slotField(u"ttime", to)))) return void(refusal = destinationTaken);
        const Rows sources = source.lockedRows(areaFile, oldArea);

        source.update(tables::openOrders, {{u"deskno", trim(toNumber)}}, {{u"tradeno", trim(order)}});
        // When the old area has no row the order still moves, and the new slot starts without a
        // time, diners or amount.
        Row moved{{slotField(u"ttime", to), u""}, {slotField(u"tmqty", to), 0}, {slotField(u"tamo", to), 0}};
        if (!sources.empty()) {
            const Row& old = sources.front();
            // The column names carry the slot, so a move within one area, say from slot 3 to slot
            // 7, clears and fills different columns of the same row.
            moved = {{slotField(u"ttime", to), trim(old.text(slotField(u"ttime", from)))},
                     {slotField(u"tmqty", to), old.number(slotField(u"tmqty", from))},
                     {slotField(u"tamo", to), old.number(slotField(u"tamo", from))}};
            source.update(
                areaFile,
                {{slotField(u"ttime", from), u""}, {slotField(u"tmqty", from), 0}, {slotField(u"tamo", from), 0}},
                oldArea);
        }
        source.update(areaFile, moved, newArea);
    });
    return refusal;
}

}  // namespace

qmtablebtn::qmtablebtn(stdforms& form, QStringView name)
    : TableButton(form, name, {.warnings = false, .spareImages = true}) {}

void qmtablebtn::pressed() {
    const bool paid = trim(tbnowcond->text()) == status::paid;
    // Green is the number 65280 (256 * 255) and black is 0.
    tbnowcond->setInk(numberOf(paid ? QColor(0, 255, 0) : QColor(0, 0, 0)));
}

void qmtablebtn::run(int command) {
    switch (command) {
        case ordering: return this->order();
        case changing: return this->change();
        case clearing: return clearTable();
        default: return;
    }
}

void qmtablebtn::showSlot(const Row& areaRow, int slot) {
    const QString seated = trim(areaRow.text(slotField(u"ttime", slot)));
    const QString joinedTo = trim(optionalField(areaRow, slotField(u"btrem", slot)).text());
    // The status is worked out, not stored: a slot with a time seated is dining, one without is
    // free.
    const QString now =
        seated.isEmpty() ? QString() : (context().isEnglish() ? status::diningInEnglish : status::dining).toString();
    pbtrem = joinedTo;
    showSeated(seated);
    const Decimal amount = areaRow.number(slotField(u"tamo", slot));
    QString diners = QString::number(areaRow.integer(slotField(u"tmqty", slot))) + u"人"_s;
    if (amount != 0) diners += u'$' + amount.toString(host().decimals().amount);
    showDiners(diners);
    const int freeColour = areaRow.integer(slotField(u"tabcolor", slot));
    // A free slot takes its own `tabcolor` when that is above 0. A seated one shows as joined if
    // it names a main table, otherwise as dining.
    const int colour = now.isEmpty()        ? statusColour(context(), {}, freeColour)
                       : joinedTo.isEmpty() ? colourNumber(context(), colours::dining)
                                            : colourNumber(context(), colours::joined);
    showStatus(now, colour);
    // `usetime` carries no slot number, so one time allowed serves the whole area.
    if (!seated.isEmpty()) showDiningTime(diningTime(context(), seated, areaRow.integer(u"usetime")));
}

void qmtablebtn::order() {
    const Source source = host().source();
    // Ordering drops a change of table that was begun, since `change` reads 0 as no source chosen.
    host().setProperty(u"poldpkno", 0);
    const QString taker = context().get(_xNowuser);

    const bool joined = !isBlank(pbtrem);
    const QString areaNumber = joined ? areaOf(pbtrem) : area();
    int slot = ppkno;
    // A joined table is looked up by number in the row of its main table's area, where `ppkno`
    // could point at another table's slot.
    if (joined) {
        const std::optional<Row> row = source.first(areaFile, {{u"areano", areaNumber}});
        slot = row ? slotOf(*row, number()) : 0;
    }
    // A table that its area's row does not hold cannot be ordered at; the user is told where to look.
    if (slot == 0) {
        host().say(noSlot.arg(trim(number()), areaNumber));
        return host().setTimer(true);
    }

    if (source.onServer() && !context().markIs(marks::noOccupancyCheck, u'!')) {
        const QString station = stationUser(context());
        const QString column = slotField(u"opuser", slot);
        QString holder;
        // Reading the holder and writing the claim share one lock; otherwise two stations could
        // both find the slot unclaimed and both go on.
        source.transact([&] {
            const Rows rows = source.lockedRows(areaFile, {{u"areano", areaNumber}});
            if (rows.empty()) return;
            holder = trim(rows.front().text(column));
            if (!holder.isEmpty() && holder != station) return;
            // After the block a filled `holder` means another station, so this station's own name
            // must not stay in it.
            holder.clear();
            source.update(areaFile, {{column, station}}, {{u"areano", areaNumber}});
        });
        if (!holder.isEmpty()) {
            host().say(u"S 目前此桌"_s + holder + u"已在點餐中"_s);
            return host().setTimer(true);
        }
    }

    // For a joined table the form gets the number and area of the main table, not of the one
    // pressed.
    const bool onMain = joined && trim(pbtrem) != number();
    context().openForm(u"output4", {5, 1, onMain ? trim(pbtrem) : number(), clockTime(context()),
                                    onMain ? areaOf(pbtrem) : area(), taker, host().property(u"paddmode").logical()});
    // The mode counts for one order: the form has been given it, and the next order starts without
    // it.
    host().setProperty(u"paddmode", false);
    if (const std::optional<Row> row = source.first(areaFile, {{u"areano", areaNumber}})) showSlot(*row, slot);
    host().setTimer(true);
}

void qmtablebtn::change() {
    const Source source = host().source();
    const int from = host().property(u"poldpkno").integer();
    const QString now = trim(pnowcond);
    const bool dining = now == status::dining || now == status::diningInEnglish;
    if (from == 0) {
        // A free table passes this test too, but goes no further unless an open order carries its
        // number.
        if (!dining && !now.isEmpty())
            return refuse(Text(u"W本桌%1,無法執行換桌作業!", u"WThe table%1,can not change table!").arg(now));
        const std::optional<Row> header = source.first(tables::openOrders, {{u"deskno", number()}});
        if (!header)
            return refuse(Text(u"W本桌無點餐資料,不須執行換桌作業!",
                               u"WThis table without order item,not required to perform change table!"));
        return chooseAsSource(*header);
    }

    // An early answer from what the button shows; `moveSlot` asks again on the locked row.
    if (!now.isEmpty()) return refuse(destinationTaken);
    if (host().say(Text(u"Y確定換桌至%1?", u"YChange table to %1?").arg(number())) == Button::yes) {
        if (const std::optional<Text> refusal =
                moveSlot(source.failingWith(tableRowLost), host().property(u"pOldtradeno").text(),
                         host().property(u"pOldtableno").text(), from, number(), ppkno))
            return refuse(*refusal);
        host().say(Text(u"S換桌完成!", u"SIn other tables to complete!"));
        // `moveSlot` has already emptied the old slot in the table, so only the old button's
        // display is left to reset.
        if (TableButton* source = neighbour(from)) {
            source->setChoice(Choice::none);
            source->clearDiningTime();
            source->pnowcond.clear();
        }
    }
    // Answering no also ends here, so the chosen source does not wait for another press.
    endChange();
}

void qmtablebtn::clearTable() {
    // The mark is set before the list is asked, so a table that is already listed stays marked and
    // only brings the message.
    setChoice(Choice::chosen);
    if (!list(ppkno))
        host().say(
            Text(u"W本桌已選入,不必重覆選取", u"WThis table has been selected,do not have to repeat the selected"));
}

}  // namespace qm::ordering
