/*
 * Reads and changes the order through the host's header and line cursors. Totals run through
 * forEachLine, which puts the current line back afterwards, while append, goTo and goToOrLast move
 * it on purpose. Snapshot copies the lines by record number, and its restore compares the cursor
 * with that copy to undo what came later.
 */
#include "ordering/order/order.h"

namespace qm::ordering {

QString kindOf(const FieldReader& line) {
    return trim(line.text(u"okind"));
}

bool isUsed(const FieldReader& line) {
    return trim(line.text(u"gnote15")) == usedMark;
}

Order::Order(const Host& host, const OrderNames& names) : host_(host), names_(names), decimals_(host.decimals()) {}

// The header holds the last key given out: at 7 the call stores 8 and gives 8, so the next one
// cannot give 8 again.
int Order::take(QStringView counter) const {
    const int key = header().integer(counter) + 1;
    header().set(counter, key);
    return key;
}

Decimal Order::amountOf(const FieldReader& line) const {
    return (quantityOf(line) * line.number(u"saleprice")).rounded(decimals_.amount);
}

void Order::forEachLine(const std::function<void(Cursor&)>& visit) const {
    Cursor& cursor = lines();
    const KeptPosition kept(cursor);
    cursor.forEach([&] { visit(cursor); });
}

Decimal Order::sum(const Figure& figure, const Condition& counts) const {
    Decimal total;
    forEachLine([&](const Cursor& line) {
        if (!counts || counts(line)) total += figure(line);
    });
    return total;
}

Decimal Order::amount(const Condition& counts) const {
    return sum([this](const FieldReader& line) { return amountOf(line); }, counts);
}

Decimal Order::quantity(const Condition& counts) const {
    return sum([this](const FieldReader& line) { return quantityOf(line).rounded(decimals_.quantity); }, counts);
}

Decimal Order::highestLineNumber() const {
    Decimal highest;
    forEachLine([&](const Cursor& line) { highest = std::max(highest, line.number(u"line_no")); });
    return highest;
}

int Order::append(Row values) const {
    const int key = takeLineKey();
    values.set(u"pkno", key);
    lines().append(values);
    return key;
}

// Key 0 matches no line, not even one whose `pkno` reads as 0.
bool Order::goTo(int key) const {
    return lines().locate([key](const FieldReader& line) { return key != 0 && line.integer(u"pkno") == key; });
}

void Order::goToOrLast(int key) const {
    selectLines();
    if (!goTo(key)) lines().bottom();
}

Snapshot::Snapshot(const Order& order) : order_(order) {
    order.forEachLine([this](const Cursor& line) { lines_.emplace(line.recno(), line.row()); });
}

// A record number that the copy lacks belongs to a line added since, so that line goes.
std::set<int> Snapshot::restore() const {
    std::set<int> removed;
    order_.forEachLine([&](Cursor& line) {
        const auto before = lines_.find(line.recno());
        if (before == lines_.end()) {
            // The key is read before the removal, while the line is still there to be read.
            removed.insert(line.integer(u"pkno"));
            return line.remove();
        }
        // Only fields that differ are written, so an untouched line is not modified.
        for (const auto& [field, value] : before->second)
            if (line.get(field) != value) line.set(field, value);
    });
    return removed;
}

}  // namespace qm::ordering
