#pragma once

#include <set>

#include "ordering/order/host.h"

namespace qm::ordering {

/// The kinds of lines, as `okind` holds them. An ordinary line has none.
namespace kinds {
inline const QString attached = u"附"_s;  ///< a component or dependent of another line
inline const QString promoted = u"促"_s;
inline const QString discount = u"折"_s;
inline const QString cancelled = u"刪"_s;
}  // namespace kinds

/// In `gnote15`: the line's quantity has earned an offer and counts for no other.
inline const QString usedMark = u"Y"_s;

QString kindOf(const FieldReader& line);
bool isUsed(const FieldReader& line);

/// The names under which a host keeps its order.
struct OrderNames {
    QStringView header = u"outp_v";
    QStringView lines = u"opitem_v";
    QStringView quantity = u"tradeqty";  ///< the lines' field
};
inline constexpr OrderNames rentalOrder{u"rent_v", u"rentitem_v", u"rentqty"};

/// The order being entered on a host: the current row of its header cursor, and its line cursor. Lives for one touch.
class Order {
public:
    using Figure = std::function<Decimal(const FieldReader& line)>;

    explicit Order(const Host& host, const OrderNames& names = {});

    const Host& host() const { return host_; }
    const Decimals& decimals() const { return decimals_; }
    Cursor& header() const { return host_.workspace()[names_.header]; }
    Cursor& lines() const { return host_.workspace()[names_.lines]; }
    void selectHeader() const { host_.workspace().select(&header()); }
    void selectLines() const { host_.workspace().select(&lines()); }

    // ---- Keys, which only grow. Each call takes one and writes it back to the header.

    int takeLineKey() const { return take(u"imaxno"); }
    int takeGroupKey() const { return take(u"bmaxno"); }

    // ---- Reading; the current line stays

    Decimal quantityOf(const FieldReader& line) const { return line.number(names_.quantity); }

    /// Quantity times unit price, rounded.
    Decimal amountOf(const FieldReader& line) const;

    /// The sum of `figure` over the lines that fit; over all without a condition.
    Decimal sum(const Figure& figure, const Condition& counts = {}) const;
    Decimal amount(const Condition& counts = {}) const;
    Decimal quantity(const Condition& counts = {}) const;  ///< rounded line by line
    Decimal highestLineNumber() const;
    void forEachLine(const std::function<void(Cursor& line)>& visit) const;

    // ---- Changing

    /// Appends a line under a new `pkno`, which it gives, and makes it the current one.
    int append(Row values) const;

    /// Makes the line with that key the current one; there is none when it gives false.
    bool goTo(int key) const;

    /// Selects the line cursor, at the line with that key or else at the last.
    void goToOrLast(int key) const;

private:
    int take(QStringView counter) const;

    Host host_;
    OrderNames names_;
    Decimals decimals_;
};

/// The lines as they were at one moment, for taking back what a touch did since. Keys that it took stay taken.
class Snapshot {
public:
    explicit Snapshot(const Order& order);

    /// Gives the keys of the lines that it removed.
    std::set<int> restore() const;

private:
    const Order& order_;
    std::map<int, Row> lines_;  ///< by record number
};

}  // namespace qm::ordering
