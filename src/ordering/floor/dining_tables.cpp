/*
 * Reads and writes the floor plan that keeps one row a table: who is ordering at it, its checkout
 * lock, a change of table, and a split into parts and back. Where the outcome depends on other
 * stations, the rows are locked, then checked, then written, so a refusal leaves the block before
 * anything has changed. The parts of a split belong together through `mpkno`, which holds the
 * mother's key in her own row as well as in the children's; `splitRows` and `undoSplit` find the
 * group by it.
 */
#include "ordering/floor/dining_tables.h"

#include "ordering/floor/floor_plan.h"

namespace qm::ordering {
namespace {

const Table& file = tables::diningTables;

// These lookups need area and number together, while `moveTable` goes by the number alone.
Row placeOf(const TablePlace& place) {
    return {{u"tableno", trim(place.number)}, {u"areano", trim(place.area)}};
}

/// The part of a row that a change of table carries over.
Row carriedStatus(const std::optional<Row>& row) {
    // Without a row this gives the status of a free table, empty texts and zeros. `moveTable` uses
    // that to clear the table it leaves, and to fill the new one when the old has no row.
    const auto text = [&](QStringView field) { return row ? trim(row->text(field)) : QString(); };
    const auto number = [&](QStringView field) { return row ? row->number(field) : Decimal(); };
    return {{u"nowcond", text(u"nowcond")},
            {u"intime", text(u"intime")},
            {u"inpeople", number(u"inpeople")},
            {u"Tamount", number(u"tamount")},
            {u"btableno", text(u"btableno")},
            {u"prncond", number(u"prncond")},
            {u"savemark", 0}};
}

Row placeAndSize(const Row& drawn, QStringView top, QStringView left, QStringView width, QStringView height) {
    return {{top, drawn.number(u"tbtop")},
            {left, drawn.number(u"tbleft")},
            {width, drawn.number(u"tbwidth")},
            {height, drawn.number(u"tbheight")}};
}

Row joined(Row row, const Row& more) {
    for (const Row::Cell& cell : more) row.set(cell.name, cell.value);
    return row;
}

}  // namespace

std::optional<Row> tableByNumber(const Source& source, const TablePlace& place) {
    return source.first(file, placeOf(place));
}

std::optional<Row> tableByKey(const Source& source, QStringView area, int key) {
    return source.first(file, {{u"areano", trim(area)}, {u"pkno", key}});
}

Occupancy occupancyOf(const std::optional<Row>& row) {
    // A missing row reads as a table that is neither marked nor locked.
    if (!row) return {};
    return {.marked = row->integer(u"opmark") == 1,
            .station = trim(row->text(u"opuser")),
            .checkoutLock = optionalField(*row, u"paylock").integer() == 1};
}

bool takeTable(const Source& source, const TablePlace& place, const QString& station) {
    // Stays true when the table has no row, so the caller may go on although no mark was written.
    bool taken = true;
    source.transact([&] {
        const Rows rows = source.lockedRows(file, placeOf(place));
        if (rows.empty()) return;
        const Occupancy occupancy = occupancyOf(rows.front());
        // For station "S1", an unmarked table is taken and marked, one marked by "S1" is taken
        // without a write, and one marked by "S2" gives false. A name left in `opuser` does not
        // count unless `opmark` is 1.
        taken = !occupancy.marked || occupancy.station == station;
        if (taken && !occupancy.marked) source.update(file, {{u"opmark", 1}, {u"opuser", station}}, placeOf(place));
    });
    return taken;
}

void leaveTable(const Source& source, const TablePlace& place) {
    // The mark is cleared whichever station set it, so this belongs after a `takeTable` that gave
    // true.
    source.update(file, {{u"opmark", 0}, {u"opuser", u""}}, placeOf(place));
}

void setCheckoutLock(const Source& source, const TablePlace& place, bool locked) {
    source.update(file, {{u"paylock", locked ? 1 : 0}}, placeOf(place));
}

std::optional<Text> moveTable(const Source& source, QStringView order, QStringView from, QStringView to) {
    const Row source_{{u"tableno", trim(from)}};
    const Row destination{{u"tableno", trim(to)}};
    std::optional<Text> refusal;
    source.transact([&] {
        // Another station may have taken or removed the table since it was clicked.
        const Rows destinations = source.lockedRows(file, destination);
        if (destinations.empty()) return void(refusal = destinationGone);
        // The number is matched in any area, so several rows may come back; one that is in use is
        // enough to refuse.
        if (std::ranges::any_of(destinations, [](const Row& row) { return !isBlank(row.text(u"nowcond")); }))
            return void(refusal = destinationTaken);
        const Rows sources = source.lockedRows(file, source_);
        // Copied before the next update clears the source row; afterwards there would be only a
        // free status to carry.
        const Row carried = carriedStatus(sources.empty() ? std::nullopt : std::optional(sources.front()));

        source.update(file, carriedStatus(std::nullopt), source_);
        source.update(file, carried, destination);
        // The headers are found by the order's number, so another order at the old table stays
        // where it is.
        source.update(tables::openOrders, {{u"deskno", trim(to)}}, {{u"tradeno", trim(order)}});
    });
    return refusal;
}

std::vector<SplitPart> split(const Source& source, const Row& mother, const Rows& drawn) {
    const QString area = trim(mother.text(u"areano"));
    const QString number = trim(mother.text(u"tableno"));
    const int motherKey = mother.integer(u"pkno");
    std::vector<SplitPart> parts;
    source.transact([&] {
        // The list lives outside the block, so a second run of the block would otherwise add the
        // parts twice.
        parts.clear();
        // The area and its tables stay locked until the new keys are written; otherwise two splits
        // in one area could arrive at the same keys.
        const Rows areaRows = source.lockedRows(tables::areas, {{u"areano", area}});
        const Rows inArea = source.lockedRows(file, {{u"areano", area}});
        int lastKey = areaRows.empty() ? 0 : areaRows.front().integer(u"imaxno");
        int highestLine = 0;
        for (const Row& row : inArea) {
            // A key that the area's count fell behind is still in use.
            lastKey = std::max(lastKey, row.integer(u"pkno"));
            highestLine = std::max(highestLine, row.integer(u"line_no"));
        }
        if (inArea.empty()) highestLine = 1;

        int children = 0;
        for (const Row& part : drawn) {
            // The mother is known among the drawn parts by her number. She keeps her key and row,
            // and takes her drawn place in the `act` columns alone.
            if (trim(part.text(u"tableno")) == number) {
                parts.push_back({part, motherKey, true});
                source.update(file,
                              joined({{u"sonmark", 0},
                                      {u"qmmark", 1},
                                      {u"tablebind", 2},
                                      {u"mtableno", number},
                                      {u"mpkno", motherKey}},
                                     placeAndSize(part, u"acttop", u"actleft", u"actWidth", u"actheight")),
                              {{u"areano", area}, {u"pkno", motherKey}});
                continue;
            }
            ++children;
            // With an area count of 7, a highest key in use of 9 and two children, the children
            // get keys 10 and 11, and the count becomes 11.
            const int key = lastKey + children;
            parts.push_back({part, key, false});
            // A child takes type, colour, font and time allowed from the mother but `tbpamt` from
            // its own drawing, and it starts free and unmarked.
            Row child{{u"areano", area},
                      {u"pkno", key},
                      {u"line_no", highestLine + children},
                      {u"tableno", trim(part.text(u"tableno"))},
                      {u"tbtype", mother.number(u"tbtype")},
                      {u"tbcolor", mother.number(u"tbcolor")},
                      {u"tbfont", mother.text(u"tbfont")},
                      {u"usetime", mother.number(u"usetime")},
                      {u"tbpamt", part.number(u"tbpamt")},
                      {u"nowcond", u""},
                      {u"intime", u""},
                      {u"inpeople", 0},
                      {u"Tamount", 0},
                      {u"prncond", 0},
                      {u"opmark", 0},
                      {u"tablebind", 2},
                      {u"btableno", u""},
                      {u"qmmark", 1},
                      {u"sonmark", 1},
                      {u"mpkno", motherKey},
                      {u"mtableno", number}};
            // A child has no earlier place to keep, so the drawn one goes into both the `tb` and
            // the `act` columns.
            child = joined(child, placeAndSize(part, u"tbtop", u"tbleft", u"tbwidth", u"tbHeight"));
            child = joined(child, placeAndSize(part, u"acttop", u"actleft", u"actWidth", u"actheight"));
            source.insert(file, child);
        }
        // `undoSplit` does not lower this count, so the keys of removed children are not given out
        // again by a later split.
        if (children > 0 && !areaRows.empty())
            source.update(tables::areas, {{u"imaxno", lastKey + children}}, {{u"areano", area}});
    });
    return parts;
}

Rows splitRows(const Source& source, QStringView area, int mother) {
    // The mother is among these rows because `split` writes her own key into her `mpkno`.
    return source.select(
        file, {.equal = {{u"areano", trim(area)}, {u"mpkno", mother}}, .orderBy = {u"tableno"_s}, .descending = true});
}

std::optional<Text> undoSplit(const Source& source, QStringView area, int mother) {
    std::optional<Text> refusal;
    source.transact([&] {
        const Rows rows = source.lockedRows(file, {{u"areano", trim(area)}, {u"mpkno", mother}});
        // The whole group is checked before the first row is removed, so a refusal cannot leave
        // half a split behind. Only dining and awaiting checkout refuse; a reserved or paid part
        // does not.
        for (const Row& row : rows) {
            const QString now = trim(row.text(u"nowcond"));
            if (now == status::dining || now == status::awaitingCheckout)
                return void(refusal = Text(u"W桌位"_s + trim(row.text(u"tableno")) + now + u"無法取消拆桌!"_s));
        }
        for (const Row& row : rows) {
            const Row key{{u"areano", trim(area)}, {u"pkno", row.integer(u"pkno")}};
            // A row whose key differs from the mother's is a child and goes; the mother's row is
            // kept and reset below.
            if (row.integer(u"pkno") != mother) {
                source.remove(file, key);
                continue;
            }
            // `split` left the mother's `tb` columns alone, so zeroing the `act` columns drops
            // only the place drawn for the split.
            source.update(file,
                          {{u"qmmark", 0},
                           {u"tablebind", 0},
                           {u"acttop", 0},
                           {u"actleft", 0},
                           {u"actheight", 0},
                           {u"actWidth", 0},
                           {u"nowcond", u""},
                           {u"intime", u""},
                           {u"inpeople", 0},
                           {u"Tamount", 0}},
                          key);
        }
    });
    return refusal;
}

}  // namespace qm::ordering
